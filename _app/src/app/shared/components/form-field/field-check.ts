// The browser's own checks of a form (required, e-mail, range…) answer in the system's words
// beside the field, not in the browser's bubble and language.

export interface FieldCheckTexts {
  required: string;
  email: string;
  url: string;
  tooShort: string;
  belowMin: string;
  aboveMax: string;
  invalid: string;
}

type CheckedControl = Pick<HTMLInputElement, 'validity' | 'type' | 'minLength' | 'min' | 'max'>;

/** The message for the first failed check of a control; empty when it passes. */
export function fieldCheckMessage(control: CheckedControl, texts: FieldCheckTexts): string {
  const v = control.validity;
  if (v.valid) return '';
  if (v.valueMissing) return texts.required;
  if (v.typeMismatch && control.type === 'email') return texts.email;
  if (v.typeMismatch && control.type === 'url') return texts.url;
  if (v.tooShort) return texts.tooShort.replace('{{min}}', String(control.minLength));
  if (v.rangeUnderflow) return texts.belowMin.replace('{{min}}', control.min);
  if (v.rangeOverflow) return texts.aboveMax.replace('{{max}}', control.max);
  return texts.invalid;
}

const messageClass = 'field-check';
type Control = HTMLInputElement | HTMLSelectElement | HTMLTextAreaElement;

function messageOf(control: Control): HTMLElement | null {
  const next = control.nextElementSibling;
  return next instanceof HTMLElement && next.classList.contains(messageClass) ? next : null;
}

function clear(control: Control, message: HTMLElement): void {
  const rest = (control.getAttribute('aria-describedby') ?? '')
    .split(' ')
    .filter((id) => id && id !== message.id);
  if (rest.length) control.setAttribute('aria-describedby', rest.join(' '));
  else control.removeAttribute('aria-describedby');
  control.removeAttribute('aria-invalid');
  message.remove();
}

/**
 * Catches the browser's `invalid` events page-wide: no bubble, the message under the field
 * (announced, and named by the field's `aria-describedby`), the first failed field focused.
 * The message goes once the field passes. Returns the function that stops it.
 */
export function installFieldChecks(
  doc: Document,
  texts: () => FieldCheckTexts | Promise<FieldCheckTexts>,
): () => void {
  let focusedInTurn = false;
  let ids = 0;
  const onInvalid = (event: Event) => {
    const control = event.target as Control;
    if (!(control instanceof HTMLElement)) return;
    event.preventDefault();
    let message = messageOf(control);
    if (!message) {
      message = doc.createElement('span');
      message.className = messageClass;
      message.id = `field-check-${++ids}`;
      message.setAttribute('role', 'alert');
      control.insertAdjacentElement('afterend', message);
      const described = control.getAttribute('aria-describedby');
      control.setAttribute(
        'aria-describedby',
        described ? `${described} ${message.id}` : message.id,
      );
    }
    const shown = message;
    const write = (given: FieldCheckTexts) =>
      (shown.textContent = fieldCheckMessage(control as HTMLInputElement, given));
    const given = texts();
    if (given instanceof Promise) void given.then(write);
    else write(given);
    control.setAttribute('aria-invalid', 'true');
    if (!focusedInTurn) {
      focusedInTurn = true;
      control.focus();
      queueMicrotask(() => (focusedInTurn = false));
    }
  };
  const onEdit = (event: Event) => {
    const control = event.target as Control;
    if (!(control instanceof HTMLElement)) return;
    const message = messageOf(control);
    if (message && control.validity?.valid) clear(control, message);
  };
  doc.addEventListener('invalid', onInvalid, true);
  doc.addEventListener('input', onEdit, true);
  doc.addEventListener('change', onEdit, true);
  return () => {
    doc.removeEventListener('invalid', onInvalid, true);
    doc.removeEventListener('input', onEdit, true);
    doc.removeEventListener('change', onEdit, true);
  };
}
