import {
  ChangeDetectionStrategy,
  Component,
  computed,
  forwardRef,
  inject,
  input,
  signal,
} from '@angular/core';
import { NG_VALUE_ACCESSOR } from '@angular/forms';

import { I18nService } from '../../core/i18n/i18n.service';
import { IconComponent } from '../../shared/components/icon/icon.component';
import { nextControlId } from './control-ids';
import { FieldControl } from './field-control';
import { FieldFrameComponent } from './field-frame.component';

@Component({
  selector: 'app-password-field',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [FieldFrameComponent, IconComponent],
  providers: [
    {
      provide: NG_VALUE_ACCESSOR,
      useExisting: forwardRef(() => PasswordFieldComponent),
      multi: true,
    },
  ],
  template: `
    <app-field-frame [field]="this">
      <ng-container ngProjectAs="[action]"><ng-content select="[action]" /></ng-container>
      <div class="box has-icon">
        <span class="icon"><app-icon name="lock" /></span>
        <input
          [id]="inputId()"
          [type]="revealed() ? 'text' : 'password'"
          [value]="value()"
          [placeholder]="placeholder()"
          [required]="required()"
          [disabled]="disabled()"
          [attr.minlength]="minLength() ?? null"
          [attr.autocomplete]="autoComplete()"
          [attr.aria-invalid]="error() ? 'true' : null"
          [attr.aria-describedby]="error() ? errorId() : null"
          (input)="report($any($event.target).value)"
          (blur)="onTouched()"
        />
        <button
          type="button"
          class="reveal"
          [attr.aria-pressed]="revealed()"
          [attr.aria-label]="toggleLabel()"
          [title]="toggleLabel()"
          [disabled]="disabled()"
          (click)="revealed.set(!revealed())"
        >
          <app-icon [name]="revealed() ? 'close' : 'eye'" />
        </button>
      </div>
    </app-field-frame>
  `,
  styleUrl: './field.css',
  styles: `
    input {
      padding-right: 44px;
    }
    input::-ms-reveal {
      display: none;
    }
    input::-ms-clear {
      display: none;
    }
    input::-webkit-credentials-auto-fill-button {
      visibility: hidden;
    }
    .reveal {
      position: absolute;
      right: 6px;
      display: inline-flex;
      padding: 8px;
      border: 0;
      border-radius: 6px;
      background: none;
      color: var(--muted);
      cursor: pointer;
    }
    .reveal:hover {
      color: var(--ink);
    }
  `,
})
export class PasswordFieldComponent extends FieldControl {
  private readonly i18n = inject(I18nService);

  readonly label = input('Senha');
  readonly placeholder = input('••••••••');
  readonly autoComplete = input('current-password');
  readonly minLength = input<number | null>();

  readonly revealed = signal(false);
  protected readonly generatedId = nextControlId('pwd');
  protected readonly toggleLabel = computed(() =>
    this.revealed() ? this.i18n.dict().ui.hidePassword : this.i18n.dict().ui.showPassword,
  );

  protected override accept(value: unknown): string {
    return String(value);
  }
}
