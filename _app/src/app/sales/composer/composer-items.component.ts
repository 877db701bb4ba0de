import { ChangeDetectionStrategy, Component, computed, inject, input } from '@angular/core';
import { IconComponent } from '../../shared/components/icon/icon.component';
import { DecimalFieldComponent, MAX_AMOUNT, maxQuantityFor } from '../../shared/forms';
import { toCents, decimalValue } from '../../shared/format/money';
import { ComposerLine, SalesOperation } from './composer.models';
import {
  effectiveUnitPrice,
  exceedsPolicy,
  setDiscountAmount,
  setDiscountPercent,
  setQuantity,
  setUnitPrice,
  stepQuantity,
  unitDiscount,
} from './composer-math';
import { initialsOf } from './composer-operations';
import { ComposerStore } from './composer.store';
import { brl, brlWhole, eventValue, reais } from './composer-view';
import { isManualLine } from '../sales.models';

const POLICY_WARNING = 'Atenção: o desconto informado ultrapassa a margem recomendada do catálogo.';

/** The item search, the quick products and the operation's lines with their discount panel. */
@Component({
  selector: 'app-composer-items',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [IconComponent, DecimalFieldComponent],
  templateUrl: './composer-items.component.html',
  styles: `
    :host {
      display: grid;
      gap: 12px;
    }
    /* The hint and the results float under the box: as they come and go with each key they
       repaint only themselves, not the whole composer moved down and up again. */
    .composer-finder {
      position: relative;
    }
    .composer-finder__results {
      position: absolute;
      top: calc(100% + 4px);
      left: 0;
      right: 0;
      z-index: 5;
      display: grid;
      gap: 8px;
      padding: 8px;
      border-radius: 12px;
      border: 1px solid var(--line);
      background: var(--surface);
      box-shadow: 0 6px 16px rgba(37, 16, 36, 0.14);
    }
    .composer-grow {
      flex: 1;
    }
    .composer-grow input {
      width: 100%;
    }
    .composer-quick {
      display: grid;
      grid-template-columns: repeat(auto-fill, minmax(150px, 1fr));
      gap: 8px;
    }
    .composer-quick__item {
      display: grid;
      gap: 2px;
      justify-items: start;
      padding: 10px;
      border-radius: 12px;
      border: 1px solid var(--line);
      background: var(--card);
      color: var(--ink);
      cursor: pointer;
      font: inherit;
      text-align: left;
      min-width: 0;
      overflow-wrap: anywhere;
    }
    .composer-lines {
      list-style: none;
      margin: 0;
      padding: 0;
      display: grid;
      gap: 8px;
    }
    .composer-line {
      display: grid;
      grid-template-columns: auto minmax(120px, 1fr) auto auto auto auto auto;
      gap: 10px;
      align-items: center;
      padding: 10px;
      border-radius: 12px;
      border: 1px solid var(--line);
    }
    .composer-line small {
      color: var(--muted);
    }
    .composer-line--warn {
      border-color: var(--danger);
    }
    .composer-line__name,
    .composer-line__price {
      display: grid;
    }

    /* A field error takes the row under the three controls, which keep their places. */
    .composer-qty {
      display: inline-grid;
      grid-template-columns: 28px 56px 28px;
      grid-auto-flow: dense;
      align-items: center;
      gap: 4px;
    }

    .composer-qty button {
      width: 28px;
      height: 28px;
      border-radius: 8px;
      border: 1px solid var(--line);
      background: var(--card);
      color: var(--ink);
      cursor: pointer;
    }
  `,
})
export class ComposerItemsComponent {
  readonly op = input.required<SalesOperation>();
  protected readonly store = inject(ComposerStore);
  protected readonly value = eventValue;
  protected readonly maxAmount = MAX_AMOUNT;
  protected readonly initials = initialsOf;
  protected readonly brl = brl;
  protected readonly brlWhole = brlWhole;
  protected readonly reais = reais;
  protected readonly manual = isManualLine;
  protected readonly exceeds = exceedsPolicy;
  protected readonly policyWarning = POLICY_WARNING;
  protected readonly lineTotals = computed(() => this.store.calculate(this.op()).net);

  protected stock = (value: unknown) => decimalValue(value);
  protected effective = (line: ComposerLine) => effectiveUnitPrice(line);
  protected discounted = (line: ComposerLine) => unitDiscount(line) > 0;

  protected discountLabel(line: ComposerLine): string {
    if (line.discountPercent > 0) return `-${line.discountPercent}%`;
    if (line.discountAmount > 0) return `-${brlWhole(toCents(line.discountAmount))}`;
    return 'Desconto';
  }

  protected onSearchKey(event: KeyboardEvent): void {
    if (event.key !== 'Enter') return;
    event.preventDefault();
    void this.store.addFirstResult(this.op().id);
  }

  protected maxQuantity(line: ComposerLine): number {
    return maxQuantityFor(line.unitPrice);
  }
  protected quantity(index: number, input: number | null): void {
    this.store.editLine(this.op().id, index, (l) => setQuantity(l, input));
  }
  protected step(index: number, delta: number): void {
    this.store.editLine(this.op().id, index, (l) => stepQuantity(l, delta));
  }
  protected price(index: number, input: number | null): void {
    this.store.editLine(this.op().id, index, (l) => setUnitPrice(l, input));
  }
  protected percent(index: number, input: number | null): void {
    this.store.editLine(this.op().id, index, (l) => setDiscountPercent(l, input));
  }
  protected amount(index: number, input: number | null): void {
    this.store.editLine(this.op().id, index, (l) => setDiscountAmount(l, input));
  }
  protected togglePanel(index: number): void {
    this.store.activeDiscountIndex.update((open) => (open === index ? null : index));
  }
}
