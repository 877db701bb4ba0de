import {
  activeDdiOf,
  formatNumber,
  parseStoredPhone,
  parseTypedPhone,
  phoneValue,
  sanitizeCustomDdi,
} from './phone-number';

describe('formatNumber', () => {
  it.each([
    ['', '+55', ''],
    ['abc', '+55', ''],
    ['1', '+55', '(1'],
    ['11', '+55', '(11'],
    ['119', '+55', '(11) 9'],
    ['119876', '+55', '(11) 9876'],
    ['1198765432', '+55', '(11) 9876-5432'],
    ['11987654321', '+55', '(11) 98765-4321'],
    ['(11) 98765-43219999', '+55', '(11) 98765-4321'],
    ['1234', '+1', '1234'],
    ['1234567', '+1', '123 4567'],
    ['2125551234', '+1', '212 555 1234'],
    ['912345678', '+351', '912 345 678'],
    ['123456789012345678', '+49', '123 456 7890 1234'],
  ])('%j with %s -> %j', (text, ddi, expected) => {
    expect(formatNumber(text, ddi)).toBe(expected);
  });
});

describe('parseStoredPhone', () => {
  it.each([
    ['empty', '', '+55', false, '+', ''],
    ['not text', 42, '+55', false, '+', ''],
    [
      'Brazilian mobile as the field hands it',
      '+55 (11) 98765-4321',
      '+55',
      false,
      '+',
      '(11) 98765-4321',
    ],
    ['Portugal, three groups of three', '+351 912345678', '+351', false, '+', '912 345 678'],
    ['an unlisted code', '+999 1234567', '+55', true, '+999', '123 4567'],
    ['no code: read as Brazilian', '11987654321', '+55', false, '+', '(11) 98765-4321'],
    // Digits run together: the longest listed code, not the first four digits.
    ['Brazil with no blank', '+5511987654321', '+55', false, '+', '(11) 98765-4321'],
    ['United States with no blank', '+12125551234', '+1', false, '+', '212 555 1234'],
    ['Uruguay before a shorter code', '+59899123456', '+598', false, '+', '991 234 56'],
    ['unlisted with no blank keeps four digits', '+99912345678', '+55', true, '+9991', '234 5678'],
  ])('%s', (_name, value, selected, custom, customValue, raw) => {
    expect(parseStoredPhone(value)).toEqual({
      selectedDdi: selected,
      isCustomDdi: custom,
      customDdiValue: customValue,
      rawNumber: raw,
    });
  });

  it.each(['+5511987654321', '+12125551234', '+351 912 345 678', '+55 (21) 3456-7890'])(
    'a stored %s is saved back with the same digits',
    (stored) => {
      const state = parseStoredPhone(stored);
      const saved = phoneValue(activeDdiOf(state), state.rawNumber);
      expect(saved.replace(/\D/g, '')).toBe(stored.replace(/\D/g, ''));
    },
  );
});

describe('parseTypedPhone', () => {
  it.each([
    ['13 digits with the country code', '5511987654321', '+55', null, '(11) 98765-4321'],
    ['12 digits with the country code', '551134567890', '+55', null, '(11) 3456-7890'],
    ['pasted with formatting', '+55 (11) 98765-4321', '+55', '+55', '(11) 98765-4321'],
    ['a code and a hyphen', '+351-912345678', '+55', '+351', '912 345 678'],
    ['a code and a point', '+44.2079460000', '+55', '+44', '207 946 0000'],
    ['five digits after "+", unlisted', '+99912', '+55', '+9991', '2'],
    ['a listed code runs into the number', '+5511987654321', '+55', '+55', '(11) 98765-4321'],
    ['a lone digit after "+" is a custom code', '+7', '+55', '+7', ''],
    ['55 kept with another active code', '5511987654321', '+1', null, '551 198 7654 321'],
    ['11 digits starting with 55 are a number', '55912345678', '+55', null, '(55) 91234-5678'],
  ])('%s', (_name, typed, active, code, number) => {
    const result = parseTypedPhone(typed, active);
    expect(result.number).toBe(number);
    expect(result.code === null ? null : activeDdiOf(result.code)).toBe(code);
  });
});

describe('activeDdiOf and the custom code', () => {
  it.each([
    [{ selectedDdi: '+351', isCustomDdi: false, customDdiValue: '+999' }, '+351'],
    [{ selectedDdi: '+55', isCustomDdi: true, customDdiValue: ' +999 ' }, '+999'],
    [{ selectedDdi: '+1', isCustomDdi: true, customDdiValue: '+' }, '+55'],
    [{ selectedDdi: '+1', isCustomDdi: true, customDdiValue: '' }, '+55'],
    [{ selectedDdi: '+55', isCustomDdi: true, customDdiValue: '81' }, '+81'],
  ])('%j -> %s', (state, expected) => {
    expect(activeDdiOf(state)).toBe(expected);
  });

  it.each([
    ['+81', '+81'],
    ['81', '+81'],
    ['8+1', '+81'],
    ['+8a1', '+81'],
    ['+8+1', '+81'],
    ['', '+'],
  ])('typed %j keeps %j', (typed, kept) => {
    expect(sanitizeCustomDdi(typed)).toBe(kept);
  });

  it.each([
    ['+55', '', ''],
    ['+55', '  ', ''],
    ['+55', '(11) 98765-4321', '+55 (11) 98765-4321'],
  ])('value of %s and %j is %j', (ddi, raw, value) => {
    expect(phoneValue(ddi, raw)).toBe(value);
  });
});
