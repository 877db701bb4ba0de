import { ChangeDetectionStrategy, Component, computed, inject, input, output } from '@angular/core';

import type { Supplier } from '../core/api/supplier.models';
import { SyncService } from '../core/offline/sync.service';
import { unreadFigure } from '../shared/module-kit/operational-health';
import { OperationalHealthComponent } from '../shared/module-kit/operational-health.component';
import { supplierHealth } from './supplier-health';

/** Data quality of the suppliers on the page, with the changes still queued for them. */
@Component({
  selector: 'app-supplier-health',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [OperationalHealthComponent],
  template: `
    <app-operational-health
      title="QUALIDADE DE FORNECEDORES"
      code="QV / SUPPLY"
      [score]="health()?.score ?? null"
      [summary]="health()?.summary ?? unread"
      [attention]="health()?.attention ?? unread"
      [items]="health()?.items ?? []"
      [pendingChanges]="pending()"
      (syncRequested)="syncRequested.emit()"
    />
  `,
})
export class SupplierHealthComponent {
  private readonly sync = inject(SyncService);
  /** Null until a page of the list has been read: the panel then shows placeholders. */
  readonly suppliers = input<readonly Supplier[] | null>([]);
  readonly syncRequested = output<void>();

  protected readonly unread = unreadFigure;
  protected readonly health = computed(() => {
    const suppliers = this.suppliers();
    return suppliers === null ? null : supplierHealth(suppliers);
  });
  protected readonly pending = computed(() => this.sync.getModuleItems('suppliers').length);
}
