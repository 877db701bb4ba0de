import { ChangeDetectionStrategy, Component, inject } from '@angular/core';
import { IconComponent } from '../../shared/components/icon/icon.component';
import { SalesOperation, kindLabel } from './composer.models';
import { ComposerStore } from './composer.store';
import { brlWhole } from './composer-view';

/** The bar of open operations, one tab each, with "Nova operação". */
@Component({
  selector: 'app-composer-tabs',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [IconComponent],
  template: `
    <div class="composer-tabs" role="tablist" aria-label="Operações">
      @for (op of store.operations(); track op.id) {
        @let active = op.id === store.activeId();
        <div
          class="composer-tab"
          role="tab"
          tabindex="0"
          [class.composer-tab--active]="active"
          [attr.aria-selected]="active"
          (click)="store.selectOperation(op.id)"
          (keydown)="onTabKey($event, op.id)"
        >
          <span class="composer-tab__title">{{ kindLabel(op.kind) }} {{ op.number }}</span>
          <small>{{ op.customer?.name || 'Sem cliente' }} · {{ lineCount(op) }}</small>
          <strong>{{ tabTotal(op) }}</strong>
          <button
            type="button"
            class="composer-tab__close"
            aria-label="Fechar operação"
            title="Fechar operação"
            (click)="closeTab($event, op.id)"
          >
            <app-icon name="close" />
          </button>
        </div>
      }
      <button
        type="button"
        class="composer-tab composer-tab--new"
        (click)="store.openOperation('sales')"
      >
        <app-icon name="plus" /> Nova operação
      </button>
    </div>
  `,
  styles: `
    :host {
      display: block;
      min-width: 0;
    }
    .composer-tabs {
      display: flex;
      gap: 8px;
      overflow-x: auto;
      padding-bottom: 4px;
    }
    .composer-tab {
      position: relative;
      display: grid;
      gap: 2px;
      min-width: 170px;
      padding: 10px 34px 10px 12px;
      border-radius: 14px;
      border: 1px solid var(--line);
      background: var(--paper);
      color: var(--ink);
      cursor: pointer;
      text-align: left;
      font: inherit;
    }
    .composer-tab small,
    .composer-party small,
    .composer-suggestions small {
      color: var(--muted);
    }
    .composer-tab--active {
      border-color: var(--purple);
      box-shadow: inset 0 -3px 0 var(--purple);
    }
    .composer-tab__title {
      font-weight: 700;
      font-size: var(--text-sm);
    }
    .composer-tab__close {
      position: absolute;
      top: 8px;
      right: 8px;
      border: 0;
      background: none;
      color: var(--muted);
      cursor: pointer;
      padding: 2px;
    }
    .composer-tab--new {
      display: inline-flex;
      align-items: center;
      gap: 6px;
      padding-right: 12px;
      min-width: auto;
      font-weight: 700;
    }
  `,
})
export class ComposerTabsComponent {
  protected readonly store = inject(ComposerStore);
  protected readonly kindLabel = kindLabel;

  protected tabTotal(op: SalesOperation): string {
    return brlWhole(this.store.calculate(op).total);
  }

  protected lineCount(op: SalesOperation): string {
    return `${op.lines.length} ${op.lines.length === 1 ? 'item' : 'itens'}`;
  }

  protected onTabKey(event: KeyboardEvent, id: string): void {
    if (event.key !== 'Enter' && event.key !== ' ') return;
    event.preventDefault();
    this.store.selectOperation(id);
  }

  protected closeTab(event: Event, id: string): void {
    event.stopPropagation();
    this.store.closeOperation(id);
  }
}
