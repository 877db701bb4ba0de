import {
  ChangeDetectionStrategy,
  Component,
  computed,
  effect,
  inject,
  input,
  output,
  signal,
  untracked,
} from '@angular/core';
import { catchError, map, of } from 'rxjs';

import type { CustomFieldValue } from '../../core/api/custom-field.models';
import type {
  Supplier,
  SupplierAddress,
  SupplierBankAccount,
  SupplierContact,
  SupplierRelated,
} from '../../core/api/supplier.models';
import { SuppliersApiService } from '../../core/api/suppliers-api.service';
import { AuthStore } from '../../core/session/auth-store';
import { DrawerComponent } from '../../shared/components/drawer/drawer.component';
import { DrawerFooterDirective } from '../../shared/components/drawer/drawer-footer.directive';
import { RegistryDetailTabsComponent } from '../../shared/registry/registry-detail-tabs.component';
import { NewestAnswer } from '../../shared/registry/newest-answer';
import { formatDate, formatDateTime } from '../../shared/format';
import { getAvatarColor, getInitials } from '../../shared/utils/avatar';
import {
  paymentTermsText,
  safeWebsiteUrl,
  supplierDisplayName,
  supplierStatusText,
} from '../supplier-display';
import { addressLine } from './address-line';

type DetailTab = 'overview' | 'contacts' | 'addresses' | 'bank-accounts';

const tabs: readonly { id: DetailTab; label: string }[] = [
  { id: 'overview', label: 'Geral' },
  { id: 'contacts', label: 'Contatos' },
  { id: 'addresses', label: 'Endereços' },
  { id: 'bank-accounts', label: 'Contas bancárias' },
];

const valueText = (value: CustomFieldValue['value']) =>
  Array.isArray(value)
    ? value.join(', ')
    : value === null || value === undefined
      ? ''
      : String(value);

/** A supplier's summary beside the list: its data, contacts, addresses and accounts. */
@Component({
  selector: 'app-supplier-detail',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [DrawerComponent, DrawerFooterDirective, RegistryDetailTabsComponent],
  templateUrl: './supplier-detail.component.html',
  styleUrls: [
    '../../shared/registry/registry-detail-header.css',
    './supplier-detail.component.css',
  ],
})
export class SupplierDetailComponent {
  private readonly api = inject(SuppliersApiService);
  private readonly auth = inject(AuthStore);
  readonly supplier = input<Supplier | null>(null);
  readonly closed = output<void>();
  readonly edited = output<Supplier>();
  readonly fullOpened = output<Supplier>();

  // Only the newest reload's answers land.
  private readonly loads = new NewestAnswer();
  protected readonly tabs = tabs;
  protected readonly tab = signal<DetailTab>('overview');
  protected readonly loading = signal(false);
  protected readonly contacts = signal<SupplierContact[]>([]);
  protected readonly addresses = signal<SupplierAddress[]>([]);
  protected readonly accounts = signal<SupplierBankAccount[]>([]);
  protected readonly customValues = signal<{ name: string; value: string }[]>([]);

  protected readonly name = computed(() => supplierDisplayName(this.supplier()));
  protected readonly subtitle = computed(() => {
    const s = this.supplier();
    const trade = (s?.trade_name ?? '').trim();
    return trade && trade !== s?.legal_name ? (s?.legal_name ?? '') : '';
  });
  protected readonly initials = computed(() => getInitials(this.name()));
  protected readonly avatar = computed(() => getAvatarColor(this.name()));
  protected readonly canEdit = computed(
    () => !this.supplier()?.is_archived && this.auth.can('suppliers.update'),
  );
  protected readonly statusText = supplierStatusText;
  protected readonly terms = paymentTermsText;
  protected readonly websiteUrl = safeWebsiteUrl;
  protected readonly addressLine = addressLine;
  protected readonly date = (value: unknown) => formatDate(value, '—');
  protected readonly dateTime = (value: unknown) => formatDateTime(value, '—');

  constructor() {
    effect(() => {
      const supplier = this.supplier();
      untracked(() => (supplier ? this.reload(supplier) : this.loads.cancel()));
    });
  }

  protected tone(supplier: Supplier): string {
    if (supplier.is_archived) return 'archived';
    return supplier.status === 'active' ? 'active' : 'inactive';
  }

  refresh(): void {
    const supplier = this.supplier();
    if (supplier) this.reload(supplier);
  }

  private reload(supplier: Supplier): void {
    this.loads.begin();
    this.tab.set('overview');
    this.loading.set(true);
    this.contacts.set([]);
    this.addresses.set([]);
    this.accounts.set([]);
    this.customValues.set([]);
    const id = supplier.id;
    if (id === undefined) {
      this.loading.set(false);
      return;
    }
    const related = <T>(kind: SupplierRelated, target: { set(rows: T[]): void }) =>
      this.loads.add(
        this.api.listRelated<T>(id, kind).pipe(
          map((answer) => (Array.isArray(answer?.data) ? answer.data : [])),
          catchError(() => of([] as T[])),
        ),
        (rows) => target.set(rows),
      );
    related<SupplierContact>('contacts', this.contacts);
    related<SupplierAddress>('addresses', this.addresses);
    related<SupplierBankAccount>('bank-accounts', this.accounts);
    this.loads.add(this.api.customFieldValues(id), {
      next: (answer) => {
        this.loading.set(false);
        const values = Array.isArray(answer?.data) ? answer.data : [];
        if (values.length) this.nameValues(values);
      },
      error: () => this.loading.set(false),
    });
  }

  /** Names the values; a request of the reload that read them. */
  private nameValues(values: CustomFieldValue[]): void {
    this.loads.add(this.api.customFields(), {
      next: (answer) => {
        const names = new Map(
          (Array.isArray(answer?.data) ? answer.data : []).map((d) => [d.id, d.name]),
        );
        this.customValues.set(
          values
            .filter((v) => names.has(v.custom_field_id))
            .map((v) => ({ name: names.get(v.custom_field_id) ?? '', value: valueText(v.value) })),
        );
      },
      error: () => undefined,
    });
  }
}
