import { Component, signal } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { ButtonComponent } from './button.component';

@Component({
  imports: [ButtonComponent],
  template: `<app-button
    [variant]="variant()"
    [size]="size()"
    [busy]="busy()"
    [loadingText]="loadingText()"
    [disabled]="disabled()"
    customClass="extra"
    [formId]="formId()"
    (click)="clicks = clicks + 1"
    >Salvar</app-button
  >`,
})
class HostComponent {
  readonly variant = signal<'primary' | 'secondary' | 'ghost'>('primary');
  readonly size = signal<'md' | 'sm'>('md');
  readonly busy = signal(false);
  readonly loadingText = signal('');
  readonly disabled = signal(false);
  readonly formId = signal('');
  clicks = 0;
}

describe('app-button', () => {
  function setup() {
    const fixture = TestBed.createComponent(HostComponent);
    fixture.detectChanges();
    const host = fixture.componentInstance;
    const button = () => (fixture.nativeElement as HTMLElement).querySelector('button')!;
    const update = (change: () => void) => {
      change();
      fixture.detectChanges();
    };
    return { host, button, update };
  }

  it.each([
    ['primary', 'md', 'submit-button extra'],
    ['secondary', 'sm', 'secondary-button button--sm extra'],
    ['ghost', 'md', 'field-link extra'],
  ] as const)('%s %s has the classes %s', (variant, size, classes) => {
    const { host, button, update } = setup();
    update(() => {
      host.variant.set(variant);
      host.size.set(size);
    });
    expect([...button().classList].sort()).toEqual(classes.split(' ').sort());
    expect(button().type).toBe('button');
  });

  it('reads "Aguarde..." while busy, says so and ignores clicks', () => {
    const { host, button, update } = setup();
    button().click();
    expect(host.clicks).toBe(1);

    update(() => host.busy.set(true));
    expect(button().textContent?.trim()).toBe('Aguarde...');
    expect(button().disabled).toBe(true);
    expect(button().getAttribute('aria-busy')).toBe('true');
    button().click();
    (button().parentElement as HTMLElement).click();
    expect(host.clicks).toBe(1);

    update(() => host.loadingText.set('Salvando'));
    expect(button().textContent?.trim()).toBe('Salvando');

    update(() => host.busy.set(false));
    expect(button().textContent?.trim()).toBe('Salvar');
    button().click();
    expect(host.clicks).toBe(2);
  });

  it('ignores clicks while disabled and names its form', () => {
    const { host, button, update } = setup();
    update(() => {
      host.disabled.set(true);
      host.formId.set('customer-form');
    });
    (button().parentElement as HTMLElement).click();
    expect(host.clicks).toBe(0);
    expect(button().getAttribute('form')).toBe('customer-form');
    expect(button().getAttribute('aria-busy')).toBeNull();
  });
});
