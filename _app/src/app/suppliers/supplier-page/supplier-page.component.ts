import { ChangeDetectionStrategy, Component, computed, inject } from '@angular/core';
import { takeUntilDestroyed } from '@angular/core/rxjs-interop';
import { ActivatedRoute, RouterLink } from '@angular/router';

import type { SupplierInput } from '../../core/api/supplier.models';
import { ResourceConfirmDialogComponent } from '../../shared/components/resource-confirm-dialog/resource-confirm-dialog.component';
import { RegistryLoadErrorComponent, RelatedRecordDialogComponent } from '../../shared/registry';
import { ReadNoticeComponent } from '../../shared/edit-session';
import { DecimalFieldComponent, DecimalFieldScope } from '../../shared/forms';
import { supplierStatusText } from '../supplier-display';
import { SupplierCustomFieldsComponent } from './supplier-custom-fields.component';
import { SupplierRecordStore, supplierTabs } from './supplier-record.store';
import {
  type RelatedKind,
  addressLines,
  bankLines,
  contactLines,
  relatedKinds,
} from './supplier-related';

type TextField = Exclude<keyof SupplierInput, 'payment_terms_days'>;

/** One supplier's full page, or the page of a new one. */
@Component({
  selector: 'app-supplier-page',
  changeDetection: ChangeDetectionStrategy.OnPush,
  providers: [SupplierRecordStore, DecimalFieldScope],
  imports: [
    DecimalFieldComponent,
    ReadNoticeComponent,
    RegistryLoadErrorComponent,
    RouterLink,
    RelatedRecordDialogComponent,
    ResourceConfirmDialogComponent,
    SupplierCustomFieldsComponent,
  ],
  templateUrl: './supplier-page.component.html',
  styleUrls: ['../supplier-eyebrow.css', './supplier-page.component.css'],
})
export class SupplierPageComponent {
  protected readonly store = inject(SupplierRecordStore);
  protected readonly tabs = supplierTabs;
  protected readonly kinds = relatedKinds;
  protected readonly formTabs = new Set(['general', 'commercial', 'notes']);
  protected readonly readFailures = {
    values: 'Não foi possível carregar os campos personalizados deste fornecedor.',
  };
  protected readonly cachedText =
    'Este fornecedor veio da cópia guardada neste dispositivo e pode estar desatualizado: ele só pode ser salvo depois de lido do servidor.';

  protected readonly heading = computed(() => {
    const form = this.store.form();
    return (form.trade_name ?? '').trim() || (form.legal_name ?? '').trim() || 'Novo fornecedor';
  });
  protected readonly status = computed(() => {
    const record = this.store.record();
    return record ? supplierStatusText(record) : '';
  });
  protected readonly lists = computed(() => ({
    contacts: this.store.contacts().map((row) => ({ row, lines: contactLines(row) })),
    addresses: this.store.addresses().map((row) => ({ row, lines: addressLines(row) })),
    bank: this.store.bankAccounts().map((row) => ({ row, lines: bankLines(row) })),
  }));
  protected readonly dialog = computed(() => {
    const kind = this.store.relatedKind();
    return kind ? { kind, spec: relatedKinds[kind] } : null;
  });

  protected readonly numberFields = inject(DecimalFieldScope);

  constructor() {
    this.store.loadCustomFields();
    this.store.loadLayoutOrder();
    inject(ActivatedRoute)
      .paramMap.pipe(takeUntilDestroyed())
      .subscribe((params) => this.store.applyRoute(params.get('id'), params.get('section')));
  }

  protected text(field: TextField, event: Event): void {
    this.store.update(field, (event.target as HTMLInputElement).value);
  }

  protected days(value: number | null): void {
    this.store.update('payment_terms_days', value ?? 0);
  }

  protected kindOf(tab: string): RelatedKind | null {
    return tab === 'contacts' || tab === 'addresses' || tab === 'bank' ? tab : null;
  }
}
