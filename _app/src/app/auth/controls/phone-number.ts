export interface CallingCode {
  code: string;
  country: string;
  flag: string;
}

export const ddiList: readonly CallingCode[] = [
  { code: '+55', country: 'Brasil', flag: '🇧🇷' },
  { code: '+1', country: 'EUA / Canadá', flag: '🇺🇸' },
  { code: '+351', country: 'Portugal', flag: '🇵🇹' },
  { code: '+34', country: 'Espanha', flag: '🇪🇸' },
  { code: '+44', country: 'Reino Unido', flag: '🇬🇧' },
  { code: '+49', country: 'Alemanha', flag: '🇩🇪' },
  { code: '+33', country: 'França', flag: '🇫🇷' },
  { code: '+39', country: 'Itália', flag: '🇮🇹' },
  { code: '+54', country: 'Argentina', flag: '🇦🇷' },
  { code: '+598', country: 'Uruguai', flag: '🇺🇾' },
  { code: '+595', country: 'Paraguai', flag: '🇵🇾' },
  { code: '+56', country: 'Chile', flag: '🇨🇱' },
  { code: '+57', country: 'Colômbia', flag: '🇨🇴' },
  { code: '+52', country: 'México', flag: '🇲🇽' },
];

export const defaultDdi = '+55';

const listedCodes = new Set(ddiList.map((row) => row.code));
// Longest first, so "+598" is tried before a shorter code it starts with.
const codesByLength = [...listedCodes].sort((a, b) => b.length - a.length);

export function isListedDdi(code: string): boolean {
  return listedCodes.has(code);
}

/** The national number grouped for display; digits only are kept. */
export function formatNumber(text: string, ddi: string): string {
  const digits = String(text ?? '').replace(/\D/g, '');
  if (digits === '') return '';
  if (ddi === defaultDdi) {
    const area = digits.slice(0, 2);
    if (digits.length <= 2) return `(${area}`;
    if (digits.length <= 6) return `(${area}) ${digits.slice(2)}`;
    if (digits.length <= 10) return `(${area}) ${digits.slice(2, 6)}-${digits.slice(6, 10)}`;
    return `(${area}) ${digits.slice(2, 7)}-${digits.slice(7, 11)}`;
  }
  const d = digits.slice(0, 14);
  if (d.length <= 4) return d;
  if (d.length <= 7) return `${d.slice(0, 3)} ${d.slice(3)}`;
  if (d.length <= 10) return `${d.slice(0, 3)} ${d.slice(3, 6)} ${d.slice(6)}`;
  return `${d.slice(0, 3)} ${d.slice(3, 6)} ${d.slice(6, 10)} ${d.slice(10)}`;
}

export interface SplitNumber {
  ddi: string;
  rest: string;
}

/**
 * Splits "+<code><separator?><number>". A code set apart by a separator is taken as written.
 * When the digits run on, the longest listed code they start with wins ("+5511987654321" is
 * Brazil), and only an unlisted prefix falls back to its first four digits.
 */
export function splitInternational(text: string, separators: RegExp): SplitNumber | null {
  const match = /^\+(\d+)(.*)$/s.exec(text);
  if (!match) return null;
  const [, digits, after] = match;
  if (digits.length <= 4 && (after === '' || separators.test(after[0]))) {
    const rest = after === '' ? '' : after.slice(1);
    return { ddi: `+${digits}`, rest };
  }
  const listed = codesByLength.find((code) => digits.startsWith(code.slice(1)));
  const ddi = listed ?? `+${digits.slice(0, 4)}`;
  return { ddi, rest: digits.slice(ddi.length - 1) + after };
}

const storedSeparator = /\s/;
const typedSeparator = /[\s.-]/;

export interface PhoneState {
  selectedDdi: string;
  isCustomDdi: boolean;
  customDdiValue: string;
  rawNumber: string;
}

function withCode(ddi: string, number: string): Omit<PhoneState, 'rawNumber'> & { number: string } {
  return isListedDdi(ddi)
    ? { selectedDdi: ddi, isCustomDdi: false, customDdiValue: '+', number }
    : { selectedDdi: defaultDdi, isCustomDdi: true, customDdiValue: ddi, number };
}

/** The field's state for a value the form writes. */
export function parseStoredPhone(value: unknown): PhoneState {
  const empty: PhoneState = {
    selectedDdi: defaultDdi,
    isCustomDdi: false,
    customDdiValue: '+',
    rawNumber: '',
  };
  if (typeof value !== 'string' || value.trim() === '') return empty;
  const text = value.trim();
  const split = splitInternational(text, storedSeparator);
  if (!split) return { ...empty, rawNumber: formatNumber(text, defaultDdi) };
  const { number, ...code } = withCode(split.ddi, split.rest.trimStart());
  return { ...code, rawNumber: formatNumber(number, split.ddi) };
}

/** The code in use: the custom one (normalised, "+55" when empty) or the selected one. */
export function activeDdiOf(
  state: Pick<PhoneState, 'selectedDdi' | 'isCustomDdi' | 'customDdiValue'>,
): string {
  if (!state.isCustomDdi) return state.selectedDdi;
  const custom = state.customDdiValue.trim();
  if (custom === '' || custom === '+') return defaultDdi;
  return custom.startsWith('+') ? custom : `+${custom}`;
}

/** What the user typed in the number input: a new code (when typed with "+") and the number. */
export function parseTypedPhone(
  typed: string,
  activeDdi: string,
): { code: Omit<PhoneState, 'rawNumber'> | null; number: string; ddi: string } {
  const text = typed.trim();
  if (text.startsWith('+')) {
    const split = splitInternational(text, typedSeparator);
    if (split) {
      const { number, ...code } = withCode(split.ddi, split.rest);
      return { code, number: formatNumber(number, split.ddi), ddi: split.ddi };
    }
  }
  let digits = typed;
  if (activeDdi === defaultDdi) {
    const only = typed.replace(/\D/g, '');
    if (only.startsWith('55') && (only.length === 12 || only.length === 13)) digits = only.slice(2);
  }
  return { code: null, number: formatNumber(digits, activeDdi), ddi: activeDdi };
}

/** The custom code input keeps digits and one leading "+". */
export function sanitizeCustomDdi(text: string): string {
  const kept = text.replace(/[^\d+]/g, '');
  return kept.startsWith('+')
    ? '+' + kept.slice(1).replace(/\+/g, '')
    : '+' + kept.replace(/\+/g, '');
}

/** The form's value: empty, or the code, a blank and the formatted number. */
export function phoneValue(activeDdi: string, rawNumber: string): string {
  const number = rawNumber.trim();
  return number === '' ? '' : `${activeDdi} ${number}`;
}

export function dynamicPlaceholderOf(
  state: Pick<PhoneState, 'selectedDdi' | 'isCustomDdi'>,
): string {
  return state.selectedDdi === defaultDdi && !state.isCustomDdi ? '(11) 90000-0000' : '00000-0000';
}
