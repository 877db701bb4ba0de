import type { SupportedLocale } from '../app/core/i18n/locales';

export const validationNames = [
  'invalidEmail',
  'weakPassword',
  'passwordsDoNotMatch',
  'requiredName',
  'requiredLastName',
  'requiredPassword',
  'acceptTerms',
  'invalidPhone',
  'nameTooShort',
  'weak',
] as const;

export type ValidationName = (typeof validationNames)[number];
export type ValidationTexts = Record<`validation.${ValidationName}`, string>;

export const validationDictionary: Record<SupportedLocale, ValidationTexts> = {
  'pt-BR': {
    'validation.invalidEmail': 'Informe um e-mail válido.',
    'validation.weakPassword': 'Use ao menos 8 caracteres.',
    'validation.passwordsDoNotMatch': 'As senhas não coincidem.',
    'validation.requiredName': 'Informe seu nome.',
    'validation.requiredLastName': 'Informe seu sobrenome.',
    'validation.requiredPassword': 'Informe sua senha.',
    'validation.acceptTerms': 'É preciso aceitar os termos.',
    'validation.invalidPhone': 'Informe um telefone válido.',
    'validation.nameTooShort': 'Use ao menos 2 caracteres.',
    'validation.weak': 'Dados inválidos.',
  },
  en: {
    'validation.invalidEmail': 'Enter a valid email address.',
    'validation.weakPassword': 'Use at least 8 characters.',
    'validation.passwordsDoNotMatch': 'Passwords do not match.',
    'validation.requiredName': 'Enter your first name.',
    'validation.requiredLastName': 'Enter your last name.',
    'validation.requiredPassword': 'Enter your password.',
    'validation.acceptTerms': 'You must accept the terms.',
    'validation.invalidPhone': 'Enter a valid phone number.',
    'validation.nameTooShort': 'Use at least 2 characters.',
    'validation.weak': 'Invalid data.',
  },
  es: {
    'validation.invalidEmail': 'Introduce un correo válido.',
    'validation.weakPassword': 'Usa al menos 8 caracteres.',
    'validation.passwordsDoNotMatch': 'Las contraseñas no coinciden.',
    'validation.requiredName': 'Introduce tu nombre.',
    'validation.requiredLastName': 'Introduce tu apellido.',
    'validation.requiredPassword': 'Introduce tu contraseña.',
    'validation.acceptTerms': 'Debes aceptar los términos.',
    'validation.invalidPhone': 'Introduce un teléfono válido.',
    'validation.nameTooShort': 'Usa al menos 2 caracteres.',
    'validation.weak': 'Datos no válidos.',
  },
};

/** Built-in Portuguese texts, used when no dictionary has the message. */
export const validationFallback: Record<ValidationName, string> = {
  invalidEmail: 'Informe um e-mail válido.',
  weakPassword: 'Use ao menos 8 caracteres.',
  passwordsDoNotMatch: 'As senhas não coincidem.',
  requiredName: 'Informe seu nome.',
  requiredLastName: 'Informe seu sobrenome.',
  requiredPassword: 'Informe sua senha.',
  acceptTerms: 'É preciso aceitar os termos.',
  invalidPhone: 'Informe um telefone válido.',
  nameTooShort: 'Use ao menos 2 caracteres.',
  weak: 'Dados inválidos.',
};

/** Asked of the name fields: every name starts with a capital letter. */
export const capitalizationMessage: Record<SupportedLocale, string> = {
  'pt-BR': 'Inicie cada nome com letra maiúscula (ex.: Maria Silva).',
  en: 'Capitalize the first letter of each name (e.g. Maria Silva).',
  es: 'Inicie cada nombre con mayúscula (ej.: María Silva).',
};
