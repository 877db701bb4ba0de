import type { AbstractControl, ValidationErrors, ValidatorFn } from '@angular/forms';

import type { AuthUser, SessionUser } from '../session/session-models';

// Letters after these start a new word: white space, hyphen, underscore, apostrophes.
const wordStart = /(^|[\s\-_'’])(\p{L})/gu;
const nameSeparators = /[\s\-_'’]+/u;

/** Lower-cases the text and capitalises the first letter of every word. */
export function toTitleCase(text: string | null | undefined): string {
  if (typeof text !== 'string' || text === '') return '';
  return text
    .toLowerCase()
    .replace(wordStart, (_, before: string, letter: string) => before + letter.toUpperCase());
}

function text(value: unknown): string | undefined {
  return typeof value === 'string' ? value : undefined;
}

function flag(value: unknown): boolean {
  return value === true || value === 1 || value === 'true' || value === '1';
}

/** The API's user record as the session keeps it; junk fields count as absent. */
export function toSessionUser(user: AuthUser | null | undefined): SessionUser {
  const record: Record<string, unknown> =
    typeof user === 'object' && user !== null ? (user as Record<string, unknown>) : {};
  const firstName = toTitleCase(text(record['first_name']));
  const lastName = toTitleCase(text(record['last_name']));
  const email = text(record['email']) ?? '';
  const fullName = `${firstName} ${lastName}`.trim();
  const name = toTitleCase([text(record['name']), fullName, email].find((v) => !!v));
  const id = record['id'];
  const session: SessionUser = {
    id: typeof id === 'number' || typeof id === 'string' ? id : '',
    firstName,
    lastName,
    name,
    email,
    status: text(record['status']) || 'active',
    isSuperAdmin: flag(record['is_super_admin']),
  };
  const language = text(record['language']);
  if (language !== undefined) session.language = language;
  const avatar = ['avatar_url', 'avatarUrl', 'photo_url', 'photoUrl']
    .map((key) => text(record[key]))
    .find((v) => !!v);
  if (avatar) session.avatarUrl = avatar;
  return session;
}

/** Fails with `mustBeCapitalized` when any name in the value starts with a lower-case letter. */
export function capitalizedNameValidator(): ValidatorFn {
  return (control: AbstractControl): ValidationErrors | null => {
    const value: unknown = control.value;
    if (typeof value !== 'string' || value === '') return null;
    const lowerStart = value
      .trim()
      .split(nameSeparators)
      .some((piece) => piece !== '' && /^\p{Ll}/u.test(piece));
    return lowerStart ? { mustBeCapitalized: true } : null;
  };
}
