import { ChangeDetectionStrategy, Component, computed, inject, input } from '@angular/core';
import { toSignal } from '@angular/core/rxjs-interop';
import { ActivatedRoute, RouterLink } from '@angular/router';
import { of } from 'rxjs';
import { ModuleTab, badgeText, tabLink } from './module-tabs';

/** The row of numbered tabs under a module's banner. */
@Component({
  selector: 'app-module-tabs',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [RouterLink],
  template: `
    <nav class="module-tabs" [attr.aria-label]="ariaLabel()">
      @for (tab of tabs(); track tab.id) {
        @let active = tab.id === activeId();
        <a
          class="module-tab"
          [routerLink]="linkOf(tab)"
          [class.active]="active"
          [attr.aria-current]="active ? 'page' : null"
        >
          <span class="module-tab__index">{{ tab.index }}</span>
          <span class="module-tab__label">{{ tab.label }}</span>
          @if (badge(); as fn) {
            @let pill = pillOf(fn, tab.id);
            @if (pill !== null) {
              <span class="module-tab__badge">{{ pill }}</span>
            }
          }
        </a>
      }
    </nav>
  `,
  styles: `
    .module-tabs {
      display: flex;
      gap: 6px;
      overflow-x: auto;
      scrollbar-width: none;
      border-bottom: 1px solid var(--line);
      margin-bottom: 18px;
    }
    .module-tabs::-webkit-scrollbar {
      display: none;
    }
    .module-tab {
      display: inline-flex;
      align-items: center;
      gap: 8px;
      flex: none;
      padding: 12px 14px;
      color: var(--ink-soft);
      text-decoration: none;
      font-weight: 600;
      font-size: var(--text-sm);
      border-bottom: 2px solid transparent;
      margin-bottom: -1px;
      white-space: nowrap;
    }
    .module-tab:hover {
      color: var(--ink);
    }
    .module-tab.active {
      color: var(--purple-ink);
      border-bottom-color: var(--purple-ink);
    }
    .module-tab__index {
      font-family: var(--font-mono);
      font-size: var(--text-xs);
      color: var(--muted);
    }
    .module-tab__badge {
      min-width: 20px;
      padding: 1px 7px;
      border-radius: 999px;
      background: var(--paper);
      border: 1px solid var(--line);
      font-size: var(--text-xs);
      text-align: center;
    }
    .module-tab.active .module-tab__badge {
      background: var(--purple);
      border-color: var(--purple);
      color: #fff;
    }
  `,
})
export class ModuleTabsComponent {
  readonly tabs = input<readonly ModuleTab[]>([]);
  readonly activeId = input<string>('');
  readonly ariaLabel = input('Áreas do módulo');
  readonly badge = input<((tabId: string) => unknown) | undefined>(undefined);

  // Tab paths are relative to the module's page, which may be showing a tab already.
  private readonly url = toSignal(inject(ActivatedRoute, { optional: true })?.url ?? of([]), {
    initialValue: [],
  });
  private readonly currentPath = computed(() => this.url().at(-1)?.path ?? null);

  protected linkOf(tab: ModuleTab): string[] {
    return tabLink(this.tabs(), this.currentPath(), tab.path);
  }

  protected pillOf(fn: (tabId: string) => unknown, id: string): string | null {
    return badgeText(fn(id));
  }
}
