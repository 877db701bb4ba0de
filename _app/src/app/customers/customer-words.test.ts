import { describe, expect, it } from 'vitest';
import {
  classificationLabel,
  customerStatusLabel,
  consentStatusLabel,
  historyActionLabel,
  historyEntityLabel,
  purposeLabel,
} from './customer-words';

describe('customer words', () => {
  it.each([
    [customerStatusLabel, 'blocked', 'Bloqueado'],
    [classificationLabel, 'internal', 'Interno'],
    [classificationLabel, 'sensitive', 'Sensível'],
    [classificationLabel, 'top_secret', 'top_secret'],
    [classificationLabel, null, ''],
    [purposeLabel, 'customer_management', 'Gestão do cliente'],
    [consentStatusLabel, 'granted', 'Concedido'],
    [consentStatusLabel, 'revoked', 'Revogado'],
    [historyEntityLabel, 'customer', 'cliente'],
    [historyEntityLabel, 'customer_address', 'endereço'],
    [historyEntityLabel, 'invoice', 'invoice'],
    [historyActionLabel, 'create', 'criação'],
    [historyActionLabel, 'update', 'alteração'],
    [historyActionLabel, '', 'alteração'],
    [historyActionLabel, 'merge', 'merge'],
  ] as const)('%o(%o) reads %o', (label, value, expected) => {
    expect(label(value)).toBe(expected);
  });
});
