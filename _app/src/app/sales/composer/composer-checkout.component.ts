import { ChangeDetectionStrategy, Component, computed, inject, input } from '@angular/core';
import { toCents } from '../../shared/format/money';
import { DecimalFieldComponent, MAX_AMOUNT } from '../../shared/forms';
import {
  ComposerDrawer,
  PAYMENT_METHODS,
  SalesOperation,
  fiscalLabel,
  kindLabel,
  paymentLabel,
  shippingLabel,
} from './composer.models';
import { coverageText, paidAmount, remainingAmount } from './composer-math';
import { formatDate } from '../../shared/format';
import { daysFromToday } from './composer-operations';
import { ComposerStore } from './composer.store';
import { brl, eventValue, reais } from './composer-view';

/** "RESUMO DA OPERAÇÃO": drawers, payment, totals and the two save buttons. */
@Component({
  selector: 'app-composer-checkout',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [DecimalFieldComponent],
  templateUrl: './composer-checkout.component.html',
  styles: `
    :host {
      display: grid;
      gap: 12px;
      align-content: start;
    }
    .composer-payment,
    .composer-payments {
      display: grid;
      gap: 8px;
    }
    .composer-payments {
      list-style: none;
      margin: 0;
      padding: 0;
    }
    .composer-payments li {
      display: flex;
      flex-wrap: wrap;
      gap: 6px;
      align-items: center;
    }

    .composer-total-line,
    .composer-grand-total {
      display: flex;
      justify-content: space-between;
      gap: 8px;
      margin: 0;
    }
    .composer-grand-total {
      font-size: var(--text-xl);
      font-family: var(--font-display);
    }
  `,
})
export class ComposerCheckoutComponent {
  readonly op = input.required<SalesOperation>();
  protected readonly store = inject(ComposerStore);
  protected readonly value = eventValue;
  protected readonly maxAmount = MAX_AMOUNT;
  protected readonly brl = brl;
  protected readonly reais = reais;
  protected readonly methods = PAYMENT_METHODS;
  protected readonly methodLabel = paymentLabel;
  protected readonly fiscalLabel = fiscalLabel;
  protected readonly shippingLabel = shippingLabel;
  /** Read from the date text as a calendar day, never through UTC. */
  protected readonly dueText = (value: string) => formatDate(value);
  protected readonly totals = computed(() => this.store.calculate(this.op()));
  protected readonly paid = computed(() => paidAmount(this.op().payments));
  protected readonly remaining = computed(() => remainingAmount(this.op()));
  protected readonly coverage = computed(() => coverageText(this.remaining()));
  protected readonly confirmLabel = computed(() =>
    this.store.online()
      ? `Finalizar ${kindLabel(this.op().kind).toLowerCase()}`
      : 'Salvar rascunho',
  );
  protected readonly change = computed(() => {
    const received = toCents(this.op().cashReceived);
    const total = this.totals().total;
    return received > 0 && received >= total ? received - total : null;
  });
  protected readonly drawers: { id: ComposerDrawer; label: string }[] = [
    { id: 'discount', label: 'Desconto' },
    { id: 'shipping', label: 'Frete' },
    { id: 'fiscal', label: 'Fiscal' },
    { id: 'notes', label: 'Observações' },
  ];
  protected readonly shippingTypes = [
    { id: 'none', label: 'Sem frete / Retirada' },
    { id: 'delivery', label: 'Entrega própria / Motoboy' },
    { id: 'cif', label: 'CIF (Por conta do emitente)' },
    { id: 'fob', label: 'FOB (Por conta do destinatário)' },
  ];
  protected readonly fiscalTypes = [
    { id: 'none', label: 'Sem nota' },
    { id: 'nfce', label: 'NFC-e (Consumidor)' },
    { id: 'nfe', label: 'NF-e (Padrão)' },
  ];
  protected readonly dueDays = [
    { days: 0, label: 'Hoje' },
    { days: 7, label: '+7 dias' },
    { days: 15, label: '+15 dias' },
    { days: 30, label: '+30 dias' },
  ];

  protected toggleDrawer(id: ComposerDrawer): void {
    this.store.activeDrawer.update((open) => (open === id ? null : id));
  }

  protected dueIn(days: number): void {
    this.store.patchOperation(this.op().id, { dueDate: daysFromToday(days, new Date()) });
  }

  protected patch(changes: Partial<SalesOperation>): void {
    this.store.patchOperation(this.op().id, changes);
  }

  protected cash(input: number | null): void {
    this.patch({ cashReceived: Math.max(0, toCents(input)) / 100 });
  }

  protected reaisOf(input: number | null): number {
    return Math.max(0, toCents(input)) / 100;
  }

  protected entryChange(amount: number, received: number | undefined): number | null {
    const r = toCents(received);
    const a = toCents(amount);
    return r > a ? r - a : null;
  }
}
