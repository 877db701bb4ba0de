import {
  ChangeDetectionStrategy,
  Component,
  DestroyRef,
  ElementRef,
  computed,
  inject,
  input,
} from '@angular/core';

export type ButtonVariant = 'primary' | 'secondary' | 'ghost';
export type ButtonSize = 'md' | 'sm';

const VARIANT_CLASS: Record<ButtonVariant, string> = {
  primary: 'submit-button',
  secondary: 'secondary-button',
  ghost: 'field-link',
};

/** The kit's one native button; inert while busy. */
@Component({
  selector: 'app-button',
  changeDetection: ChangeDetectionStrategy.OnPush,
  template: `<button
    [attr.type]="type()"
    [class]="classes()"
    [disabled]="inert()"
    [attr.form]="formId() || null"
    [attr.aria-busy]="busy() ? 'true' : null"
  >
    @if (busy()) {
      {{ loadingText() || 'Aguarde...' }}
    } @else {
      <ng-content />
    }
  </button>`,
  styles: `
    :host {
      display: inline-flex;
    }
    button {
      width: 100%;
    }
  `,
})
export class ButtonComponent {
  readonly type = input<'button' | 'submit' | 'reset'>('button');
  readonly variant = input<ButtonVariant>('primary');
  readonly size = input<ButtonSize>('md');
  readonly busy = input(false);
  readonly loadingText = input<string>('');
  readonly disabled = input(false);
  readonly customClass = input<string>('');
  readonly formId = input<string>('');

  protected readonly inert = computed(() => this.disabled() || this.busy());
  protected readonly classes = computed(() =>
    [
      VARIANT_CLASS[this.variant()] ?? VARIANT_CLASS.primary,
      this.size() === 'sm' ? 'button--sm' : '',
      this.customClass(),
    ]
      .filter(Boolean)
      .join(' '),
  );

  constructor() {
    // A click listener on <app-button> sits on the host; stop clicks here, in
    // the capture phase, so a disabled or busy button never reaches it.
    const host = inject<ElementRef<HTMLElement>>(ElementRef).nativeElement;
    const stop = (event: Event) => {
      if (this.inert()) {
        event.preventDefault();
        event.stopImmediatePropagation();
      }
    };
    host.addEventListener('click', stop, true);
    inject(DestroyRef).onDestroy(() => host.removeEventListener('click', stop, true));
  }
}
