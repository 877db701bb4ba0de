import { ChangeDetectionStrategy, Component, computed, inject, viewChild } from '@angular/core';
import { OnlineStatus } from '../../core/offline/online-status';
import { SyncService } from '../../core/offline/sync.service';
import { IconComponent } from '../../shared/components/icon/icon.component';
import { formatDate, formatTime } from '../../shared/format/date';
import { ColumnPreference } from '../../shared/registry/column-preference';
import { RegistryBulkBarComponent } from '../../shared/registry/registry-bulk-bar.component';
import { RegistryColumnsMenuComponent } from '../../shared/registry/registry-columns-menu.component';
import { RegistryFiltersMenuComponent } from '../../shared/registry/registry-filters-menu.component';
import {
  RegistryMenus,
  activeFilterCount,
  sortChoices,
} from '../../shared/registry/registry-menus';
import { RegistryRefreshDirective } from '../../shared/registry/registry-refresh.directive';
import { RegistryRowActionsComponent } from '../../shared/registry/registry-row-actions.component';
import {
  RegistrySelectAllComponent,
  RegistrySelectRowComponent,
} from '../../shared/registry/registry-select-cells.component';
import { RegistrySortMenuComponent } from '../../shared/registry/registry-sort-menu.component';
import { RegistryTableComponent } from '../../shared/registry/registry-table.component';
import { RegistryToolbarComponent } from '../../shared/registry/registry-toolbar.component';
import { registrySyncBadge } from '../../shared/registry/registry-sync';
import { getInitials } from '../../shared/utils/avatar';
import { CustomerRow, customerRowColour, recordCountText } from '../customer-list.logic';
import { CustomerListStore } from '../customer-list.store';
import {
  baseTypeFilterOptions,
  contactChannel,
  customerAvatarName,
  customerColumnOptions,
  customerColumnPreference,
  customerSortOptions,
  customerSubtitle,
  maxVisibleColumns,
  statusFilterOptions,
  statusLabel,
  statusTone,
  tableMinWidth,
} from './customer-registry';

/** The customer table with its toolbar, selection and pager, over the page's list store. */
@Component({
  selector: 'app-customer-registry',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [
    IconComponent,
    RegistryBulkBarComponent,
    RegistryColumnsMenuComponent,
    RegistryFiltersMenuComponent,
    RegistryRefreshDirective,
    RegistryRowActionsComponent,
    RegistrySelectAllComponent,
    RegistrySelectRowComponent,
    RegistrySortMenuComponent,
    RegistryTableComponent,
    RegistryToolbarComponent,
  ],
  templateUrl: './customer-registry.component.html',
  styleUrls: ['../../shared/registry/registry-frame.css', './customer-registry.component.css'],
  host: { '(document:click)': 'menus.closeOutside($event.target)' },
})
export class CustomerRegistryComponent {
  protected readonly store = inject(CustomerListStore);
  protected readonly rows = this.store.rows;
  /** A failed load keeps the rows read before; the table shows the failure over them. */
  protected readonly list = this.store.listPage;
  protected readonly canCreate = this.store.canCreate;
  protected readonly canUpdate = this.store.canUpdate;
  protected readonly canDelete = this.store.canDelete;

  private readonly sync = inject(SyncService);
  private readonly online = inject(OnlineStatus).online;
  private readonly toolbar = viewChild.required(RegistryToolbarComponent);

  protected readonly columnOptions = customerColumnOptions;
  protected readonly maxColumns = maxVisibleColumns;
  protected readonly sortOptions = sortChoices(customerSortOptions);
  protected readonly statusOptions = statusFilterOptions;
  protected readonly baseTypeOptions = baseTypeFilterOptions;
  protected readonly columns = new ColumnPreference(customerColumnPreference);
  protected readonly menus = new RegistryMenus();
  protected readonly selection = this.store.selection;
  protected readonly search = this.store.search;
  protected readonly status = this.store.statusFilter;
  protected readonly baseType = this.store.baseTypeFilter;
  protected readonly sort = this.store.sort;
  protected readonly filterCount = computed(() =>
    activeFilterCount([this.status(), this.baseType()]),
  );
  protected readonly filtered = computed(
    () => this.search().trim() !== '' || this.filterCount() > 0,
  );
  protected readonly countLine = computed(
    () =>
      `${recordCountText(this.list().total)} · organize e mantenha o cadastro usado por toda a operação.`,
  );
  protected readonly badge = computed(() =>
    registrySyncBadge(this.online(), this.sync.syncBusy(), this.sync.getModuleItems('customers'), {
      offline: 'Offline',
      failed: 'Falha',
      syncing: 'Sincronizando…',
      pending: (n) => `${n} pendente(s)`,
      online: 'Online',
    }),
  );
  protected readonly visible = computed(() => this.columns.visible());
  protected readonly minWidth = computed(() =>
    tableMinWidth(this.visible().length, this.canDelete()),
  );
  protected readonly selectedText = computed(() => {
    const n = this.selection.count();
    return `${n} ${n === 1 ? 'cliente selecionado' : 'clientes selecionados'}`;
  });
  protected readonly summary = computed(
    () => `Mostrando ${this.rows().length} de ${this.list().total} registros`,
  );

  protected readonly initials = (row: CustomerRow) => getInitials(customerAvatarName(row));
  protected readonly colour = customerRowColour;
  protected readonly subtitle = customerSubtitle;
  protected readonly channel = contactChannel;
  protected readonly statusLabel = statusLabel;
  protected readonly statusTone = statusTone;
  protected readonly date = (value: unknown) => formatDate(value, '—');
  protected readonly time = (value: unknown) => formatTime(value);

  protected columnLabel(key: string): string {
    return this.columnOptions.find((c) => c.key === key)?.label ?? key;
  }

  /** Puts the cursor in the search box (the palette's "search" action). */
  focusSearch(): void {
    this.toolbar().focusSearch();
  }

  protected onSearch(text: string): void {
    this.store.onSearch(text);
  }

  protected setStatus(value: string): void {
    this.store.setFilters({ status: value, baseType: this.baseType() });
  }

  protected setBaseType(value: string): void {
    this.store.setFilters({ status: this.status(), baseType: value });
  }

  protected clearFilters(): void {
    this.store.setFilters({ status: '', baseType: '' });
  }

  protected chooseSort(key: string): void {
    this.menus.close();
    this.store.paging.sort(key);
  }

  protected archiveSelected(): void {
    this.store.askBulkArchive();
  }

  protected deleteSelected(): void {
    this.store.askBulkDelete();
  }

  protected rowId(row: CustomerRow): number {
    return Number(row.id);
  }
}
