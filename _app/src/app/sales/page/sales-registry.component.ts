import { ChangeDetectionStrategy, Component, inject, input, output } from '@angular/core';
import { I18nService } from '../../core/i18n/i18n.service';
import { IconComponent } from '../../shared/components/icon/icon.component';
import { SkeletonComponent } from '../../shared/components/skeleton/skeleton.component';
import { formatCentsBRL, toCents } from '../../shared/format/money';
import { allowedActions, statusClass, statusLabel } from '../sales-rules';
import { describeLines, registryDate, sectionLabel } from '../sales-page.logic';
import { SaleAction, SaleDocument, SalesPagination } from '../sales.models';

/** The registry's buttons: the status changes and the completion (edit and delete are not offered). */
const ACTIONS: Partial<Record<SaleAction, { label: string; icon: string; danger?: boolean }>> = {
  send: { label: 'Enviar', icon: 'send' },
  accept: { label: 'Aceitar', icon: 'check' },
  reject: { label: 'Recusar', icon: 'close', danger: true },
  cancel: { label: 'Cancelar', icon: 'ban', danger: true },
  restore: { label: 'Restaurar', icon: 'rotate-cw' },
  complete: { label: 'Concluir', icon: 'check-circle' },
};

/** The paged table of the section's documents. */
@Component({
  selector: 'app-sales-registry',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [IconComponent, SkeletonComponent],
  templateUrl: './sales-registry.component.html',
})
export class SalesRegistryComponent {
  readonly documents = input.required<readonly SaleDocument[]>();
  readonly section = input.required<string>();
  readonly loading = input(false);
  readonly error = input<string | null>(null);
  readonly pagination = input<SalesPagination | null>(null);
  /** Documents whose write is running: their action buttons are disabled. */
  readonly busy = input<ReadonlySet<SaleDocument['id']>>(new Set());
  readonly rowClicked = output<SaleDocument>();
  readonly actionClicked = output<{ doc: SaleDocument; action: SaleAction }>();
  readonly pageChange = output<number>();

  protected readonly placeholders = [1, 2, 3, 4, 5];
  protected readonly sectionLabel = sectionLabel;
  protected readonly statusLabel = statusLabel;
  protected readonly statusClass = statusClass;
  protected readonly describe = describeLines;
  private readonly locale = inject(I18nService).locale;
  protected readonly when = (value: string) => registryDate(value, this.locale());
  /** A counter sale has no customer: it reads as the final consumer. */
  protected customer = (doc: SaleDocument) =>
    doc.customerName?.trim() || (doc.kind === 'sales' ? 'Consumidor final' : '—');
  protected total = (doc: SaleDocument) => formatCentsBRL(toCents(doc.total));
  protected warned = (doc: SaleDocument) => (doc.lines ?? []).some((l) => l.stockWarning);

  protected actions(doc: SaleDocument) {
    return allowedActions(doc.status).flatMap((action) => {
      const look = ACTIONS[action];
      return look ? [{ action, ...look }] : [];
    });
  }

  protected act(event: Event, doc: SaleDocument, action: SaleAction): void {
    event.stopPropagation();
    this.actionClicked.emit({ doc, action });
  }
}
