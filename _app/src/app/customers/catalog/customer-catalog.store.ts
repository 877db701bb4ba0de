import { DestroyRef, Injectable, computed, inject, signal } from '@angular/core';
import { takeUntilDestroyed } from '@angular/core/rxjs-interop';
import { CustomersApiService } from '../../core/api/customers-api.service';
import { ToastService } from '../../core/toast/toast.service';
import { NewestAnswer } from '../../shared/registry/newest-answer';
import { readPage } from '../../shared/registry/page-answer';
import { lastPageInstead } from '../../shared/utils/last-page';
import { CustomerSection } from '../customer-sections';
import { buildCatalogPayload } from './customer-catalog';
import { readCustomerApiError } from '../customer-form.model';
import { CustomerListStore } from '../customer-list.store';
import { CatalogKind } from './customer-catalog';

type CatalogRecord = Record<string, unknown>;

const sectionLabels: Readonly<Record<string, string>> = {
  customers: 'Clientes',
  types: 'Categorias',
  tags: 'Tags',
  fields: 'Campos personalizados',
};

/**
 * The customer categories or tags of one visit: the section's page of rows, its search and sort
 * (kept while the user visits the other sections) and its writes.
 */
@Injectable()
export class CustomerCatalogStore {
  private readonly api = inject(CustomersApiService);
  private readonly toast = inject(ToastService);
  private readonly list = inject(CustomerListStore);
  private readonly destroyRef = inject(DestroyRef);

  readonly section = signal<CustomerSection | undefined>(undefined);
  readonly rows = signal<CatalogRecord[]>([]);
  readonly loading = signal(false);
  readonly loadFailed = signal(false);
  /** The section whose rows `rows` holds. */
  private rowsOf: string | null = null;
  readonly page = signal(1);
  readonly total = signal(0);
  readonly totalPages = signal(1);
  readonly search = signal('');
  readonly sort = signal('');
  /** Whether the catalog dialog may close: false keeps it open with what was typed. */
  readonly busy = signal(false);
  /** A category or tag being removed: the delete buttons wait for its answer. */
  readonly removeBusy = signal(false);

  readonly kind = computed<CatalogKind>(() => (this.section()?.id === 'tags' ? 'tags' : 'types'));
  readonly label = computed(() => sectionLabels[this.section()?.id ?? ''] ?? '');

  private readonly request = new NewestAnswer(this.destroyRef);

  private resource(): 'customer-types' | 'tags' | 'custom-fields' {
    return this.section()?.resource ?? 'customer-types';
  }

  /** Shows a section: its first page with the search and sort kept. */
  open(section: CustomerSection | undefined): void {
    this.section.set(section);
    this.load(1);
  }

  load(page = this.page()): void {
    const section = this.section();
    this.loading.set(true);
    this.page.set(page);
    this.request.run(
      this.api.listResource<CatalogRecord>(this.resource(), page, 20, this.search(), this.sort()),
      {
        next: (answer) => {
          const { rows, total, totalPages } = readPage(answer);
          const last = lastPageInstead(page, rows.length, total, totalPages);
          if (last !== null) {
            this.load(last);
            return;
          }
          this.rowsOf = section?.id ?? null;
          this.loadFailed.set(false);
          this.rows.set(rows);
          this.total.set(total);
          this.totalPages.set(totalPages);
          this.loading.set(false);
        },
        error: () => {
          // Rows of this section read before stay; another section's rows do not.
          if (this.rowsOf !== (section?.id ?? null)) this.rows.set([]);
          this.loadFailed.set(true);
          this.loading.set(false);
          this.toast.error(
            `Não foi possível carregar ${(sectionLabels[section?.id ?? ''] ?? '').toLowerCase()}.`,
          );
        },
      },
    );
  }

  setSearch(text: string): void {
    this.search.set(text);
    this.load(1);
  }

  setSort(sort: string): void {
    this.sort.set(sort);
    this.load(1);
  }

  /** Writes a new or edited record; `saved` runs once it was written. */
  write(record: CatalogRecord, id: number | null, saved: () => void): void {
    if (this.busy()) return;
    const resource = this.resource();
    const { id: _id, __error: _error, ...rest } = record;
    const body = buildCatalogPayload(rest, resource);
    this.loading.set(true);
    this.busy.set(true);
    const request =
      id === null
        ? this.api.createResource(resource, body)
        : this.api.updateResource(resource, id, body);
    request.pipe(takeUntilDestroyed(this.destroyRef)).subscribe({
      next: () => {
        this.busy.set(false);
        saved();
        this.toast.success(
          `Registro ${id === null ? 'criado com sucesso' : 'atualizado com sucesso'}.`,
        );
        this.load();
        this.list.loadCounters();
      },
      error: (error: unknown) => {
        this.busy.set(false);
        this.loading.set(false);
        this.toast.error(readCustomerApiError(error, 'Não foi possível salvar este registro.'));
      },
    });
  }

  remove(row: CatalogRecord): void {
    if (!this.list.canDelete() || this.removeBusy()) return;
    this.removeBusy.set(true);
    this.api
      .deleteResource(this.resource(), Number(row['id']))
      .pipe(takeUntilDestroyed(this.destroyRef))
      .subscribe({
        next: () => {
          this.removeBusy.set(false);
          this.toast.success('Registro removido.');
          this.load();
          this.list.loadCounters();
        },
        error: () => {
          this.removeBusy.set(false);
          this.toast.error('Não foi possível remover o registro.');
        },
      });
  }
}
