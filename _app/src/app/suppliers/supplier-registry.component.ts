import { ChangeDetectionStrategy, Component, computed, inject, input, output } from '@angular/core';

import type { Supplier } from '../core/api/supplier.models';
import { IconComponent } from '../shared/components/icon/icon.component';
import { formatDate } from '../shared/format';
import {
  RegistryBulkBarComponent,
  RegistryColumnsMenuComponent,
  RegistryFiltersMenuComponent,
  RegistryMenus,
  RegistryRefreshDirective,
  RegistryRowActionsComponent,
  RegistrySelectAllComponent,
  RegistrySelectRowComponent,
  RegistrySortMenuComponent,
  RegistryTableComponent,
  RegistryToolbarComponent,
  activeFilterCount,
  sortChoices,
} from '../shared/registry';
import { sortLabel, supplierColumns, supplierSortOptions } from './supplier-columns';
import {
  paymentTermsText,
  safeWebsiteUrl,
  supplierDisplayName,
  supplierStatusText,
} from './supplier-display';
import { SupplierListStore } from './supplier-list.store';

const statusFilters = [
  { value: '', label: 'Todas' },
  { value: 'active', label: 'Ativos' },
  { value: 'inactive', label: 'Inativos' },
  { value: 'archived', label: 'Arquivados' },
] as const;

/** The supplier table with its toolbar, selection and footer. */
@Component({
  selector: 'app-supplier-registry',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [
    IconComponent,
    RegistryBulkBarComponent,
    RegistryColumnsMenuComponent,
    RegistrySortMenuComponent,
    RegistryFiltersMenuComponent,
    RegistrySelectAllComponent,
    RegistrySelectRowComponent,
    RegistryRefreshDirective,
    RegistryRowActionsComponent,
    RegistryToolbarComponent,
    RegistryTableComponent,
  ],
  host: { '(document:click)': 'menus.closeOutside($event.target)' },
  templateUrl: './supplier-registry.component.html',
  styleUrls: ['./supplier-eyebrow.css', './supplier-registry.component.css'],
})
export class SupplierRegistryComponent {
  protected readonly store = inject(SupplierListStore);
  readonly heading = input('Todos os fornecedores');
  readonly exportRequested = output<void>();
  readonly importRequested = output<void>();

  protected readonly menus = new RegistryMenus();
  protected readonly columnOptions = supplierColumns;
  protected readonly sorts = sortChoices(supplierSortOptions);
  protected readonly statusFilters = statusFilters;
  protected readonly visible = this.store.columns.visible;
  protected readonly filterCount = computed(() => activeFilterCount([this.store.status()]));
  protected readonly hasFilter = computed(
    () => this.store.search().trim() !== '' || this.store.status() !== '',
  );
  protected readonly countLine = computed(() => {
    const total = this.store.total();
    return `${total} ${total === 1 ? 'registro' : 'registros'} · parceiros que abastecem a operação.`;
  });
  protected readonly summary = computed(
    () =>
      `Mostrando ${this.store.rows().length} de ${this.store.total()} registros · ${sortLabel(this.store.sort())}`,
  );
  protected readonly bulkCount = computed(() => {
    const n = this.store.selection.count();
    return `${n} ${n === 1 ? 'fornecedor selecionado' : 'fornecedores selecionados'}`;
  });
  /** Visible columns, the selection column and the actions column, 150 px each at least. */
  protected readonly minWidth = computed(
    () => (this.visible().length + (this.store.canDelete() ? 1 : 0) + 1) * 150,
  );

  protected readonly displayName = supplierDisplayName;
  protected readonly statusText = supplierStatusText;
  protected readonly terms = paymentTermsText;
  protected readonly websiteUrl = safeWebsiteUrl;
  protected readonly date = (value: unknown) => formatDate(value, '—');

  protected columnLabel(key: string): string {
    return supplierColumns.find((column) => column.key === key)?.label ?? key;
  }

  protected tone(supplier: Supplier): string {
    if (supplier.is_archived) return 'archived';
    return supplier.status === 'active' ? 'active' : 'inactive';
  }

  protected chooseSort(key: string): void {
    this.menus.close();
    this.store.setSort(key);
  }

  protected clearFilters(): void {
    this.menus.close();
    this.store.clearFilters();
  }
}
