import { ChangeDetectorRef, Component, signal } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { FormControl, FormGroup, ReactiveFormsModule, Validators } from '@angular/forms';
import { provideRouter } from '@angular/router';

import { I18nService } from '../../core/i18n/i18n.service';
import { ICON_PATHS } from '../../shared/components/icon/icon-paths';
import { CheckboxComponent } from './checkbox.component';
import { FieldErrorPipe } from './field-error.pipe';
import { FormStatusComponent } from './form-status.component';
import { PasswordFieldComponent } from './password-field.component';
import { PhoneFieldComponent } from './phone-field.component';
import { StateCardComponent } from './state-card.component';
import { TextFieldComponent } from './text-field.component';

@Component({
  imports: [
    CheckboxComponent,
    FieldErrorPipe,
    PasswordFieldComponent,
    PhoneFieldComponent,
    ReactiveFormsModule,
    TextFieldComponent,
  ],
  template: `
    <form [formGroup]="form">
      <app-text-field
        class="name"
        formControlName="name"
        [capitalizeWords]="true"
        [error]="form.controls.name | fieldError: 'firstName'"
      />
      <app-text-field class="plain" formControlName="plain" id="own-id" help="Opcional" />
      <app-password-field formControlName="password" label="Senha" [minLength]="8">
        <a action class="forgot" href="/auth/forgot-password">Esqueci</a>
      </app-password-field>
      <app-phone-field formControlName="phone" label="Telefone" />
      <app-checkbox formControlName="terms">Aceito</app-checkbox>
    </form>
  `,
})
class FormHost {
  readonly form = new FormGroup({
    name: new FormControl('', { nonNullable: true, validators: Validators.required }),
    plain: new FormControl<string | null>('x'),
    password: new FormControl(''),
    phone: new FormControl(''),
    terms: new FormControl<boolean | null>(false),
  });
}

function setup() {
  TestBed.resetTestingModule();
  TestBed.configureTestingModule({ providers: [provideRouter([])] });
  TestBed.inject(I18nService).setLocale('pt-BR');
  const fixture = TestBed.createComponent(FormHost);
  fixture.detectChanges();
  const el = fixture.nativeElement as HTMLElement;
  const q = <T extends Element>(selector: string) => el.querySelector(selector) as T;
  const type = (input: HTMLInputElement, text: string, caret?: number) => {
    input.value = text;
    if (caret !== undefined) input.setSelectionRange(caret, caret);
    input.dispatchEvent(new Event('input'));
    fixture.detectChanges();
  };
  return { fixture, form: fixture.componentInstance.form, q, type };
}

