import { Component, signal } from '@angular/core';
import { TestBed } from '@angular/core/testing';

import { I18nService } from '../../core/i18n/i18n.service';
import { MAX_AMOUNT } from './decimal';
import { DecimalFieldComponent } from './decimal-field.component';
import { DecimalFieldScope } from './decimal-field-scope';

@Component({
  imports: [DecimalFieldComponent],
  providers: [DecimalFieldScope],
  template: `<app-decimal-field
    label="Valor"
    [value]="value()"
    [min]="0"
    [max]="max()"
    [restore]="restore()"
    [decimals]="decimals()"
    (valueChange)="changes.push($event); value.set($event)"
  />`,
})
class HostComponent {
  readonly value = signal<number | null>(10);
  readonly max = signal<number | undefined>(undefined);
  readonly restore = signal(false);
  readonly decimals = signal(2);
  readonly changes: (number | null)[] = [];
}

describe('app-decimal-field', () => {
  function render(locale = 'pt-BR', setup: (host: HostComponent) => void = () => undefined) {
    TestBed.inject(I18nService).setLocale(locale);
    const fixture = TestBed.createComponent(HostComponent);
    setup(fixture.componentInstance);
    fixture.detectChanges();
    const el = fixture.nativeElement as HTMLElement;
    const input = el.querySelector('input')!;
    const scope = fixture.debugElement.injector.get(DecimalFieldScope);
    const type = (text: string) => {
      input.value = text;
      input.dispatchEvent(new Event('input'));
      fixture.detectChanges();
    };
    const leave = () => {
      input.dispatchEvent(new Event('blur'));
      fixture.detectChanges();
    };
    const error = () => el.querySelector('.decimal-field__error')?.textContent?.trim() ?? '';
    return { host: fixture.componentInstance, fixture, input, scope, type, leave, error };
  }

  it('is a text box for decimals that hands on what the locale reads and keeps the typed text', () => {
    const { host, input, type, error, scope } = render();
    expect(input.type).toBe('text');
    expect(input.getAttribute('inputmode')).toBe('decimal');
    expect(input.value).toBe('10');
    type('15,50');
    expect(host.changes).toEqual([15.5]);
    expect(input.value).toBe('15,50');
    expect(error()).toBe('');
    expect(scope.hasErrors()).toBe(false);
  });

  it.each([
    ['abc', 'Digite um número, como 15,50.'],
    ['-2', 'O valor não pode ser negativo.'],
    ['1,234', 'Use no máximo 2 casas decimais.'],
    ['99999999999999999999', 'Valor grande demais.'],
  ])('shows "%s" as an error and hands on nothing', (text, message) => {
    const { host, input, type, error, scope } = render();
    type(text);
    expect(error()).toBe(message);
    expect(input.getAttribute('aria-invalid')).toBe('true');
    expect(host.changes).toEqual([]);
    expect(scope.hasErrors()).toBe(true);
    type('3');
    expect(error()).toBe('');
    expect(scope.hasErrors()).toBe(false);
  });

  it('reads English numbers in English and names the upper limit', () => {
    const { host, type, error } = render('en', (h) => h.max.set(100));
    type('1,234.5');
    expect(error()).toBe('Use a value of at most 100.');
    type('5.5');
    expect(host.changes).toEqual([5.5]);
  });

  it('writes a value changed elsewhere into the box, and puts it back when asked to', () => {
    const { host, fixture, input, type, leave, error } = render('pt-BR', (h) => {
      h.restore.set(true);
      h.decimals.set(0);
    });
    host.value.set(3);
    fixture.detectChanges();
    expect(input.value).toBe('3');
    type('-5');
    leave();
    expect(input.value).toBe('3');
    expect(error()).toBe('O valor não pode ser negativo.');
    type('4');
    expect(host.changes).toEqual([4]);
    expect(error()).toBe('');
  });
});

/** The settings of one kind of box, as the screens give them. */
interface BoxKind {
  decimals?: number;
  min?: number;
  max?: number;
  positive?: boolean;
  optional?: boolean;
  onCommit?: boolean;
  restore?: boolean;
}

