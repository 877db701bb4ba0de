import { ChangeDetectionStrategy, Component, inject, input, output } from '@angular/core';

import { AppConfigService } from '../../core/session/app-config.service';
import { MainNavigationComponent } from '../navigation/main-navigation.component';
import { UserMenuComponent } from '../user-menu/user-menu.component';
import { WorkspacePickerComponent } from '../workspaces/workspace-picker.component';

@Component({
  selector: 'app-sidebar',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [MainNavigationComponent, UserMenuComponent, WorkspacePickerComponent],
  template: `
    <aside class="sidebar" [class.collapsed]="collapsed()" aria-label="Navegação principal">
      <div class="brand">
        <img
          src="quorvanta-logo.png"
          alt="Quorvanta"
          aria-label="Quorvanta"
          width="34"
          height="34"
        />
        @if (!collapsed()) {
          <div class="brand-text">
            <strong>{{ config.name() }}</strong>
            <span class="version">v{{ config.version() }}</span>
          </div>
          @if (config.showBadge()) {
            <span class="env">{{ config.badge() }}</span>
          }
        }
      </div>
      <app-workspace-picker [collapsed]="collapsed()" />
      <div class="scroll"><app-main-navigation [collapsed]="collapsed()" /></div>
      <app-user-menu [collapsed]="collapsed()" (logoutRequested)="logoutRequested.emit()" />
    </aside>
  `,
  styles: `
    :host {
      display: block;
      height: 100%;
    }
    .sidebar {
      display: flex;
      flex-direction: column;
      height: 100%;
      background: var(--surface);
      border-right: 1px solid var(--line);
    }
    .brand {
      display: flex;
      align-items: center;
      gap: 10px;
      padding: 18px 16px 12px;
    }
    .collapsed .brand {
      justify-content: center;
      padding: 18px 0 12px;
    }
    /* The logo's square mark alone: its baked-in caption would be a 6 px line of text here. */
    .brand img {
      flex: none;
      width: 59px;
      max-width: none;
      height: 59px;
      margin: -6px -12.5px -19px;
      clip-path: inset(6px 12.5px 19px round 8px);
    }
    .brand-text {
      display: grid;
      line-height: 1.15;
      min-width: 0;
    }
    .brand-text strong,
    .version {
      overflow: hidden;
      text-overflow: ellipsis;
      white-space: nowrap;
    }
    .brand-text strong {
      font: 800 15px var(--font-display);
      letter-spacing: 0.06em;
      color: var(--deep-ink);
    }
    .version {
      font: 500 11px var(--font-mono);
      color: var(--muted);
    }
    .env {
      flex: none;
      margin-left: auto;
      padding: 3px 7px;
      border-radius: 999px;
      background: color-mix(in srgb, var(--gold) 24%, transparent);
      color: #7a4f00;
      font: 700 10px var(--font-mono);
      letter-spacing: 0.08em;
    }
    :host-context([data-theme='dark']) .env {
      color: var(--gold);
    }
    /* The narrower sidebar of mid-size windows keeps the whole name beside its badge. */
    @media (max-width: 980px) {
      .sidebar:not(.collapsed) .brand {
        gap: 8px;
        padding-inline: 12px;
      }
      .brand-text strong {
        font-size: 14px;
        letter-spacing: 0.03em;
      }
    }
    .scroll {
      flex: 1;
      min-height: 0;
      overflow-y: auto;
      overflow-x: hidden;
    }
  `,
})
export class SidebarComponent {
  readonly collapsed = input(false);
  readonly logoutRequested = output<void>();
  protected readonly config = inject(AppConfigService);
}
