import {
  ChangeDetectionStrategy,
  Component,
  DestroyRef,
  computed,
  effect,
  inject,
  input,
  output,
  signal,
  untracked,
} from '@angular/core';
import { Router } from '@angular/router';
import { Observable, catchError, forkJoin, map, of } from 'rxjs';
import { CustomerRelated } from '../../core/api/customer.models';
import { CustomersApiService } from '../../core/api/customers-api.service';
import { AuthStore } from '../../core/session/auth-store';
import { DrawerComponent } from '../../shared/components/drawer/drawer.component';
import { DrawerFooterDirective } from '../../shared/components/drawer/drawer-footer.directive';
import { RegistryDetailTabsComponent } from '../../shared/registry/registry-detail-tabs.component';
import { NewestAnswer } from '../../shared/registry/newest-answer';
import { NgTemplateOutlet } from '@angular/common';
import { formatDate, formatDateTime } from '../../shared/format/date';
import { getInitials } from '../../shared/utils/avatar';
import { customValuesFrom } from '../customer-form.model';
import { customerRecordUrl, visibleDetailTabs } from '../customer-sections';
import { linkBase } from '../../core/routing/workspace-url';
import { CustomerRow } from '../customer-list.logic';
import { customerAvatarName, statusLabel, statusTone } from '../registry/customer-registry';
import { classificationLabel } from '../customer-words';
import {
  DetailLists,
  DetailRow,
  customFields,
  detailEmptyText,
  detailLines,
  emptyDetailLists,
  isDetailList,
  overviewFields,
  privacyFields,
} from './customer-detail-lines';

/** The read-only summary of a list row, with a link to the record page. */
@Component({
  selector: 'app-customer-detail',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [DrawerComponent, DrawerFooterDirective, RegistryDetailTabsComponent, NgTemplateOutlet],
  templateUrl: './customer-detail.component.html',
  styleUrls: [
    '../../shared/registry/registry-detail-header.css',
    './customer-detail.component.css',
  ],
})
export class CustomerDetailComponent {
  readonly customer = input<CustomerRow | null>(null);
  readonly closed = output<void>();

  private readonly api = inject(CustomersApiService);
  private readonly auth = inject(AuthStore);
  private readonly router = inject(Router);

  protected readonly tab = signal<string>('overview');
  protected readonly loading = signal(false);
  protected readonly lists = signal<DetailLists>(emptyDetailLists());
  protected readonly customValues = signal<Record<string, unknown>>({});
  protected readonly tabs = computed(() => visibleDetailTabs((p) => this.can(p)));
  protected readonly customEntries = computed(() => customFields(this.customValues()));
  protected readonly fields = computed(() => {
    const c = this.customer();
    if (!c) return [];
    return this.tab() === 'privacy' ? privacyFields(c) : overviewFields(c, this.date(c.created_at));
  });
  protected readonly lines = computed(() => {
    const tab = this.tab();
    return isDetailList(tab) ? detailLines(tab, this.lists()) : [];
  });
  protected readonly emptyText = computed(() => {
    const tab = this.tab();
    return isDetailList(tab) ? detailEmptyText[tab] : '';
  });
  protected readonly initials = computed(() =>
    getInitials(customerAvatarName(this.customer() ?? {})),
  );
  protected readonly typeLabel = computed(() =>
    this.customer()?.base_type === 'business' ? 'EMPRESA' : 'PESSOA FÍSICA',
  );
  protected readonly eyebrow = computed(
    () => `${this.customer()?.country_code || '—'} · ${this.typeLabel()}`,
  );
  protected readonly date = (v: unknown) => formatDate(v, '—');
  protected readonly dateTime = (v: unknown) => formatDateTime(v, '—');
  protected readonly statusLabel = statusLabel;
  protected readonly statusTone = statusTone;
  protected readonly classificationLabel = classificationLabel;

  private readonly request = new NewestAnswer(inject(DestroyRef));

  constructor() {
    effect(() => {
      const customer = this.customer();
      untracked(() => {
        this.tab.set('overview');
        if (customer) this.reload();
        else this.request.cancel();
      });
    });
  }

  private can(code: string): boolean {
    return this.auth.can(code);
  }

  /** Loads everything again; answers for a customer no longer shown are dropped with their request. */
  protected reload(): void {
    const customer = this.customer();
    this.request.cancel();
    if (!customer || customer.id === undefined) return;
    const id = customer.id;
    this.loading.set(true);
    this.lists.set(emptyDetailLists());
    this.customValues.set({});
    const list = (related: CustomerRelated, allowed = true): Observable<DetailRow[]> =>
      allowed
        ? this.api.listCustomerResource<DetailRow>(id, related).pipe(
            map((answer) => (Array.isArray(answer?.data) ? answer.data : [])),
            catchError(() => of([] as DetailRow[])),
          )
        : of([]);
    const lists$ = forkJoin({
      identifiers: list('identifiers'),
      addresses: list('addresses'),
      contacts: list('contacts'),
      types: list('types'),
      tags: list('tags'),
      relationships: list('relationships'),
      notes: list('notes', this.can('customers.notes.read')),
      audit: list('audit', this.can('customers.audit.read')),
    });
    const values$ = this.api.listCustomerCustomFields(id).pipe(
      map((answer) => customValuesFrom(answer?.data)),
      catchError(() => of({} as Record<string, unknown>)),
    );
    // The tabs wait for every answer: a list still on its way would read as empty.
    this.request.run(forkJoin({ lists: lists$, values: values$ }), ({ lists, values }) => {
      this.lists.set(lists);
      this.customValues.set(values);
      this.loading.set(false);
    });
  }

  protected openFull(): void {
    const customer = this.customer();
    if (!customer) return;
    const base = linkBase(
      this.router.url,
      this.auth.activeUserIndex(),
      this.auth.activeOrganizationIndex(),
    );
    void this.router.navigateByUrl(customerRecordUrl(base, customer.id));
  }
}