describe('sign-in form controls', () => {
  it('gives every control a fresh id per kind, and the id input replaces it', () => {
    const ids = () => {
      const { q } = setup();
      return [
        q<HTMLInputElement>('.name input').id,
        q<HTMLInputElement>('.plain input').id,
        q<HTMLInputElement>('app-password-field input').id,
        q<HTMLInputElement>('app-phone-field input[type=tel]').id,
      ];
    };
    const first = ids();
    const second = ids();
    expect(first[0]).toMatch(/^field-\d+$/);
    expect(first[1]).toBe('own-id');
    expect(first[2]).toMatch(/^pwd-\d+$/);
    expect(first[3]).toMatch(/^phone-\d+$/);
    expect(second[0]).not.toBe(first[0]);
    expect(second[2]).not.toBe(first[2]);
  });

  it('labels every control, with a page action beside the label and help below', () => {
    const { q } = setup();
    for (const [field, control] of [
      ['.name', 'input'],
      ['.plain', 'input'],
      ['app-password-field', 'input'],
      ['app-phone-field', 'input[type=tel]'],
    ]) {
      expect(q<HTMLLabelElement>(`${field} label`).htmlFor).toBe(q(`${field} ${control}`).id);
    }
    expect(q('app-password-field label').textContent).toBe('Senha');
    expect(q('app-password-field .label-row a.forgot').textContent).toBe('Esqueci');
    expect(q('.plain .field-help').textContent).toBe('Opcional');
    expect(q('.name .field-help')).toBeNull();
  });

  it('capitalises words while typing without moving the caret, and on blur', () => {
    const { form, q, type } = setup();
    const input = q<HTMLInputElement>('.name input');
    type(input, 'ana maria', 2);
    expect(input.value).toBe('Ana Maria');
    expect(form.controls.name.value).toBe('Ana Maria');
    expect([input.selectionStart, input.selectionEnd]).toEqual([2, 2]);
    expect(input.getAttribute('autocapitalize')).toBe('words');

    form.controls.name.setValue('joão DA silva');
    expect(form.controls.name.value).toBe('joão DA silva');
    input.dispatchEvent(new Event('blur'));
    expect(form.controls.name.value).toBe('João Da Silva');
  });

  it('shows an error only once the control is touched, linked to the input', () => {
    const { fixture, form, q, type } = setup();
    const input = q<HTMLInputElement>('.name input');
    type(input, '');
    expect(q('.name .error').textContent?.trim()).toBe('');
    expect(input.getAttribute('aria-invalid')).toBeNull();

    input.dispatchEvent(new Event('blur'));
    fixture.detectChanges();
    const line = q('.name .error');
    expect(line.textContent?.trim()).toBe(TestBed.inject(I18nService).validation().requiredName);
    expect(input.getAttribute('aria-invalid')).toBe('true');
    expect(input.getAttribute('aria-describedby')).toBe(line.id);
    expect(line.id).toBe(`${input.id}-error`);
    expect(q('.name').classList).toContain('invalid');
    expect(form.controls.name.touched).toBe(true);
  });

  it('reveals and hides the password with its toggle', () => {
    const { fixture, q } = setup();
    const input = q<HTMLInputElement>('app-password-field input');
    const toggle = q<HTMLButtonElement>('app-password-field button');
    expect([input.type, input.getAttribute('minlength')]).toEqual(['password', '8']);
    expect(toggle.getAttribute('aria-label')).toBe('Mostrar senha');
    toggle.click();
    fixture.detectChanges();
    expect(input.type).toBe('text');
    expect(toggle.getAttribute('aria-pressed')).toBe('true');
    expect(toggle.getAttribute('aria-label')).toBe('Ocultar senha');
  });

  it('follows the form: written values and the disabled state', () => {
    const { fixture, form, q } = setup();
    form.patchValue({ plain: null, terms: true, phone: '+351 912345678' });
    form.disable();
    fixture.detectChanges();
    expect(q<HTMLInputElement>('.plain input').value).toBe('');
    expect(q<HTMLInputElement>('app-checkbox input').checked).toBe(true);
    expect(q<HTMLSelectElement>('app-phone-field select').value).toBe('+351');
    expect(q<HTMLInputElement>('app-phone-field input[type=tel]').value).toBe('912 345 678');
    const disabled = [...fixture.nativeElement.querySelectorAll('input, select, button')].map(
      (e: HTMLInputElement) => e.disabled,
    );
    expect(disabled.every(Boolean)).toBe(true);
  });

  it('reports the checkbox and marks it touched on change', () => {
    const { form, q } = setup();
    q<HTMLInputElement>('app-checkbox input').click();
    expect(form.controls.terms.value).toBe(true);
    expect(form.controls.terms.touched).toBe(true);
  });

  describe('phone field', () => {
    it('drops a pasted country code and reports code and number; erased, it reports empty', () => {
      const { form, q, type } = setup();
      const input = q<HTMLInputElement>('app-phone-field input[type=tel]');
      expect(input.placeholder).toBe('(11) 90000-0000');
      type(input, '5511987654321');
      expect(input.value).toBe('(11) 98765-4321');
      expect(form.controls.phone.value).toBe('+55 (11) 98765-4321');
      type(input, '119');
      expect(input.value).toBe('(11) 9');
      type(input, '');
      expect(form.controls.phone.value).toBe('');
    });

    it('switches to a custom code typed with "+", and back to the list', () => {
      const { fixture, form, q, type } = setup();
      type(q<HTMLInputElement>('app-phone-field input[type=tel]'), '+999 1234567');
      const custom = q<HTMLInputElement>('app-phone-field input.ddi');
      expect(custom.value).toBe('+999');
      expect(form.controls.phone.value).toBe('+999 123 4567');
      expect(q<HTMLInputElement>('app-phone-field input[type=tel]').placeholder).toBe('00000-0000');

      type(custom, '+');
      expect(form.controls.phone.value).toBe('+55 123 4567');
      type(custom, '81');
      expect(custom.value).toBe('+81');
      expect(form.controls.phone.value).toBe('+81 123 4567');

      q<HTMLButtonElement>('app-phone-field button').click();
      fixture.detectChanges();
      expect(q<HTMLSelectElement>('app-phone-field select').value).toBe('+55');
      expect(form.controls.phone.value).toBe('+55 123 4567');
    });

    it('offers every listed code and "Outro", and reports a new choice', () => {
      const { fixture, form, q, type } = setup();
      type(q<HTMLInputElement>('app-phone-field input[type=tel]'), '2125551234');
      const select = q<HTMLSelectElement>('app-phone-field select');
      expect(select.options.length).toBe(15);
      expect(select.options[14].value).toBe('custom');
      select.value = '+1';
      select.dispatchEvent(new Event('change'));
      fixture.detectChanges();
      expect(form.controls.phone.value).toBe('+1 (21) 2555-1234');
      select.value = 'custom';
      select.dispatchEvent(new Event('change'));
      fixture.detectChanges();
      expect(q<HTMLInputElement>('app-phone-field input.ddi').value).toBe('+');
      expect(form.controls.phone.value).toBe('+55 (21) 2555-1234');
    });
  });
});

