import {
  ChangeDetectionStrategy,
  Component,
  DestroyRef,
  computed,
  effect,
  inject,
  input,
  linkedSignal,
  output,
  type OnInit,
} from '@angular/core';

import { I18nService } from '../../core/i18n/i18n.service';
import { DecimalFieldScope } from './decimal-field-scope';
import { decimalText, rangeProblem, readDecimal, type DecimalLocale } from './decimal';
import { decimalFieldError } from './decimal-field-error';

let nextId = 0;

/**
 * The one field for money, percentages and quantities: a text box read in the user's locale that
 * keeps what was typed. A value it cannot read, or one outside its range, shows an error under the
 * box (its description, never part of its name) and is not handed on.
 */
@Component({
  selector: 'app-decimal-field',
  changeDetection: ChangeDetectionStrategy.OnPush,
  template: `<input
      type="text"
      [attr.inputmode]="decimals() === 0 ? 'numeric' : 'decimal'"
      autocomplete="off"
      [attr.id]="inputId() || null"
      [attr.name]="name() || null"
      [attr.aria-label]="label() || null"
      [attr.aria-invalid]="error() ? 'true' : null"
      [attr.aria-describedby]="error() ? errorId : null"
      [attr.placeholder]="placeholder() || null"
      [style.width]="width() || null"
      [required]="required()"
      [disabled]="disabled()"
      [value]="text()"
      (input)="typed($any($event.target).value)"
      (change)="committed()"
      (blur)="left()"
    />
    @if (error(); as message) {
      <!-- Hidden from the name of a label around the box; the box reads it as its description. -->
      <small class="decimal-field__error" aria-hidden="true" [id]="errorId">{{ message }}</small>
    }`,
  styles: `
    :host {
      display: contents;
    }
    .decimal-field__error {
      grid-column: 1 / -1;
      flex-basis: 100%;
      color: var(--danger, #b42318);
      font-size: 0.78rem;
      font-weight: 500;
      line-height: 1.3;
    }
  `,
})
export class DecimalFieldComponent implements OnInit {
  private readonly i18n = inject(I18nService);
  private readonly scope = inject(DecimalFieldScope, { optional: true });

  /** The model's value; null (or undefined) for an empty optional field. */
  readonly value = input<number | null, number | null | undefined>(null, {
    transform: (v) => v ?? null,
  });
  readonly decimals = input(2);
  readonly min = input<number | undefined>(undefined);
  readonly max = input<number | undefined>(undefined);
  readonly positive = input(false);
  /** An empty box hands on null; otherwise it counts as 0. */
  readonly optional = input(false);
  /** Hand the value on when the box is left rather than at each key. */
  readonly onCommit = input(false);
  /** Put the model's value back when the box is left with an error (the error stays shown). */
  readonly restore = input(false);
  readonly label = input('');
  readonly name = input('');
  readonly inputId = input('');
  readonly placeholder = input('');
  readonly required = input(false);
  readonly disabled = input(false);
  /** A fixed width for a box inside a row of controls ("56px"); otherwise it fills its cell. */
  readonly width = input('');

  readonly valueChange = output<number | null>();

  protected readonly errorId = `decimal-field-error-${++nextId}`;
  private readonly locale = computed(() => this.i18n.locale() as DecimalLocale);

  /**
   * Values handed on whose echo has not come back yet. A value arriving that is one of them is
   * the model following the box, not a change from elsewhere, so what was typed stays.
   */
  private handedOn: (number | null)[] = [];

  /** What the box shows: what was typed, rewritten only when the model changes from elsewhere. */
  protected readonly text = linkedSignal<{ value: number | null; locale: DecimalLocale }, string>({
    source: () => ({ value: this.value(), locale: this.locale() }),
    computation: (source, previous) => {
      if (previous && previous.source.locale === source.locale) {
        const echo = this.handedOn.findIndex((v) => this.isEcho(v, source.value));
        if (echo >= 0) {
          this.handedOn = this.handedOn.slice(echo + 1);
          return previous.value;
        }
      }
      this.handedOn = [];
      return decimalText(source.value, source.locale, this.decimals());
    },
  });
  /** An error that stays after `restore` put the model's value back. */
  private readonly restoredError = linkedSignal<number | null, string>({
    source: this.value,
    computation: () => '',
  });

  readonly error = computed(() => {
    if (this.disabled()) return '';
    return this.problemOf(this.text()) || this.restoredError();
  });

  constructor() {
    effect(() => this.scope?.report(this, this.error() !== ''));
    inject(DestroyRef).onDestroy(() => {
      // A tab switched away must not let the save send the last value that did read.
      if (this.keyed() && this.problemOf(this.text())) {
        this.scope?.keep(this.keyed(), this.text(), this.value());
      }
      this.scope?.report(this, false);
    });
  }

  ngOnInit(): void {
    const kept = this.keyed() ? this.scope?.take(this.keyed(), this.value()) : undefined;
    if (kept !== undefined) this.text.set(kept);
  }

  /** The name a box is known by across its own comings and goings; none for a box that restores. */
  private keyed(): string {
    return this.restore() || this.disabled() ? '' : this.name() || this.inputId();
  }

  protected typed(text: string): void {
    this.text.set(text);
    this.restoredError.set('');
    if (!this.onCommit()) this.handOn(text);
  }

  protected committed(): void {
    if (this.onCommit()) this.handOn(this.text());
  }

  protected left(): void {
    const problem = this.problemOf(this.text());
    if (!problem || !this.restore()) return;
    this.handedOn = [];
    this.text.set(decimalText(this.value(), this.locale(), this.decimals()));
    this.restoredError.set(problem);
  }

  private handOn(text: string): void {
    const parsed = this.parse(text);
    if (parsed === undefined || this.problemOf(text)) return;
    this.handedOn.push(parsed);
    this.valueChange.emit(parsed);
  }

  /** The number the text stands for; undefined when it stands for none. */
  private parse(text: string): number | null | undefined {
    const reading = readDecimal(text, this.locale(), this.decimals());
    if (reading.kind === 'empty') return this.optional() ? null : 0;
    return reading.kind === 'number' ? reading.value : undefined;
  }

  private problemOf(text: string): string {
    const reading = readDecimal(text, this.locale(), this.decimals());
    const range = { min: this.min(), max: this.max(), positive: this.positive() };
    let problem;
    if (reading.kind === 'number') problem = rangeProblem(reading.value, range);
    else if (reading.kind === 'empty') problem = this.optional() ? null : rangeProblem(0, range);
    else problem = reading.kind;
    if (!problem) return '';
    return decimalFieldError(this.i18n.app().decimalField, problem, {
      decimals: this.decimals(),
      min: this.min(),
      max: this.max(),
      locale: this.locale(),
    });
  }

  /** Whether the model's value answers one handed on; an optional box's parent may keep 0 as none. */
  private isEcho(handed: number | null, value: number | null): boolean {
    if (this.sameNumber(handed, value)) return true;
    return this.optional() && (handed ?? 0) === 0 && (value ?? 0) === 0;
  }

  private sameNumber(a: number | null, b: number | null): boolean {
    return a === b || (a !== null && b !== null && Math.abs(a - b) < 1e-9);
  }
}
