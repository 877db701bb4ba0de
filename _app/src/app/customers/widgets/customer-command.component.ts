import { DOCUMENT } from '@angular/common';
import {
  ChangeDetectionStrategy,
  Component,
  DestroyRef,
  ElementRef,
  computed,
  effect,
  inject,
  input,
  output,
  signal,
  untracked,
  viewChild,
} from '@angular/core';
import { IconComponent } from '../../shared/components/icon/icon.component';
import { OverlayFocus } from '../../shared/utils/overlay-focus';
import {
  CustomerCommandAction,
  CustomerCommandId,
  customerCommandActions,
  filterCommands,
  moveSelection,
} from './customer-command';

/** The customers' quick-action palette. */
@Component({
  selector: 'app-customer-command',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [IconComponent],
  template: `
    @if (open()) {
      <div class="command-backdrop" role="presentation" (click)="onBackdrop($event)">
        <div
          #panel
          class="command-panel"
          role="dialog"
          aria-modal="true"
          aria-label="Ações rápidas de clientes"
        >
          <div class="command-search">
            <app-icon name="search" />
            <input
              #input
              type="search"
              role="combobox"
              aria-expanded="true"
              aria-controls="customer-command-list"
              aria-label="Buscar clientes, documentos e cidades"
              placeholder="Busque clientes, documentos, cidades…"
              [attr.aria-activedescendant]="
                entries().length ? 'customer-command-option-' + selected() : null
              "
              [value]="query()"
              (input)="onInput($event)"
              (keydown)="onKey($event)"
            />
            <kbd>ESC</kbd>
          </div>
          <p class="command-group">AÇÕES RÁPIDAS</p>
          <ul id="customer-command-list" role="listbox" aria-label="Ações rápidas">
            @for (action of entries(); track action.id; let i = $index) {
              <li
                role="option"
                tabindex="-1"
                [id]="'customer-command-option-' + i"
                [attr.aria-selected]="i === selected()"
                [class.selected]="i === selected()"
                (mouseenter)="selected.set(i)"
                (click)="choose(action)"
                (keydown.enter)="choose(action)"
              >
                <span class="command-icon"><app-icon [name]="action.icon" /></span>
                <span class="command-text"
                  ><strong>{{ action.title }}</strong
                  ><small>{{ action.subtitle }}</small></span
                >
                <kbd>{{ action.shortcut }}</kbd>
              </li>
            } @empty {
              <li class="command-empty" role="presentation">Nenhuma ação corresponde à busca.</li>
            }
          </ul>
          <footer class="command-footer">
            <span><kbd>↑↓</kbd> navegar</span><span><kbd>↵</kbd> abrir</span>
          </footer>
        </div>
      </div>
    }
  `,
  styles: `
    .command-backdrop {
      position: fixed;
      inset: 0;
      z-index: 950;
      display: grid;
      place-items: start center;
      padding-top: 12vh;
      background: rgba(37, 16, 36, 0.42);
    }
    .command-panel {
      width: min(620px, calc(100% - 32px));
      border-radius: 18px;
      background: var(--card);
      color: var(--ink);
      box-shadow: 0 30px 80px rgba(37, 16, 36, 0.35);
      overflow: hidden;
    }
    .command-search {
      display: flex;
      align-items: center;
      gap: 10px;
      padding: 14px 16px;
      border-bottom: 1px solid var(--line);
    }
    .command-search input {
      flex: 1;
      border: 0;
      background: transparent;
      color: var(--ink);
      font: inherit;
      font-size: var(--text-base);
      outline: none;
    }
    kbd {
      padding: 2px 6px;
      border: 1px solid var(--line);
      border-radius: 6px;
      font-family: var(--font-mono);
      font-size: 0.7rem;
      color: var(--muted);
    }
    .command-group {
      margin: 12px 16px 4px;
      color: var(--muted);
      font-size: var(--text-xs);
      font-weight: 800;
      letter-spacing: 0.08em;
    }
    ul {
      margin: 0;
      padding: 4px 8px 8px;
      list-style: none;
    }
    li {
      display: flex;
      align-items: center;
      gap: 12px;
      padding: 10px;
      border-radius: 12px;
      cursor: pointer;
    }
    li.selected {
      background: color-mix(in srgb, var(--purple) 10%, transparent);
    }
    .command-icon {
      display: grid;
      place-items: center;
      width: 32px;
      height: 32px;
      border-radius: 10px;
      background: var(--paper);
    }
    .command-text {
      flex: 1;
      display: grid;
    }
    .command-text small {
      color: var(--muted);
      font-size: var(--text-xs);
      letter-spacing: 0.05em;
    }
    .command-empty {
      color: var(--muted);
      cursor: default;
    }
    .command-footer {
      display: flex;
      gap: 16px;
      padding: 10px 16px;
      border-top: 1px solid var(--line);
      color: var(--muted);
      font-size: var(--text-xs);
    }
  `,
})
export class CustomerCommandComponent {
  readonly open = input(false);
  readonly closed = output<void>();
  readonly actionSelected = output<CustomerCommandId>();

  protected readonly query = signal('');
  protected readonly selected = signal(0);
  protected readonly entries = computed(() => filterCommands(customerCommandActions, this.query()));

  private readonly panel = viewChild<ElementRef<HTMLElement>>('panel');
  private readonly input = viewChild<ElementRef<HTMLInputElement>>('input');
  private readonly overlay = new OverlayFocus(inject(DOCUMENT), {
    container: () => this.panel()?.nativeElement ?? null,
    onEscape: () => this.close(),
    escapeTarget: 'document',
  });

  constructor() {
    effect(() => {
      if (!this.open()) {
        untracked(() => this.overlay.close(false));
        return;
      }
      untracked(() => {
        this.overlay.open();
        queueMicrotask(() => {
          this.query.set('');
          this.selected.set(0);
          this.input()?.nativeElement.focus();
        });
      });
    });
    inject(DestroyRef).onDestroy(() => this.overlay.close(false));
  }

  protected onInput(event: Event): void {
    this.query.set((event.target as HTMLInputElement).value);
    this.selected.set(0);
  }

  protected onKey(event: KeyboardEvent): void {
    const count = this.entries().length;
    if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
      event.preventDefault();
      this.selected.set(moveSelection(this.selected(), count, event.key === 'ArrowDown' ? 1 : -1));
    } else if (event.key === 'Enter') {
      event.preventDefault();
      const action = this.entries()[this.selected()];
      if (action) this.choose(action);
    }
  }

  protected choose(action: CustomerCommandAction): void {
    this.query.set('');
    this.overlay.close();
    this.actionSelected.emit(action.id);
  }

  protected onBackdrop(event: MouseEvent): void {
    if (event.target === event.currentTarget) this.close();
  }

  private close(): void {
    this.overlay.close();
    this.closed.emit();
  }
}
