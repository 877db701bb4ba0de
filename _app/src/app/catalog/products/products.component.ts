import '../../../i18n/modules/products.copy';
import { ChangeDetectionStrategy, Component, inject } from '@angular/core';
import { takeUntilDestroyed } from '@angular/core/rxjs-interop';
import { ActivatedRoute } from '@angular/router';
import { combineLatest } from 'rxjs';
import { ResourceConfirmDialogComponent } from '../../shared/components/resource-confirm-dialog/resource-confirm-dialog.component';
import { LayoutEditorComponent } from '../../shared/form-layout/layout-editor.component';
import { ModuleTabsComponent } from '../../shared/module-kit/module-tabs.component';
import { CatalogDetailComponent } from '../widgets/catalog-detail.component';
import { CatalogHealthComponent } from '../widgets/catalog-health.component';
import { CatalogHeroComponent } from '../widgets/catalog-hero.component';
import { CatalogRegistryComponent } from '../widgets/catalog-registry.component';
import { CatalogStatsComponent } from '../widgets/catalog-stats.component';
import { CatalogStockMovementComponent } from '../widgets/catalog-stock-movement.component';
import { CatalogTransferComponent } from '../widgets/catalog-transfer.component';
import { CatalogCategoriesComponent } from './catalog-categories.component';
import { CatalogQuickFormComponent } from './catalog-quick-form.component';
import { ProductListStore } from './product-list.store';

/** Products or services: the registry with its drawer and forms, categories and form layout. */
@Component({
  selector: 'app-products',
  changeDetection: ChangeDetectionStrategy.OnPush,
  providers: [ProductListStore],
  imports: [
    CatalogHeroComponent,
    CatalogStatsComponent,
    CatalogRegistryComponent,
    CatalogHealthComponent,
    CatalogDetailComponent,
    CatalogTransferComponent,
    CatalogStockMovementComponent,
    CatalogQuickFormComponent,
    CatalogCategoriesComponent,
    ModuleTabsComponent,
    LayoutEditorComponent,
    ResourceConfirmDialogComponent,
  ],
  templateUrl: './products.component.html',
  styleUrl: './products.component.css',
})
export class ProductsComponent {
  readonly store = inject(ProductListStore);
  protected readonly t = this.store.t;

  constructor() {
    const route = inject(ActivatedRoute);
    combineLatest([route.data, route.paramMap])
      .pipe(takeUntilDestroyed())
      .subscribe(([data, params]) =>
        this.store.show(data['catalogKind'], params.get('section') ?? ''),
      );
  }
}
