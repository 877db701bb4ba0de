import { ChangeDetectionStrategy, Component, input, output } from '@angular/core';

/** An on/off switch for module cards, control rows and permission cards. */
@Component({
  selector: 'app-settings-switch',
  changeDetection: ChangeDetectionStrategy.OnPush,
  template: `<button
    type="button"
    role="switch"
    class="switch"
    [class.on]="checked()"
    [attr.aria-checked]="checked()"
    [attr.aria-label]="label()"
    [disabled]="disabled()"
    (click)="toggled.emit()"
  >
    <span class="knob" aria-hidden="true"></span>
  </button>`,
  styles: `
    :host {
      display: inline-flex;
      flex: none;
    }
    .switch {
      position: relative;
      width: 44px;
      height: 24px;
      padding: 0;
      border: 1px solid var(--line);
      border-radius: 999px;
      background: color-mix(in srgb, var(--muted) 30%, var(--card));
      cursor: pointer;
      transition: background 0.15s ease;
    }
    .switch.on {
      border-color: var(--purple);
      background: var(--purple);
    }
    :host-context([data-theme='dark']) .switch.on {
      border-color: var(--gold);
      background: var(--gold);
    }
    .switch:focus-visible {
      outline: 2px solid var(--gold);
      outline-offset: 2px;
    }
    .switch:disabled {
      opacity: 0.5;
      cursor: not-allowed;
    }
    .knob {
      position: absolute;
      top: 2px;
      left: 2px;
      width: 18px;
      height: 18px;
      border-radius: 50%;
      background: #fff;
      box-shadow: 0 1px 3px rgba(0, 0, 0, 0.25);
      transition: transform 0.15s ease;
    }
    .switch.on .knob {
      transform: translateX(20px);
    }
  `,
})
export class SettingsSwitchComponent {
  readonly checked = input(false);
  readonly disabled = input(false);
  readonly label = input.required<string>();
  readonly toggled = output<void>();
}
