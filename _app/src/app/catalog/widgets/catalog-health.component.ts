import '../../../i18n/modules/products.copy';
import { ChangeDetectionStrategy, Component, computed, inject, input, output } from '@angular/core';
import { CatalogItem, CatalogKind } from '../../core/api/catalog.models';
import { I18nService } from '../../core/i18n/i18n.service';
import { SyncService } from '../../core/offline/sync.service';
import { unreadFigure } from '../../shared/module-kit/operational-health';
import { OperationalHealthComponent } from '../../shared/module-kit/operational-health.component';
import { catalogHealth } from './catalog-health';

/** The data-quality panel over the registry's current page. */
@Component({
  selector: 'app-catalog-health',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [OperationalHealthComponent],
  template: `
    @let h = health();
    <app-operational-health
      [title]="t('health.titlePrefix') + ' ' + t('health.titleSuffix.' + kind())"
      code="QV / CATALOG"
      [score]="h?.score ?? null"
      [summary]="h ? t(h.summaryKey) : unread"
      [attention]="
        (h?.attention ?? unread) +
        t(h?.attention === 1 ? 'health.attentionOne' : 'health.attentionMany')
      "
      [items]="h?.items ?? []"
      [pendingChanges]="pending()"
      (syncRequested)="syncRequested.emit()"
    />
  `,
})
export class CatalogHealthComponent {
  /** Null until a page of the registry has been read: the panel then shows placeholders. */
  readonly items = input<readonly CatalogItem[] | null>([]);
  readonly kind = input<CatalogKind>('product');
  readonly syncRequested = output<void>();

  protected readonly t = inject(I18nService).copy('products');
  private readonly sync = inject(SyncService);
  protected readonly unread = unreadFigure;
  protected readonly health = computed(() => {
    const items = this.items();
    return items === null ? null : catalogHealth(items, this.kind(), this.t);
  });
  protected readonly pending = computed(
    () => this.sync.getModuleItems(this.kind() === 'product' ? 'products' : 'services').length,
  );
}