@Component({
  imports: [FieldErrorPipe],
  template: `<p>{{ group | fieldError: 'confirm' }}</p>`,
})
class GroupHost {
  readonly group = new FormGroup(
    { a: new FormControl('x') },
    { validators: () => ({ passwordsMismatch: true }) },
  );
}

describe('fieldError', () => {
  it.each([
    [null, true, null],
    [{ required: true }, false, null],
    [null, false, null],
    [{ required: true }, true, 'requiredPassword'],
    [{ minlength: { requiredLength: 8 } }, true, 'weakPassword'],
  ] as const)('errors %j touched %s -> %s', (errors, touched, name) => {
    TestBed.configureTestingModule({});
    const i18n = TestBed.inject(I18nService);
    const pipe = TestBed.runInInjectionContext(() => new FieldErrorPipe());
    const control = new FormControl('');
    control.setErrors(errors as never);
    if (touched) control.markAsTouched();
    expect(pipe.transform(control, 'password')).toBe(name ? i18n.validation()[name] : null);
    expect(pipe.transform(null, 'password')).toBeNull();
  });

  it('reports a group mismatch once the group is touched', () => {
    const fixture = TestBed.createComponent(GroupHost);
    fixture.detectChanges();
    expect(fixture.nativeElement.textContent.trim()).toBe('');
    fixture.componentInstance.group.markAllAsTouched();
    fixture.componentRef.injector.get(ChangeDetectorRef).markForCheck();
    fixture.detectChanges();
    expect(fixture.nativeElement.textContent.trim()).toBe(
      TestBed.inject(I18nService).validation().passwordsDoNotMatch,
    );
  });
});

@Component({
  imports: [FormStatusComponent, StateCardComponent],
  template: `
    <app-form-status [tone]="tone()" [message]="message()" />
    <app-state-card
      [tone]="cardTone()"
      title="Feito"
      description="Tudo certo"
      [actionHref]="href()"
      [actionLabel]="label()"
    />
  `,
})
class StatusHost {
  readonly tone = signal('error');
  readonly message = signal<string | null>(null);
  readonly cardTone = signal<'neutral' | 'success' | 'error'>('success');
  readonly href = signal<string | undefined>('/auth/login');
  readonly label = signal<string | undefined>(undefined);
}

describe('form status and state card', () => {
  it.each([
    ['error', 'Falhou', 'alert'],
    ['info', 'Aviso', 'status'],
  ])('a %s message is a paragraph of role %s', (tone, message, role) => {
    TestBed.configureTestingModule({ providers: [provideRouter([])] });
    const fixture = TestBed.createComponent(StatusHost);
    fixture.detectChanges();
    expect(fixture.nativeElement.querySelector('.form-status')).toBeNull();
    fixture.componentInstance.tone.set(tone);
    fixture.componentInstance.message.set(message);
    fixture.detectChanges();
    const p = fixture.nativeElement.querySelector('app-form-status p') as HTMLElement;
    expect([...p.classList].sort()).toEqual(['form-status', tone, 'visible'].sort());
    expect(p.getAttribute('role')).toBe(role);
    expect(p.textContent?.trim()).toBe(message);
  });

  it('draws the action only with both a link and a label', () => {
    TestBed.configureTestingModule({ providers: [provideRouter([])] });
    const fixture = TestBed.createComponent(StatusHost);
    fixture.detectChanges();
    const card = () => fixture.nativeElement.querySelector('app-state-card') as HTMLElement;
    expect(card().querySelector('a')).toBeNull();
    expect(card().querySelector('h2')?.textContent).toBe('Feito');
    fixture.componentInstance.label.set('Entrar');
    fixture.detectChanges();
    expect(card().querySelector('a')?.getAttribute('href')).toBe('/auth/login');
    fixture.componentInstance.href.set(undefined);
    fixture.detectChanges();
    expect(card().querySelector('a')).toBeNull();
    expect(card().querySelector('section')?.classList).toContain('success');
  });

  it('marks each tone with its own glyph, hidden from assistive technology', () => {
    TestBed.configureTestingModule({ providers: [provideRouter([])] });
    const fixture = TestBed.createComponent(StatusHost);
    const drawing = (tone: 'neutral' | 'success' | 'error') => {
      fixture.componentInstance.cardTone.set(tone);
      fixture.detectChanges();
      const svg = fixture.nativeElement.querySelector('.state-icon svg') as SVGElement;
      expect(svg.closest('[aria-hidden="true"]')).not.toBeNull();
      return Array.from(svg.querySelectorAll('path'), (p) => p.getAttribute('d')).join(' ');
    };
    const [neutral, success, error] = (['neutral', 'success', 'error'] as const).map(drawing);
    expect(neutral).toBe(ICON_PATHS['info'].join(' '));
    expect(success).toBe(ICON_PATHS['check'].join(' '));
    expect(error).not.toBe(neutral);
    expect(error).not.toBe('');
  });
});
