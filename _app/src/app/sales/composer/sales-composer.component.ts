import {
  ChangeDetectionStrategy,
  Component,
  OnInit,
  ViewEncapsulation,
  effect,
  inject,
  input,
  output,
} from '@angular/core';
import { IconComponent } from '../../shared/components/icon/icon.component';
import { DecimalFieldScope } from '../../shared/forms';
import { SaleDocument, SaleKind } from '../sales.models';
import { ComposerModal, SalesOperation, kindLabel } from './composer.models';
import { ComposerCheckoutComponent } from './composer-checkout.component';
import { ComposerDialogsComponent } from './composer-dialogs.component';
import { ComposerItemsComponent } from './composer-items.component';
import { ComposerPartiesComponent } from './composer-parties.component';
import { ComposerTabsComponent } from './composer-tabs.component';
import { ComposerStore } from './composer.store';

/** The multi-tab workbench of sales, quotes and orders. */
@Component({
  selector: 'app-sales-composer',
  changeDetection: ChangeDetectionStrategy.OnPush,
  // The composer's parts share one style sheet, loaded with the sales area.
  encapsulation: ViewEncapsulation.None,
  providers: [ComposerStore, DecimalFieldScope],
  imports: [
    IconComponent,
    ComposerPartiesComponent,
    ComposerItemsComponent,
    ComposerCheckoutComponent,
    ComposerDialogsComponent,
    ComposerTabsComponent,
  ],
  templateUrl: './sales-composer.component.html',
  styleUrl: './sales-composer.component.css',
})
export class SalesComposerComponent implements OnInit {
  readonly documents = input<readonly SaleDocument[]>([]);
  readonly saved = output<void>();

  protected readonly store = inject(ComposerStore);
  protected readonly kindLabel = kindLabel;
  protected readonly kinds: { id: SaleKind; label: string }[] = [
    { id: 'quotes', label: 'Orçamento' },
    { id: 'orders', label: 'Pedido' },
    { id: 'sales', label: 'Venda' },
  ];
  protected readonly strip: {
    id: ComposerModal;
    label: string;
    set: (op: SalesOperation) => boolean;
  }[] = [
    {
      id: 'manualItem',
      label: 'Item manual',
      set: (op) => op.lines.some((l) => l.catalogItemId < 0),
    },
    { id: 'notes', label: 'Observações', set: (op) => op.notes.trim() !== '' },
    { id: 'seller', label: 'Vendedor adicional', set: (op) => op.additionalSeller !== null },
    {
      id: 'shipping',
      label: 'Entrega',
      set: (op) => op.shippingType !== 'none' || op.shipping > 0,
    },
    { id: 'fiscal', label: 'Fiscal', set: (op) => op.fiscalType !== 'none' },
  ];

  constructor() {
    this.store.onSaved = () => this.saved.emit();
    effect(() => this.store.documents.set(this.documents()));
  }

  ngOnInit(): void {
    void this.store.start();
  }

  openOperation(kind: SaleKind = 'sales'): void {
    this.store.openOperation(kind);
  }

  openFromDocument(document: SaleDocument, target?: SaleKind): void {
    this.store.openFromDocument(document, target);
  }
}