@Component({
  imports: [DecimalFieldComponent],
  providers: [DecimalFieldScope],
  template: `<label
    >Campo
    <app-decimal-field
      [value]="value()"
      [decimals]="kind.decimals ?? 2"
      [min]="kind.min"
      [max]="kind.max"
      [positive]="kind.positive ?? false"
      [optional]="kind.optional ?? false"
      [onCommit]="kind.onCommit ?? false"
      [restore]="kind.restore ?? false"
      (valueChange)="handed($event)"
  /></label>`,
})
class BoxHostComponent {
  kind: BoxKind = {};
  /** What the parent stores for a value handed on. */
  stored = (value: number | null): number | null => value;
  /** Apply each value handed on only before the next keys, as a parent a step behind does. */
  lagging = false;
  readonly value = signal<number | null>(null);
  readonly changes: (number | null)[] = [];
  private readonly late: (number | null)[] = [];

  handed(value: number | null): void {
    this.changes.push(value);
    if (this.lagging) this.late.push(this.stored(value));
    else this.value.set(this.stored(value));
  }

  catchUp(): void {
    for (const value of this.late.splice(0)) this.value.set(value);
  }
}

describe('app-decimal-field while keys, hand-ons and renders interleave', () => {
  const money = { min: 0, max: MAX_AMOUNT };
  const percent = { min: 0, max: 100 };
  // Every kind of number box of the screens, with what is typed and the value last handed on.
  const boxes: [string, BoxKind, string, string, number | null][] = [
    ['sale price (catalog forms)', money, 'pt-BR', '1.234,56', 1234.56],
    ['sale price (catalog forms)', money, 'en', '1,234.56', 1234.56],
    ['shipping (composer)', money, 'pt-BR', '15.50', 15.5],
    ['shipping (composer)', money, 'en', '15.50', 15.5],
    [
      'unit price, payment amount (composer)',
      { ...money, onCommit: true },
      'pt-BR',
      '1.234,5',
      1234.5,
    ],
    ['manual item price (composer)', { ...money, optional: true }, 'pt-BR', '0,05', 0.05],
    ['general discount (composer)', percent, 'pt-BR', '5,5', 5.5],
    ['general discount (composer)', percent, 'en', '5.5', 5.5],
    ['maximum discount (catalog record)', { ...percent, optional: true }, 'pt-BR', '150', 15],
    ['line discount (composer)', { ...percent, onCommit: true }, 'en', '12.5', 12.5],
    [
      'line quantity (composer)',
      { decimals: 0, positive: true, max: 1000, onCommit: true, restore: true },
      'pt-BR',
      '150',
      150,
    ],
    ['manual item quantity (composer)', { decimals: 0, positive: true }, 'en', '1,500', 1500],
    ['minimum stock (catalog forms)', { decimals: 3, min: 0 }, 'pt-BR', '1.250,5', 1250.5],
    ['movement quantity (stock)', { decimals: 3, optional: true }, 'en', '2.125', 2.125],
    ['count sheet (stock)', { decimals: 3, min: 0, optional: true }, 'pt-BR', '12,250', 12.25],
    ['count sheet (stock)', { decimals: 3, min: 0, optional: true }, 'en', '1,012.5', 1012.5],
    ['payment terms, lead time (suppliers)', { decimals: 0, min: 0 }, 'pt-BR', '30,5', 30],
    ['decimal custom field', { decimals: 6, optional: true }, 'pt-BR', '1.234,5', 1234.5],
    ['decimal custom field', { decimals: 6, optional: true }, 'en', '-0.125', -0.125],
    ['whole-number custom field', { decimals: 0, optional: true }, 'pt-BR', '2.500', 2500],
  ];
  // How the keys arrive: how many input events run before each render, and whether the parent
  // takes each value a step late.
  const deliveries: [string, number, boolean][] = [
    ['one by one', 1, false],
    ['in bursts of three', 3, false],
    ['in one burst', 99, false],
    ['one by one to a parent a step behind', 1, true],
    ['in bursts of two to a parent a step behind', 2, true],
  ];
  const cases = boxes.flatMap(([box, kind, locale, typed, last]) =>
    deliveries.map(
      ([delivery, burst, lagging]) =>
        [box, locale, typed, delivery, kind, burst, lagging, last] as const,
    ),
  );

  it.each(cases)(
    '%s in %s keeps "%s" typed %s',
    (_box, locale, typed, _delivery, kind, burst, lagging, last) => {
      TestBed.inject(I18nService).setLocale(locale);
      const fixture = TestBed.createComponent(BoxHostComponent);
      const host = fixture.componentInstance;
      host.kind = kind;
      host.lagging = lagging;
      fixture.detectChanges();
      const input = (fixture.nativeElement as HTMLElement).querySelector('input')!;
      input.dispatchEvent(new Event('focus'));
      const keys = [...typed].map((_, i) => typed.slice(0, i + 1));
      for (let at = 0; at < keys.length; at += burst) {
        host.catchUp();
        for (const text of keys.slice(at, at + burst)) {
          input.value = text;
          input.dispatchEvent(new Event('input'));
        }
        fixture.detectChanges();
        expect(input.value).toBe(keys[Math.min(at + burst, keys.length) - 1]);
      }
      input.dispatchEvent(new Event('change'));
      host.catchUp();
      fixture.detectChanges();
      expect(input.value).toBe(typed);
      expect(host.changes.at(-1)).toBe(last);
      expect(host.value()).toBe(last);
    },
  );

  it.each([1, 99])(
    'keeps "0,5" typed in bursts of %i when its parent stores 0 as no value',
    (burst) => {
      TestBed.inject(I18nService).setLocale('pt-BR');
      const fixture = TestBed.createComponent(BoxHostComponent);
      const host = fixture.componentInstance;
      host.kind = { ...percent, optional: true };
      host.stored = (value) => (value === 0 ? null : value);
      host.value.set(10);
      fixture.detectChanges();
      const input = (fixture.nativeElement as HTMLElement).querySelector('input')!;
      const keys = ['0', '0,', '0,5'];
      for (let at = 0; at < keys.length; at += burst) {
        for (const text of keys.slice(at, at + burst)) {
          input.value = text;
          input.dispatchEvent(new Event('input'));
        }
        fixture.detectChanges();
        expect(input.value).toBe(keys[Math.min(at + burst, keys.length) - 1]);
      }
      expect(host.value()).toBe(0.5);
    },
  );

  it('takes a step of the model made before the render that follows its own hand-on', () => {
    TestBed.inject(I18nService).setLocale('pt-BR');
    const fixture = TestBed.createComponent(BoxHostComponent);
    const host = fixture.componentInstance;
    host.kind = { decimals: 0, positive: true, onCommit: true };
    host.value.set(1);
    fixture.detectChanges();
    const input = (fixture.nativeElement as HTMLElement).querySelector('input')!;
    // "3" typed and left for the "+" beside it: the hand-on and the step, then one render.
    input.value = '3';
    input.dispatchEvent(new Event('input'));
    input.dispatchEvent(new Event('change'));
    host.value.update((n) => (n ?? 0) + 1);
    fixture.detectChanges();
    expect(input.value).toBe('4');
  });

  it('takes a value from elsewhere after a hand-on its parent let pass', () => {
    TestBed.inject(I18nService).setLocale('pt-BR');
    const fixture = TestBed.createComponent(BoxHostComponent);
    const host = fixture.componentInstance;
    host.kind = { optional: true };
    host.stored = () => host.value();
    fixture.detectChanges();
    const input = (fixture.nativeElement as HTMLElement).querySelector('input')!;
    input.value = '12';
    input.dispatchEvent(new Event('input'));
    fixture.detectChanges();
    expect(input.value).toBe('12');
    // A loaded record, renders later: no echo of the "12" it never took.
    host.value.set(30);
    fixture.detectChanges();
    expect(input.value).toBe('30');
  });

  it('still takes a value set elsewhere while its own hand-ons are on their way', () => {
    TestBed.inject(I18nService).setLocale('pt-BR');
    const fixture = TestBed.createComponent(BoxHostComponent);
    const host = fixture.componentInstance;
    host.lagging = true;
    fixture.detectChanges();
    const input = (fixture.nativeElement as HTMLElement).querySelector('input')!;
    for (const text of ['4', '42', '42,']) {
      input.value = text;
      input.dispatchEvent(new Event('input'));
    }
    host.catchUp();
    fixture.detectChanges();
    expect(input.value).toBe('42,');
    // A loaded record or a reset: a value the box never handed on.
    host.value.set(7.25);
    fixture.detectChanges();
    expect(input.value).toBe('7,25');
    host.value.set(42);
    fixture.detectChanges();
    expect(input.value).toBe('42');
  });

  it('names the box by its label alone and describes it by its error', () => {
    TestBed.inject(I18nService).setLocale('pt-BR');
    const fixture = TestBed.createComponent(BoxHostComponent);
    fixture.componentInstance.kind = percent;
    fixture.detectChanges();
    const el = fixture.nativeElement as HTMLElement;
    const input = el.querySelector('input')!;
    input.value = '150';
    input.dispatchEvent(new Event('input'));
    fixture.detectChanges();
    const error = el.querySelector('.decimal-field__error')!;
    expect(error.textContent?.trim()).toBe('Use um valor até 100.');
    expect(input.getAttribute('aria-describedby')).toBe(error.id);
    // Inside the label, the error must be left out of the name the label gives the box.
    expect(error.closest('label')).not.toBeNull();
    expect(error.getAttribute('aria-hidden')).toBe('true');
  });
});

