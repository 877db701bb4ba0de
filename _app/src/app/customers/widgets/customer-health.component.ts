import { ChangeDetectionStrategy, Component, computed, inject, input, output } from '@angular/core';
import { SyncService } from '../../core/offline/sync.service';
import { OperationalHealthComponent } from '../../shared/module-kit/operational-health.component';
import { CustomerHealth } from '../customer-list.logic';

/** The data-quality panel beside the customer list. */
@Component({
  selector: 'app-customer-health',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [OperationalHealthComponent],
  template: `
    <app-operational-health
      title="QUALIDADE CADASTRAL"
      code="QV / DATA"
      [score]="score()"
      [summary]="score() >= 80 ? 'Base saudável' : 'Base em revisão'"
      [attention]="attention()"
      [items]="items()"
      [pendingChanges]="pending()"
      (syncRequested)="syncRequested.emit()"
    />
  `,
})
export class CustomerHealthComponent {
  readonly health = input<CustomerHealth | null>(null);
  readonly syncRequested = output<void>();

  private readonly sync = inject(SyncService);
  protected readonly score = computed(() => this.health()?.score ?? 0);
  protected readonly attention = computed(() => {
    const n = this.health()?.reviews ?? 0;
    return n === 1 ? '1 ponto pede atenção' : `${n} pontos pedem atenção`;
  });
  protected readonly pending = computed(() => this.sync.getModuleItems('customers').length);
  protected readonly items = computed(() => {
    const h = this.health();
    return [
      { label: `${h?.pendingDocuments ?? 0} documentos`, detail: 'aguardam validação' },
      { label: `${h?.contactsWithoutEmail ?? 0} contatos`, detail: 'sem e-mail principal' },
      { label: `${h?.addressesWithoutComplement ?? 0} endereços`, detail: 'pedem complemento' },
    ];
  });
}
