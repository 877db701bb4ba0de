import { ChangeDetectionStrategy, Component, computed, inject } from '@angular/core';
import { ActivatedRoute } from '@angular/router';

import { CatalogHeroComponent } from '../catalog/widgets/catalog-hero.component';
import { CatalogStatsComponent } from '../catalog/widgets/catalog-stats.component';
import { ToastService } from '../core/toast/toast.service';
import { ResourceConfirmDialogComponent } from '../shared/components/resource-confirm-dialog/resource-confirm-dialog.component';
import { LayoutEditorComponent } from '../shared/form-layout/layout-editor.component';
import { ModuleTabsComponent } from '../shared/module-kit/module-tabs.component';
import { confirmTexts } from './supplier-bulk';
import { SupplierDetailComponent } from './supplier-detail/supplier-detail.component';
import {
  SUPPLIER_LAYOUT_KEY,
  SUPPLIER_LAYOUT_MODULE,
  defaultSupplierFormLayout,
  supplierCoreFields,
  supplierPreviewHints,
  supplierRequiredFieldIds,
} from './supplier-form-layout';
import { SupplierHealthComponent } from './supplier-health.component';
import { SupplierListStore } from './supplier-list.store';
import { SupplierQuickDialogComponent } from './supplier-quick-dialog.component';
import { SupplierRegistryComponent } from './supplier-registry.component';
import { sectionFromParam, supplierSections } from './supplier-sections';
import { SupplierTransferComponent } from './supplier-transfer.component';

/** The suppliers module: the registry with its dialogs, or the designer of the supplier form. */
@Component({
  selector: 'app-suppliers',
  changeDetection: ChangeDetectionStrategy.OnPush,
  providers: [SupplierListStore],
  imports: [
    CatalogHeroComponent,
    CatalogStatsComponent,
    LayoutEditorComponent,
    ModuleTabsComponent,
    ResourceConfirmDialogComponent,
    SupplierDetailComponent,
    SupplierHealthComponent,
    SupplierQuickDialogComponent,
    SupplierRegistryComponent,
    SupplierTransferComponent,
  ],
  templateUrl: './suppliers.component.html',
  styleUrl: './suppliers.component.css',
})
export class SuppliersComponent {
  protected readonly store = inject(SupplierListStore);
  private readonly toast = inject(ToastService);

  // Each section has its own route, so it is fixed for the page's life.
  protected readonly section = sectionFromParam(
    inject(ActivatedRoute).snapshot.paramMap.get('section'),
  );
  // Links relative to the page: the registry is the module's own route, the designer one below it.
  protected readonly sections = supplierSections.map((tab) => ({
    ...tab,
    path: tab.id === 'suppliers' ? '' : tab.path,
  }));
  protected readonly badge = (id: string): number =>
    id === 'fields' ? this.store.customFields().length : this.store.total();
  protected readonly layoutFields = computed(() =>
    this.store
      .customFields()
      .filter((d) => d.is_active !== false && d.id !== undefined)
      .map((d) => ({
        id: d.id!,
        name: d.name,
        fieldType: d.field_type,
        isActive: d.is_active ?? true,
      })),
  );
  protected readonly confirm = computed(() => {
    const pending = this.store.pendingAction();
    return pending ? confirmTexts(pending) : null;
  });

  protected readonly layout = {
    module: SUPPLIER_LAYOUT_MODULE,
    key: SUPPLIER_LAYOUT_KEY,
    core: supplierCoreFields,
    required: supplierRequiredFieldIds,
    default: defaultSupplierFormLayout,
    hints: supplierPreviewHints,
  };

  constructor() {
    if (this.section === 'fields') this.store.loadCustomFields();
    else this.store.load(1);
  }

  protected onSyncRequested(): void {
    this.toast.info('Acompanhe a sincronização pelo indicador da barra superior.');
  }

  protected onApplied(): void {
    this.store.load(1);
  }
}