@Component({
  imports: [DecimalFieldComponent],
  providers: [DecimalFieldScope],
  template: `@if (shown()) {
    <app-decimal-field
      [name]="name"
      label="Prazo"
      [decimals]="0"
      [min]="0"
      [value]="value()"
      (valueChange)="value.set($event)"
    />
  }`,
})
class TabHostComponent {
  readonly shown = signal(true);
  readonly value = signal<number | null>(28);
  name = 'payment_terms_days';
}

describe('app-decimal-field on a tab that is switched away and back', () => {
  function render(name = 'payment_terms_days') {
    TestBed.inject(I18nService).setLocale('pt-BR');
    const fixture = TestBed.createComponent(TabHostComponent);
    fixture.componentInstance.name = name;
    fixture.detectChanges();
    const el = fixture.nativeElement as HTMLElement;
    const scope = fixture.debugElement.injector.get(DecimalFieldScope);
    const host = fixture.componentInstance;
    const input = () => el.querySelector('input');
    // Key by key, as a person types it.
    const type = (text: string) => {
      for (let end = 1; end <= text.length; end++) {
        input()!.value = text.slice(0, end);
        input()!.dispatchEvent(new Event('input'));
        fixture.detectChanges();
      }
    };
    const show = (shown: boolean) => {
      host.shown.set(shown);
      fixture.detectChanges();
    };
    const error = () => el.querySelector('.decimal-field__error')?.textContent?.trim() ?? '';
    return { host, scope, input, type, show, error };
  }

  it('keeps an unreadable text and holds the save until it is fixed', () => {
    const { host, scope, input, type, show, error } = render();
    type('30,5');
    expect(host.value()).toBe(30);
    show(false);
    expect(scope.hasErrors()).toBe(true);
    show(true);
    expect(input()!.value).toBe('30,5');
    expect(error()).toBe('Use um número inteiro.');
    expect(scope.hasErrors()).toBe(true);
    type('31');
    expect(scope.hasErrors()).toBe(false);
    show(false);
    show(true);
    expect(input()!.value).toBe('31');
  });

  it.each([
    ['a readable text', '45', 'payment_terms_days', false],
    ['a box without a name', '30,5', '', false],
  ])('lets %s go with the box', (_case, text, name, held) => {
    const { scope, type, show } = render(name);
    type(text);
    show(false);
    expect(scope.hasErrors()).toBe(held);
  });

  it('drops what was typed when the model was read again meanwhile', () => {
    const { host, scope, input, type, show, error } = render();
    type('30,5');
    show(false);
    host.value.set(60);
    show(true);
    expect(input()!.value).toBe('60');
    expect(error()).toBe('');
    expect(scope.hasErrors()).toBe(false);
  });
});
