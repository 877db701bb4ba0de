import { FieldCheckTexts, fieldCheckMessage, installFieldChecks } from './field-check';

const texts: FieldCheckTexts = {
  required: 'Preencha este campo.',
  email: 'Informe um e-mail válido.',
  url: 'Informe um endereço válido.',
  tooShort: 'Use ao menos {{min}} caracteres.',
  belowMin: 'Use um valor a partir de {{min}}.',
  aboveMax: 'Use um valor até {{max}}.',
  invalid: 'Confira o valor deste campo.',
};

function control(html: string): HTMLInputElement {
  const form = document.createElement('form');
  form.innerHTML = html;
  document.body.append(form);
  return form.querySelector('input, select, textarea') as HTMLInputElement;
}

afterEach(() => (document.body.innerHTML = ''));

describe('fieldCheckMessage', () => {
  it.each([
    ['<input required>', '', 'Preencha este campo.'],
    ['<select required><option value="">-</option></select>', '', 'Preencha este campo.'],
    ['<input type="email">', 'ana@', 'Informe um e-mail válido.'],
    ['<input type="url">', 'exemplo', 'Informe um endereço válido.'],
    ['<input type="number" min="1">', '0', 'Use um valor a partir de 1.'],
    ['<input type="number" max="100">', '150', 'Use um valor até 100.'],
    ['<input pattern="[0-9]+">', 'abc', 'Confira o valor deste campo.'],
    ['<input required>', 'Ana', ''],
  ])('%s with %j reads %j', (html, value, expected) => {
    const el = control(html);
    if (value) el.value = value;
    expect(fieldCheckMessage(el, texts)).toBe(expected);
  });
});

describe('installFieldChecks', () => {
  it('puts the message under the failed field, focuses the first one, and takes it away once it passes', () => {
    const stop = installFieldChecks(document, () => texts);
    const first = control(
      '<input name="a" required aria-describedby="help"><input name="b" required>',
    );
    const second = first.form!.elements.namedItem('b') as HTMLInputElement;

    const shown = first.form!.checkValidity();
    expect(shown).toBe(false);
    const message = first.nextElementSibling as HTMLElement;
    expect(message.textContent).toBe('Preencha este campo.');
    expect(message.getAttribute('role')).toBe('alert');
    expect(first.getAttribute('aria-invalid')).toBe('true');
    expect(first.getAttribute('aria-describedby')).toBe(`help ${message.id}`);
    expect(second.nextElementSibling?.textContent).toBe('Preencha este campo.');
    expect(document.activeElement).toBe(first);

    first.form!.checkValidity();
    expect(first.form!.querySelectorAll('.field-check')).toHaveLength(2);

    first.value = 'Ana';
    first.dispatchEvent(new Event('input', { bubbles: true }));
    expect(first.nextElementSibling).toBe(second);
    expect(first.hasAttribute('aria-invalid')).toBe(false);
    expect(first.getAttribute('aria-describedby')).toBe('help');

    stop();
    second.checkValidity();
    expect(second.nextElementSibling?.textContent).toBe('Preencha este campo.');
  });
});
