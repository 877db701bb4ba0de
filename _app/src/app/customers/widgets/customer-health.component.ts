import { ChangeDetectionStrategy, Component, computed, inject, input, output } from '@angular/core';
import { SyncService } from '../../core/offline/sync.service';
import { OperationalHealthComponent } from '../../shared/module-kit/operational-health.component';
import { unreadFigure } from '../../shared/module-kit/operational-health';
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
      [summary]="summary()"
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
  // Without health the page's rows have not been read: placeholders, not a verdict on nothing.
  protected readonly score = computed(() => this.health()?.score ?? null);
  protected readonly summary = computed(() => {
    const score = this.score();
    return score === null ? unreadFigure : score >= 80 ? 'Base saudável' : 'Base em revisão';
  });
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
  return count === null || count === undefined
    ? `${unreadFigure} ${many}`
    : `${count} ${count === 1 ? one : many}`;
}
