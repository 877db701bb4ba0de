import { ChangeDetectionStrategy, Component, inject } from '@angular/core';

import { SettingsContext } from '../shared/settings-context';
import { SettingsSwitchComponent } from '../shared/settings-switch.component';
import { ModuleRelease, releaseOptions, releaseTags } from './module-cards';
import { ModulesStore } from './modules.store';

@Component({
  selector: 'app-settings-modules',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [SettingsSwitchComponent],
  template: `
    @let rights = ctx.rights();
    <header class="panel-head">
      <div>
        <p class="panel-eyebrow">04 / MÓDULOS</p>
        <h2>Ative o que a operação precisa.</h2>
        <p>Capacidades disponíveis para esta organização, com herança do padrão global.</p>
      </div>
      <span class="tag">{{ state.visibleModules().length }} DISPONÍVEIS</span>
    </header>
    <div class="grid">
      @for (card of state.visibleModules(); track card.id) {
        <article class="card module">
          <div class="top">
            <span class="glyph" aria-hidden="true">{{ card.icon }}</span>
            <span class="release release-{{ card.release }}">{{ tags[card.release] }}</span>
          </div>
          <h3>{{ card.title }}</h3>
          <p>{{ card.description }}</p>
          <div class="bottom">
            @if (rights.isSuperAdmin) {
              <label class="phase"
                >FASE
                <select (change)="setRelease(card.id, $event)">
                  @for (option of releases; track option.value) {
                    <option [value]="option.value" [selected]="option.value === card.release">
                      {{ option.text }}
                    </option>
                  }
                </select>
              </label>
            }
            <app-settings-switch
              [label]="card.title"
              [checked]="card.active"
              [disabled]="!rights.canManageModules || state.isBusy(card.id)"
              (toggled)="state.toggle(card.id)"
            />
          </div>
        </article>
      }
    </div>
  `,
  styleUrl: '../shared/settings-panel.css',
  styles: `
    .grid {
      display: grid;
      grid-template-columns: repeat(auto-fill, minmax(240px, 1fr));
      gap: 14px;
    }
    .module {
      display: grid;
      gap: 8px;
      align-content: start;
    }
    .top,
    .bottom {
      display: flex;
      justify-content: space-between;
      align-items: center;
      gap: 10px;
    }
    .glyph {
      font-size: 1.5rem;
      color: var(--purple-ink);
    }
    :host-context([data-theme='dark']) .glyph {
      color: var(--gold);
    }
    .release {
      padding: 2px 9px;
      border-radius: 999px;
      font-size: 0.64rem;
      font-weight: 800;
      letter-spacing: 0.08em;
      background: color-mix(in srgb, var(--muted) 16%, transparent);
      color: var(--muted);
    }
    .release-production {
      background: color-mix(in srgb, var(--success) 16%, transparent);
      color: var(--success);
    }
    .release-beta {
      background: color-mix(in srgb, var(--gold) 22%, transparent);
      color: var(--ink);
    }
    .release-development {
      background: color-mix(in srgb, var(--violet-ink) 16%, transparent);
      color: var(--violet-ink);
    }
    h3 {
      margin: 0;
      color: var(--ink);
    }
    p {
      margin: 0;
      color: var(--muted);
      font-size: var(--text-sm);
    }
    .bottom {
      margin-top: 8px;
    }
    .phase {
      display: flex;
      align-items: center;
      gap: 6px;
      font-size: 0.66rem;
      font-weight: 800;
      letter-spacing: 0.08em;
      color: var(--muted);
    }
    .phase select {
      padding: 4px 8px;
      border: 1px solid var(--line);
      border-radius: 8px;
      background: var(--surface);
      color: var(--ink);
      font: inherit;
      letter-spacing: 0;
    }
  `,
})
export class ModulesPanelComponent {
  protected readonly state = inject(ModulesStore);
  protected readonly ctx = inject(SettingsContext);
  protected readonly tags = releaseTags;
  protected readonly releases = releaseOptions;

  protected setRelease(key: string, event: Event): void {
    this.state.setRelease(key, (event.target as HTMLSelectElement).value as ModuleRelease);
  }
}
