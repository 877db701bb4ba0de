import {
  ChangeDetectionStrategy,
  Component,
  computed,
  effect,
  inject,
  signal,
  untracked,
} from '@angular/core';
import { DialogActionsComponent } from '../../shared/components/dialog/dialog-actions.component';
import { DialogComponent } from '../../shared/components/dialog/dialog.component';
import { FormFieldComponent } from '../../shared/components/form-field/form-field.component';
import { IconComponent } from '../../shared/components/icon/icon.component';
import { PaginationComponent } from '../../shared/components/pagination/pagination.component';
import { ColumnPreference } from '../../shared/registry/column-preference';
import { RegistryColumnsMenuComponent } from '../../shared/registry/registry-columns-menu.component';
import { RegistryFiltersMenuComponent } from '../../shared/registry/registry-filters-menu.component';
import { RegistryRefreshDirective } from '../../shared/registry/registry-refresh.directive';
import { RegistryRowActionsComponent } from '../../shared/registry/registry-row-actions.component';
import { RegistrySortMenuComponent } from '../../shared/registry/registry-sort-menu.component';
import { RegistryMenus, sortChoices } from '../../shared/registry/registry-menus';
import { RegistryTableComponent } from '../../shared/registry/registry-table.component';
import { RegistryToolbarComponent } from '../../shared/registry/registry-toolbar.component';
import { normalizeBaseType } from './customer-catalog';
import { recordCountText } from '../customer-list.logic';
import { CustomerListStore } from '../customer-list.store';
import {
  CatalogFilter,
  catalogCell,
  catalogColumnOptions,
  catalogColumnPreference,
  catalogFilterOptions,
  catalogDialogTitle,
  filterCatalogRows,
  newCatalogRecord,
} from './customer-catalog';
import { CustomerCatalogStore } from './customer-catalog.store';

type CatalogRecord = Record<string, unknown>;

/** The customer categories or tags section: its table and the dialog of one record. */
@Component({
  selector: 'app-customer-catalog',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [
    DialogActionsComponent,
    DialogComponent,
    FormFieldComponent,
    IconComponent,
    PaginationComponent,
    RegistryRefreshDirective,
    RegistryRowActionsComponent,
    RegistryTableComponent,
    RegistryToolbarComponent,
    RegistryColumnsMenuComponent,
    RegistrySortMenuComponent,
    RegistryFiltersMenuComponent,
  ],
  templateUrl: './customer-catalog.component.html',
  styleUrls: [
    '../../shared/registry/registry-frame.css',
    '../customer-inputs.css',
    './customer-catalog.component.css',
  ],
  host: { '(document:click)': 'menus.closeOutside($event.target)' },
})
export class CustomerCatalogComponent {
  protected readonly store = inject(CustomerCatalogStore);
  private readonly list = inject(CustomerListStore);
  protected readonly sectionLabel = this.store.label;
  protected readonly rows = this.store.rows;
  protected readonly loading = this.store.loading;
  /** The last load failed: the rows shown (if any) are the ones read before. */
  protected readonly loadFailed = this.store.loadFailed;
  /** While the store writes the edited record: the dialog stays open until it succeeds. */
  protected readonly busy = this.store.busy;
  /** A delete runs: the delete buttons wait for it. */
  protected readonly removeBusy = this.store.removeBusy;
  protected readonly total = this.store.total;
  protected readonly page = this.store.page;
  protected readonly totalPages = this.store.totalPages;
  protected readonly search = this.store.search;
  protected readonly kind = this.store.kind;
  protected readonly sectionIndex = computed(() => this.store.section()?.index ?? '');
  protected readonly canCreate = this.list.canCreate;
  protected readonly canUpdate = this.list.canUpdate;
  protected readonly canDelete = this.list.canDelete;

  protected readonly menus = new RegistryMenus();
  protected readonly columns = new ColumnPreference(catalogColumnPreference('types'));
  protected readonly options = computed(() => catalogColumnOptions(this.kind()));
  protected readonly sortOptions = computed(() =>
    sortChoices(this.options().filter((o) => o.key !== 'description')),
  );
  protected readonly sort = signal('');
  protected readonly activeFilter = signal<CatalogFilter>('all');
  protected readonly filterOptions = catalogFilterOptions;
  protected readonly filtered = computed(() => filterCatalogRows(this.rows(), this.activeFilter()));
  protected readonly shownColumns = computed(() => {
    const visible = this.columns.visible();
    return this.options().filter((o) => visible.includes(o.key));
  });
  protected readonly countLine = computed(
    () =>
      `${recordCountText(this.total())} · cadastro compartilhado por toda a organização e usado em todos os clientes.`,
  );
  protected readonly loadErrorText = computed(
    () => `Não foi possível carregar ${this.sectionLabel().toLowerCase()}.`,
  );
  protected readonly emptyText = computed(() =>
    this.search().trim() !== '' || this.activeFilter() !== 'all'
      ? 'Nenhum registro encontrado.'
      : 'Nenhum registro cadastrado.',
  );

  protected readonly open = signal(false);
  protected readonly editing = signal<CatalogRecord | null>(null);
  protected readonly form = signal<CatalogRecord>({});
  protected readonly dialogTitle = computed(() =>
    catalogDialogTitle(this.sectionLabel(), this.editing() !== null),
  );
  protected readonly cell = catalogCell;

  constructor() {
    effect(() => {
      const kind = this.kind();
      untracked(() => this.columns.use(catalogColumnPreference(kind)));
    });
  }

  protected chooseSort(key: string): void {
    this.sort.set(key);
    this.menus.close();
    this.store.setSort(key);
  }

  protected setFilter(filter: CatalogFilter): void {
    this.activeFilter.set(filter);
    this.menus.close();
    this.store.load(1);
  }

  openCreate(): void {
    this.editing.set(null);
    this.form.set(newCatalogRecord(this.kind()));
    this.open.set(true);
  }

  openEdit(row: CatalogRecord): void {
    this.editing.set(row);
    this.form.set({ ...row });
    this.open.set(true);
  }

  private closeDialog(): void {
    this.open.set(false);
    this.editing.set(null);
  }

  protected cancel(): void {
    if (!this.busy()) this.closeDialog();
  }

  protected setField(key: string, value: unknown): void {
    this.form.update((form) => ({ ...form, [key]: value, __error: '' }));
  }

  protected submit(): void {
    if (this.busy()) return;
    const record = this.form();
    if (String(record['name'] ?? '').trim() === '') {
      this.form.update((form) => ({ ...form, __error: 'Informe um nome.' }));
      return;
    }
    const editing = this.editing();
    this.store.write(record, editing ? Number(record['id']) : null, () => this.closeDialog());
  }

  /** The stored base type (`business`, or `company` from older rows) as the select's value. */
  protected baseType(): 'business' | 'individual' {
    return normalizeBaseType(this.text('base_type') || 'individual');
  }

  /** Upper-cases the country code in the field as it is typed, keeping the caret. */
  protected typeCountry(input: HTMLInputElement): void {
    const caret = input.selectionStart;
    input.value = input.value.toUpperCase();
    if (caret !== null) input.setSelectionRange(caret, caret);
    this.setField('country_code', input.value);
  }

  protected text(key: string): string {
    const value = this.form()[key];
    return value === null || value === undefined ? '' : String(value);
  }
}
