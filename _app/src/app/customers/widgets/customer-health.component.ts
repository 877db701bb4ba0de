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
  protected readonly pending = computed(() => this.sync.getModuleItems('customers').length);
  protected readonly attention = computed(() =>
    counted(this.health()?.reviews, 'ponto pede atenção', 'pontos pedem atenção'),
  );
  protected readonly items = computed(() => {
    const h = this.health();
    return [
      {
        label: counted(h?.pendingDocuments, 'documento', 'documentos'),
        detail: h?.pendingDocuments === 1 ? 'aguarda validação' : 'aguardam validação',
      },
      {
        label: counted(h?.contactsWithoutEmail, 'contato', 'contatos'),
        detail: 'sem e-mail principal',
      },
      {
        label: counted(h?.addressesWithoutComplement, 'endereço', 'endereços'),
        detail: h?.addressesWithoutComplement === 1 ? 'pede complemento' : 'pedem complemento',
      },
    ];
  });
}

/** "1 documento", "0 documentos", "2 documentos". */
export function counted(count: number | null | undefined, one: string, many: string): string {
  const n = count ?? 0;
  return `${n} ${n === 1 ? one : many}`;
}
