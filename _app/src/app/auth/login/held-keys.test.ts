import { typeHeldKeys } from './held-keys';

describe('keys held while the page opened', () => {
  function fields(count: number, first = '') {
    const form = document.createElement('form');
    const inputs = Array.from({ length: count }, () => {
      const input = document.createElement('input');
      form.append(input);
      return input;
    });
    inputs[0].value = first;
    const typed: string[] = [];
    form.addEventListener('input', (e) => typed.push((e.target as HTMLInputElement).value));
    let submits = 0;
    form.addEventListener('submit', (e) => {
      e.preventDefault();
      submits++;
    });
    return { form, inputs, typed, submits: () => submits };
  }

  it.each([
    ['letters in order', ['a', 'n', 'a'], 2, ['ana', ''], 0],
    ['a slip taken back', ['a', 'x', 'Backspace', 'n'], 2, ['an', ''], 0],
    ['Backspace in an empty field', ['Backspace', 'a'], 2, ['a', ''], 0],
    ['Tab goes on to the password', ['a', '@', 'Tab', 's', '1'], 2, ['a@', 's1'], 0],
    ['Enter sends what was typed', ['a', 'Tab', 'p', 'Enter', 'z'], 2, ['a', 'p'], 1],
    ['a Tab past the last field types nothing more', ['Tab', 'x', 'Tab', 'y'], 1, [''], 0],
  ])('%s', (_case, keys, count, values, submits) => {
    const t = fields(count);
    typeHeldKeys(keys, t.inputs, t.form);
    expect(t.inputs.map((i) => i.value)).toEqual(values);
    expect(t.submits()).toBe(submits);
  });

  it('adds to what the field holds, one input event per change, and says where typing ended', () => {
    const t = fields(2, 'ana@');
    const last = typeHeldKeys(['x', 'Tab', 'k'], t.inputs, t.form);
    expect(t.inputs[0].value).toBe('ana@x');
    expect(t.typed).toEqual(['ana@x', 'k']);
    expect(last).toBe(t.inputs[1]);
  });
});
