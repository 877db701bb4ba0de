import { Component, signal } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { FormFieldComponent } from './form-field.component';

@Component({
  imports: [FormFieldComponent],
  template: `<app-form-field
    label="Nome"
    [fieldId]="fieldId()"
    [required]="required()"
    [help]="help()"
    [error]="error()"
  >
    <small labelExtra>extra</small>
    <input id="nome" />
  </app-form-field>`,
})
class HostComponent {
  readonly fieldId = signal('nome');
  readonly required = signal(false);
  readonly help = signal('');
  readonly error = signal('');
}

describe('app-form-field', () => {
  function render(
    state: Partial<Record<'fieldId' | 'help' | 'error', string>> & { required?: boolean },
  ) {
    const fixture = TestBed.createComponent(HostComponent);
    const host = fixture.componentInstance;
    if (state.fieldId !== undefined) host.fieldId.set(state.fieldId);
    host.help.set(state.help ?? '');
    host.error.set(state.error ?? '');
    host.required.set(state.required ?? false);
    fixture.detectChanges();
    const el = fixture.nativeElement as HTMLElement;
    return {
      field: el.querySelector('app-form-field')!,
      label: el.querySelector('label')!,
      below: Array.from(el.querySelectorAll('p')).map((p) => p.textContent?.trim()),
    };
  }

  it.each([
    ['nothing', {}, []],
    ['help only', { help: 'Dica' }, ['Dica']],
    ['error only', { error: 'Obrigatório' }, ['Obrigatório']],
    ['error wins over help', { help: 'Dica', error: 'Obrigatório' }, ['Obrigatório']],
  ])('shows %s below the control', (_name, state, below) => {
    expect(render(state).below).toEqual(below);
  });

  it('marks the invalid state only with an error', () => {
    expect(render({ error: 'x' }).field.classList).toContain('form-field--invalid');
    expect(render({ help: 'x' }).field.classList).not.toContain('form-field--invalid');
  });

  it('targets the control, adds the hidden required mark and places labelExtra inside the label', () => {
    const { label } = render({ required: true });
    expect(label.getAttribute('for')).toBe('nome');
    const mark = label.querySelector('[aria-hidden="true"]')!;
    expect(mark.textContent).toBe(' *');
    expect(label.querySelector('small')?.textContent).toBe('extra');
    expect(
      mark.compareDocumentPosition(label.querySelector('small')!) &
        Node.DOCUMENT_POSITION_FOLLOWING,
    ).toBeTruthy();
  });

  it('has no for target when fieldId is empty', () => {
    expect(render({ fieldId: '' }).label.hasAttribute('for')).toBe(false);
  });
});
