/**
 * Types keys held while the page opened into the sign-in fields as if they had come after the
 * cursor was put into `fields[0]`: letters at the end of the field, `Backspace` takes one back,
 * `Tab` goes on to the next field, `Enter` sends the form. Each change is an `input` event, so the
 * form's model follows. Returns the field typing ended in.
 */
export function typeHeldKeys(
  keys: readonly string[],
  fields: readonly HTMLInputElement[],
  form: HTMLFormElement | null,
): HTMLInputElement | undefined {
  let at = 0;
  for (const key of keys) {
    const field = fields[at];
    if (!field) break;
    if (key === 'Tab') {
      at++;
      continue;
    }
    if (key === 'Enter') {
      form?.requestSubmit();
      break;
    }
    const next = key === 'Backspace' ? field.value.slice(0, -1) : field.value + key;
    if (next === field.value) continue;
    field.value = next;
    field.dispatchEvent(new Event('input', { bubbles: true }));
  }
  return fields[Math.min(at, fields.length - 1)];
}
