import { Component, signal } from '@angular/core';
import { TestBed } from '@angular/core/testing';

import { I18nService } from '../../core/i18n/i18n.service';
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
    const error = () => el.querySelector('[role="alert"]')?.textContent?.trim() ?? '';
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
