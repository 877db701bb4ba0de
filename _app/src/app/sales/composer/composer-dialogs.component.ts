import { ChangeDetectionStrategy, Component, inject, input } from '@angular/core';
import { ButtonComponent } from '../../shared/components/button/button.component';
import { DialogActionsComponent } from '../../shared/components/dialog/dialog-actions.component';
import { DialogComponent } from '../../shared/components/dialog/dialog.component';
import {
  DecimalFieldComponent,
  DecimalFieldScope,
  MAX_AMOUNT,
  maxQuantityFor,
} from '../../shared/forms';
import { ComposerModal, SalesOperation } from './composer.models';
import { daysFromToday } from './composer-operations';
import { ComposerStore } from './composer.store';
import { eventValue } from './composer-view';

const MANUAL_PRESETS = [
  {
    label: 'Instalação (R$ 120)',
    name: 'Instalação e setup',
    price: 120,
    kind: 'service',
    unit: 'serv',
  },
  {
    label: 'Mão de obra (R$ 80/h)',
    name: 'Mão de obra técnica',
    price: 80,
    kind: 'service',
    unit: 'hr',
  },
  {
    label: 'Entrega rápida (R$ 25)',
    name: 'Taxa de entrega rápida',
    price: 25,
    kind: 'service',
    unit: 'un',
  },
  {
    label: 'Embalagem especial (R$ 15)',
    name: 'Embalagem para presente',
    price: 15,
    kind: 'product',
    unit: 'un',
  },
] as const;

const NOTE_PRESETS = [
  'Entregar no período da tarde.',
  'Retirar no balcão após as 14h.',
  'Conferir itens na presença do cliente.',
  'Testar equipamento antes de embalar.',
  'Pagamento restante no ato da entrega.',
];

/** The strip's five dialogs: manual item, notes, second seller, delivery and fiscal data. */
@Component({
  selector: 'app-composer-dialogs',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [
    ButtonComponent,
    DialogComponent,
    DialogActionsComponent,
    DecimalFieldComponent,
    DecimalFieldScope,
  ],
  templateUrl: './composer-dialogs.component.html',
})
export class ComposerDialogsComponent {
  readonly op = input.required<SalesOperation>();
  protected readonly store = inject(ComposerStore);
  protected readonly value = eventValue;
  protected readonly maxAmount = MAX_AMOUNT;
  protected readonly manualPresets = MANUAL_PRESETS;
  protected readonly notePresets = NOTE_PRESETS;
  protected readonly deliveryDue = [
    { days: 0, label: 'Hoje' },
    { days: 1, label: 'Amanhã' },
    { days: 3, label: '+3 dias' },
    { days: 7, label: '+7 dias' },
  ];

  protected isOpen(modal: ComposerModal): boolean {
    return this.store.activeModal() === modal;
  }

  protected close(): void {
    this.store.activeModal.set(null);
  }

  protected manual(changes: Partial<ReturnType<ComposerStore['manualItem']>>): void {
    this.store.manualItem.update((m) => ({ ...m, ...changes }));
  }

  protected preset(p: (typeof MANUAL_PRESETS)[number]): void {
    this.manual({ name: p.name, price: p.price, kind: p.kind, unit: p.unit });
  }

  protected onManualKey(event: KeyboardEvent, fields: DecimalFieldScope): void {
    if (event.key !== 'Enter') return;
    event.preventDefault();
    this.addManual(fields);
  }

  protected addManual(fields: DecimalFieldScope): void {
    if (fields.hasErrors()) return;
    this.store.addManualItem(this.op().id);
  }

  protected maxQuantity(price: number | null): number {
    return maxQuantityFor(price ?? 0);
  }

  protected patch(changes: Partial<SalesOperation>): void {
    this.store.patchOperation(this.op().id, changes);
  }

  protected dueIn(days: number | null): void {
    this.patch({ dueDate: days === null ? '' : daysFromToday(days, new Date()) });
  }

  protected copyCustomerDocument(): void {
    const document = this.op().customer?.document;
    if (!document) {
      this.store.toast.warning('O cliente selecionado não possui CPF/CNPJ cadastrado.');
      return;
    }
    this.patch({ fiscalTaxId: document });
    this.store.toast.info('Documento do cliente copiado para a emissão fiscal.');
  }
}
