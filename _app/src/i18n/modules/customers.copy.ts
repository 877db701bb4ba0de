import { registerAreaCopy } from '../../app/core/i18n/area-copy';
import type { SupportedLocale } from '../../app/core/i18n/locales';

/** Texts of the customers banner. */
const ptBR = {
  'hero.eyebrow': 'CLIENTES / CADASTRO MESTRE',
  'hero.title': 'Uma pessoa. Um registro.',
  'hero.subtitle': 'Toda a operação conectada.',
  'hero.description':
    'Dados comerciais, fiscais e operacionais organizados uma única vez para toda a empresa trabalhar sobre a mesma verdade.',
  'hero.badgeConnected': 'BASE CONECTADA',
  'hero.badgeGdpr': 'LGPD',
  'hero.badgeOffline': 'OFFLINE READY',
  'hero.orbitDoc': 'DOC',
  'hero.orbitContact': 'CONTATO',
  'hero.orbitAddress': 'ENDEREÇO',
  'hero.records': 'REGISTROS',
} as const;

export type CustomersCopyKey = keyof typeof ptBR;

const en: Record<CustomersCopyKey, string> = {
  'hero.eyebrow': 'CUSTOMERS / MASTER RECORD',
  'hero.title': 'One person. One record.',
  'hero.subtitle': 'The whole operation connected.',
  'hero.description':
    'Commercial, tax and operational data organized once, so the whole company works from the same truth.',
  'hero.badgeConnected': 'CONNECTED BASE',
  'hero.badgeGdpr': 'GDPR',
  'hero.badgeOffline': 'OFFLINE READY',
  'hero.orbitDoc': 'DOC',
  'hero.orbitContact': 'CONTACT',
  'hero.orbitAddress': 'ADDRESS',
  'hero.records': 'RECORDS',
};

const es: Record<CustomersCopyKey, string> = {
  'hero.eyebrow': 'CLIENTES / REGISTRO MAESTRO',
  'hero.title': 'Una persona. Un registro.',
  'hero.subtitle': 'Toda la operación conectada.',
  'hero.description':
    'Datos comerciales, fiscales y operativos organizados una sola vez para que toda la empresa trabaje sobre la misma verdad.',
  'hero.badgeConnected': 'BASE CONECTADA',
  'hero.badgeGdpr': 'RGPD',
  'hero.badgeOffline': 'LISTO SIN CONEXIÓN',
  'hero.orbitDoc': 'DOC',
  'hero.orbitContact': 'CONTACTO',
  'hero.orbitAddress': 'DIRECCIÓN',
  'hero.records': 'REGISTROS',
};

export const customersCopy: Record<SupportedLocale, Record<CustomersCopyKey, string>> = {
  'pt-BR': ptBR,
  en,
  es,
};

// Importing this file (the area's own chunk does) makes its texts readable through `copy('customers')`.
registerAreaCopy('customers', customersCopy);
