import {
  ChangeDetectionStrategy,
  Component,
  ElementRef,
  afterRenderEffect,
  computed,
  inject,
  input,
  output,
  viewChild,
} from '@angular/core';
import { ConsoleStore } from './console.store';
import { RowMenuEntry, menuKeyTarget } from './row-menu';

/** A row's "Mais ações" button and its menu; one menu of the console is open at a time. */
@Component({
  selector: 'app-row-menu',
  changeDetection: ChangeDetectionStrategy.OnPush,
  template: `
    <div class="user-menu">
      <button
        #trigger
        type="button"
        class="user-menu__trigger"
        title="Mais ações"
        aria-haspopup="menu"
        [attr.aria-label]="label()"
        [attr.aria-expanded]="open()"
        (click)="state.toggleMenu(menuId(), trigger, $event)"
      >
        <span aria-hidden="true">⋯</span>
      </button>
      @if (open()) {
        @let position = state.menuPosition();
        <div
          #panel
          class="user-menu__panel"
          role="menu"
          tabindex="-1"
          [attr.aria-label]="label()"
          (keydown)="onKey($event, trigger)"
          [class.user-menu__panel--compact]="position?.compact"
          [style.top.px]="position?.compact ? null : position?.top"
          [style.left.px]="position?.compact ? null : position?.left"
        >
          @for (entry of entries(); track $index) {
            @if (entry.kind === 'divider') {
              <hr role="separator" />
            } @else {
              <button
                type="button"
                role="menuitem"
                tabindex="-1"
                [class.danger]="entry.danger"
                [disabled]="entry.disabled"
                (click)="pick(entry.id)"
              >
                {{ entry.label }}
              </button>
            }
          }
        </div>
      }
    </div>
  `,
  styles: `
    .user-menu {
      display: inline-block;
    }
    .user-menu__trigger {
      width: 34px;
      height: 34px;
      border: 1px solid var(--line);
      border-radius: 10px;
      background: var(--card);
      color: var(--ink);
      font-size: 1.1rem;
      line-height: 1;
      cursor: pointer;
    }
    .user-menu__trigger[aria-expanded='true'],
    .user-menu__trigger:hover {
      border-color: var(--purple);
      color: var(--purple-ink);
    }
    .user-menu__panel {
      position: fixed;
      z-index: 60;
      display: grid;
      width: 198px;
      padding: 6px;
      border: 1px solid var(--line);
      border-radius: 12px;
      background: var(--card);
      box-shadow: 0 18px 40px rgba(20, 10, 25, 0.18);
      text-align: left;
    }
    .user-menu__panel--compact {
      left: 16px;
      right: 16px;
      bottom: 16px;
      width: auto;
    }
    .user-menu__panel button {
      padding: 9px 10px;
      border: 0;
      border-radius: 8px;
      background: none;
      color: var(--ink);
      font: inherit;
      font-size: var(--text-sm);
      text-align: left;
      cursor: pointer;
    }
    .user-menu__panel button:hover:not(:disabled) {
      background: var(--paper);
    }
    .user-menu__panel button:disabled {
      opacity: 0.45;
      cursor: not-allowed;
    }
    .user-menu__panel button.danger {
      color: var(--danger);
    }
    hr {
      width: 100%;
      margin: 4px 0;
      border: 0;
      border-top: 1px solid var(--line);
    }
  `,
})
export class RowMenuComponent {
  protected readonly state = inject(ConsoleStore);
  readonly menuId = input.required<string>();
  readonly label = input.required<string>();
  readonly entries = input.required<readonly RowMenuEntry[]>();
  readonly choose = output<string>();

  protected readonly open = computed(() => this.state.openMenuId() === this.menuId());
  private readonly panel = viewChild<ElementRef<HTMLElement>>('panel');

  constructor() {
    // An opened menu takes the focus on its first item, as menus do.
    afterRenderEffect(() => {
      const panel = this.panel()?.nativeElement;
      if (panel && !panel.contains(panel.ownerDocument.activeElement))
        this.items(panel)[0]?.focus({ preventScroll: true });
    });
  }

  protected onKey(event: KeyboardEvent, trigger: HTMLElement): void {
    if (event.key === 'Escape' || event.key === 'Tab') {
      if (event.key === 'Escape') event.preventDefault();
      this.state.closeMenu();
      trigger.focus();
      return;
    }
    const items = this.items(event.currentTarget as HTMLElement);
    const current = items.indexOf(event.target as HTMLButtonElement);
    const target = menuKeyTarget(event.key, current, items.length);
    if (target === null) return;
    event.preventDefault();
    items[target].focus({ preventScroll: true });
  }

  private items(panel: HTMLElement): HTMLButtonElement[] {
    return [...panel.querySelectorAll<HTMLButtonElement>('[role="menuitem"]:not(:disabled)')];
  }

  protected pick(id: string): void {
    this.state.closeMenu();
    this.choose.emit(id);
  }
}
