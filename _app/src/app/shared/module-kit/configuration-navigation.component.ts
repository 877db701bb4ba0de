import { ChangeDetectionStrategy, Component, computed, inject, input, output } from '@angular/core';
import { I18nService } from '../../core/i18n/i18n.service';
import { SettingsGroup, SettingsSection } from '../../core/routing/settings-sections';
import { IconComponent } from '../components/icon/icon.component';
import { navigationBlocks } from './configuration-navigation';

/** The numbered section list of the organization and platform settings screens. */
@Component({
  selector: 'app-configuration-navigation',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [IconComponent],
  template: `
    <aside class="config-nav">
      <ng-content select="[config-context]" />
      <!-- Narrow windows: one select above the panel instead of a screen of rows. -->
      <label class="config-nav__compact">
        <span>{{ texts().section }}</span>
        <select name="config_section" (change)="itemChange.emit($any($event.target).value)">
          @for (block of blocks(); track block.group?.id ?? '') {
            <optgroup [attr.label]="block.group?.label ?? texts().sections">
              @for (entry of block.sections; track entry.section.id) {
                <option [value]="entry.section.id" [selected]="entry.section.id === activeItem()">
                  {{ entry.number }} · {{ entry.section.title }}
                </option>
              }
            </optgroup>
          }
        </select>
      </label>
      <nav class="config-nav__list" aria-label="Seções de configuração">
        @for (block of blocks(); track block.group?.id ?? '') {
          <div
            class="config-nav__group"
            role="group"
            [attr.aria-label]="block.group?.label ?? null"
          >
            @if (block.group) {
              <p class="config-nav__group-label">{{ block.group.label }}</p>
            }
            @for (entry of block.sections; track entry.section.id) {
              @let active = entry.section.id === activeItem();
              <button
                type="button"
                class="config-nav__item"
                [class.active]="active"
                [attr.aria-current]="active ? 'page' : null"
                (click)="itemChange.emit(entry.section.id)"
              >
                <span class="config-nav__icon"><app-icon [name]="entry.section.icon" /></span>
                <span class="config-nav__text">
                  <strong>{{ entry.section.title }}</strong>
                  <small>{{ entry.section.description }}</small>
                </span>
                <span class="config-nav__number">{{ entry.number }}</span>
              </button>
            }
          </div>
        }
      </nav>
      <div class="config-nav__note"><ng-content select="[config-note]" /></div>
    </aside>
  `,
  styles: `
    .config-nav {
      display: grid;
      gap: 14px;
      align-content: start;
    }
    .config-nav__list {
      display: grid;
      gap: 14px;
    }
    .config-nav__group {
      display: grid;
      gap: 4px;
    }
    .config-nav__group-label {
      margin: 0 0 4px;
      font-size: var(--text-xs);
      font-weight: 800;
      letter-spacing: 0.08em;
      text-transform: uppercase;
      color: var(--muted);
    }
    .config-nav__item {
      display: grid;
      grid-template-columns: auto 1fr auto;
      align-items: center;
      gap: 10px;
      width: 100%;
      padding: 10px 12px;
      border: 1px solid transparent;
      border-radius: 12px;
      background: transparent;
      color: var(--ink);
      font: inherit;
      text-align: left;
      cursor: pointer;
    }
    .config-nav__item:hover {
      background: var(--paper);
    }
    .config-nav__item.active {
      background: var(--card);
      border-color: var(--line);
      box-shadow: 0 6px 18px rgba(37, 16, 36, 0.08);
    }
    .config-nav__icon {
      display: grid;
      place-items: center;
      width: 32px;
      height: 32px;
      border-radius: 10px;
      background: var(--paper);
      color: var(--purple-ink);
      font-size: 18px;
    }
    .config-nav__item.active .config-nav__icon {
      background: var(--purple);
      color: #fff;
    }
    .config-nav__text {
      display: grid;
      min-width: 0;
    }
    .config-nav__text strong {
      font-size: var(--text-sm);
    }
    .config-nav__text small {
      color: var(--muted);
      font-size: var(--text-xs);
      overflow: hidden;
      text-overflow: ellipsis;
      white-space: nowrap;
    }
    .config-nav__number {
      font-family: var(--font-mono);
      font-size: var(--text-xs);
      color: var(--muted);
    }
    .config-nav__compact {
      display: none;
      gap: 4px;
      font-size: var(--text-xs);
      font-weight: 800;
      letter-spacing: 0.08em;
      text-transform: uppercase;
      color: var(--muted);
    }
    .config-nav__compact select {
      width: 100%;
      text-transform: none;
      letter-spacing: normal;
      font-weight: 600;
    }
    /* The screens stack their navigation above the panel below this width. */
    @media (max-width: 980px) {
      .config-nav__compact {
        display: grid;
      }
      .config-nav__list,
      .config-nav__note {
        display: none;
      }
    }
  `,
})
export class ConfigurationNavigationComponent {
  readonly items = input<readonly SettingsSection[]>([]);
  readonly groups = input<readonly SettingsGroup[]>([]);
  readonly activeItem = input.required<string>();
  readonly itemChange = output<string>();

  protected readonly blocks = computed(() => navigationBlocks(this.items(), this.groups()));
  private readonly i18n = inject(I18nService);
  protected readonly texts = computed(() => this.i18n.app().configurationNavigation);
}
