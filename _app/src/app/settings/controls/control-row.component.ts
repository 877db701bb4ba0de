import { ChangeDetectionStrategy, Component, inject, input } from '@angular/core';

import { IconComponent } from '../../shared/components/icon/icon.component';
import { SettingsSwitchComponent } from '../shared/settings-switch.component';
import { ControlKey } from '../shared/settings.models';
import { ControlsStore } from './controls.store';

export interface ControlRow {
  key: ControlKey;
  title: string;
  text: string;
  /** An icon name, or a glyph shown as text. */
  icon?: string;
  glyph?: string;
}

@Component({
  selector: 'app-settings-control-row',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [IconComponent, SettingsSwitchComponent],
  template: `
    @let r = row();
    <span class="icon" aria-hidden="true">
      @if (r.icon) {
        <app-icon [name]="r.icon" />
      } @else {
        {{ r.glyph }}
      }
    </span>
    <div class="text">
      <strong>{{ r.title }}</strong>
      <small>{{ r.text }}</small>
    </div>
    <app-settings-switch
      [label]="r.title"
      [checked]="state.controls()[r.key]"
      [disabled]="state.disabled()"
      (toggled)="state.toggle(r.key)"
    />
  `,
  styles: `
    :host {
      display: flex;
      align-items: center;
      gap: 14px;
      padding: 14px 0;
      border-bottom: 1px solid var(--line);
    }
    :host(:last-child) {
      border-bottom: 0;
    }
    .icon {
      display: inline-grid;
      place-items: center;
      flex: none;
      width: 38px;
      height: 38px;
      border-radius: 12px;
      background: color-mix(in srgb, var(--purple) 10%, var(--card));
      color: var(--purple-ink);
      font-size: 1.1rem;
    }
    :host-context([data-theme='dark']) .icon {
      color: var(--gold);
    }
    .text {
      flex: 1;
      display: grid;
      gap: 2px;
    }
    strong {
      color: var(--ink);
    }
    small {
      color: var(--muted);
    }
  `,
})
export class ControlRowComponent {
  readonly row = input.required<ControlRow>();
  protected readonly state = inject(ControlsStore);
}
