import { Component, signal } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { FormControl, ReactiveFormsModule } from '@angular/forms';
import { CustomFieldValueData } from './custom-field-types';
import { CustomFieldInputComponent } from './custom-field-input.component';

@Component({
  imports: [CustomFieldInputComponent, ReactiveFormsModule],
  template: `
    <app-custom-field-input
      id="bound"
      [type]="type()"
      [options]="options"
      label="Campo"
      [(value)]="value"
    />
    <app-custom-field-input
      id="form"
      type="MULTISELECT"
      [options]="options"
      label="Canais"
      [formControl]="control"
    />
  `,
})
class HostComponent {
  readonly type = signal('TEXT');
  readonly options = ['Loja', 'Site'];
  readonly value = signal<CustomFieldValueData>(null);
  readonly control = new FormControl<unknown>(['Site', 'Antigo']);
}

describe('app-custom-field-input', () => {
  function setup(type: string, value: CustomFieldValueData = null) {
    const fixture = TestBed.createComponent(HostComponent);
    fixture.componentInstance.type.set(type);
    fixture.componentInstance.value.set(value);
    fixture.detectChanges();
    const bound = (fixture.nativeElement as HTMLElement).querySelector('#bound')!;
    return {
      fixture,
      host: fixture.componentInstance,
      bound,
      el: fixture.nativeElement as HTMLElement,
    };
  }

  it.each<[string, string]>([
    ['TEXT', 'input[type="text"]'],
    ['TEXTAREA', 'textarea'],
    ['EMAIL', 'input[type="email"]'],
    ['PHONE', 'input[type="tel"]'],
    ['DATETIME', 'input[type="datetime-local"]'],
    ['SWITCH', 'input[role="switch"]'],
    ['SELECT', 'select'],
    ['RATING', '[role="radiogroup"]'],
    ['HIDDEN', 'input[type="hidden"]'],
    ['READONLY', 'input[readonly]'],
    ['NUMBER', 'input[inputmode="numeric"]'],
    ['DECIMAL', 'input[inputmode="decimal"]'],
  ])('%s draws %s', (type, selector) => {
    expect(setup(type).bound.querySelector(selector)).not.toBeNull();
  });

  it('writes numbers as numbers and an emptied box as null', () => {
    const { host, bound } = setup('DECIMAL', 2);
    const input = bound.querySelector('input')!;
    expect(input.value).toBe('2');
    input.value = '3.25';
    input.dispatchEvent(new Event('input'));
    expect(host.value()).toBe(3.25);
    input.value = '';
    input.dispatchEvent(new Event('input'));
    expect(host.value()).toBeNull();
  });

  it('keeps a selected option that left the list, and a rating clicked twice clears', () => {
    const { fixture, host, bound } = setup('SELECT', 'Balcão');
    expect(Array.from(bound.querySelectorAll('option')).map((o) => o.textContent?.trim())).toEqual([
      'Selecione',
      'Loja',
      'Site',
      'Balcão',
    ]);
    expect(bound.querySelector('select')!.value).toBe('Balcão');
    host.type.set('RATING');
    host.value.set(null);
    fixture.detectChanges();
    const third = bound.querySelectorAll<HTMLButtonElement>('[role="radio"]')[2];
    third.click();
    expect(host.value()).toBe(3);
    fixture.detectChanges();
    expect(bound.querySelectorAll('button.on')).toHaveLength(3);
    third.click();
    expect(host.value()).toBeNull();
  });

  it('works as a reactive-forms control for a multiple selection', () => {
    const { fixture, host, el } = setup('TEXT');
    const boxes = () =>
      Array.from(el.querySelectorAll<HTMLInputElement>('#form input[type="checkbox"]'));
    expect(boxes().map((b) => [b.parentElement!.textContent!.trim(), b.checked])).toEqual([
      ['Loja', false],
      ['Site', true],
      ['Antigo', true],
    ]);
    boxes()[0].click();
    expect(host.control.value).toEqual(['Site', 'Antigo', 'Loja']);
    host.control.disable();
    fixture.detectChanges();
    expect(boxes().every((b) => b.disabled)).toBe(true);
  });
});
