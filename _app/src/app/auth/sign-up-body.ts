import { toTitleCase } from '../core/auth/session-user';

export interface SignUpFields {
  firstName: string;
  lastName: string;
  email: string;
  password: string;
  phone?: string;
}

/** The register body: names title-cased and trimmed, e-mail trimmed, phone only when given. */
export function signUpBody(fields: SignUpFields): Record<string, string> {
  const body: Record<string, string> = {
    first_name: toTitleCase(fields.firstName).trim(),
    last_name: toTitleCase(fields.lastName).trim(),
    email: fields.email.trim(),
    password: fields.password,
  };
  const phone = fields.phone?.trim();
  if (phone) body['phone'] = phone;
  return body;
}
