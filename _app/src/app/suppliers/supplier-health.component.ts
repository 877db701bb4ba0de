import { ChangeDetectionStrategy, Component, computed, inject, input, output } from '@angular/core';

import type { Supplier } from '../core/api/supplier.models';
import { SyncService } from '../core/offline/sync.service';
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
      [score]="health().score"
      [summary]="health().summary"
      [attention]="health().attention"
      [items]="health().items"
      [pendingChanges]="pending()"
      (syncRequested)="syncRequested.emit()"
    />
  `,
})
export class SupplierHealthComponent {
  private readonly sync = inject(SyncService);
  readonly suppliers = input<readonly Supplier[]>([]);
  readonly syncRequested = output<void>();

  protected readonly health = computed(() => supplierHealth(this.suppliers()));
  protected readonly pending = computed(() => this.sync.getModuleItems('suppliers').length);
}
