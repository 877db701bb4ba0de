// The three kinds of sub-records of a supplier: their dialog fields, defaults, row texts and toasts.
import type {
  SupplierAddress,
  SupplierBankAccount,
  SupplierContact,
  SupplierRelated,
} from '../../core/api/supplier.models';
import type { RelatedField, RelatedValues } from '../../shared/registry';

export type RelatedKind = 'contacts' | 'addresses' | 'bank';

export interface RelatedKindSpec {
  path: SupplierRelated;
  fields: readonly RelatedField[];
  defaults: () => RelatedValues;
  newLabel: string;
  newTitle: string;
  editTitle: string;
  saveLabel: string;
  width: string;
  empty: string;
  saved: string;
  saveError: string;
}

export const relatedKinds: Readonly<Record<RelatedKind, RelatedKindSpec>> = {
  contacts: {
    path: 'contacts',
    fields: [
      { key: 'name', label: 'Nome', type: 'text', required: true },
      { key: 'role', label: 'Cargo / área', type: 'text' },
      { key: 'email', label: 'E-mail', type: 'email' },
      { key: 'phone', label: 'Telefone', type: 'text' },
      { key: 'is_primary', label: ' Contato principal', type: 'checkbox', full: true },
    ],
    defaults: () => ({ name: '', email: '', phone: '', role: '', is_primary: false }),
    newLabel: '＋ Novo contato',
    newTitle: 'Novo contato',
    editTitle: 'Editar contato',
    saveLabel: 'Salvar contato',
    width: '620px',
    empty: 'Nenhum contato cadastrado.',
    saved: 'Contato salvo.',
    saveError: 'Não foi possível salvar o contato.',
  },
  addresses: {
    path: 'addresses',
    fields: [
      { key: 'label', label: 'Identificação', type: 'text' },
      { key: 'postal_code', label: 'CEP', type: 'text' },
      { key: 'city', label: 'Cidade', type: 'text', required: true },
      { key: 'state_code', label: 'Estado', type: 'text' },
      { key: 'street', label: 'Logradouro', type: 'text' },
      { key: 'number', label: 'Número', type: 'text' },
      { key: 'district', label: 'Bairro', type: 'text' },
      { key: 'complement', label: 'Complemento', type: 'text' },
      { key: 'is_primary', label: ' Endereço principal', type: 'checkbox', full: true },
    ],
    defaults: () => ({
      label: 'Principal',
      postal_code: '',
      state_code: '',
      city: '',
      district: '',
      street: '',
      number: '',
      complement: '',
      country_code: 'BR',
      is_primary: false,
    }),
    newLabel: '＋ Novo endereço',
    newTitle: 'Novo endereço',
    editTitle: 'Editar endereço',
    saveLabel: 'Salvar endereço',
    width: '700px',
    empty: 'Nenhum endereço cadastrado.',
    saved: 'Endereço salvo.',
    saveError: 'Não foi possível salvar o endereço.',
  },
  bank: {
    path: 'bank-accounts',
    fields: [
      { key: 'bank_name', label: 'Banco', type: 'text', required: true },
      { key: 'account_holder', label: 'Titular', type: 'text' },
      { key: 'document', label: 'Documento', type: 'text' },
      { key: 'branch', label: 'Agência', type: 'text' },
      { key: 'account_number', label: 'Conta', type: 'text' },
      { key: 'pix_key', label: 'Chave PIX', type: 'text' },
      { key: 'is_primary', label: ' Conta principal', type: 'checkbox', full: true },
    ],
    defaults: () => ({
      bank_name: '',
      account_holder: '',
      document: '',
      branch: '',
      account_number: '',
      pix_key: '',
      is_primary: false,
    }),
    newLabel: '＋ Nova conta',
    newTitle: 'Nova conta bancária',
    editTitle: 'Editar conta bancária',
    saveLabel: 'Salvar conta',
    width: '700px',
    empty: 'Nenhuma conta bancária cadastrada.',
    saved: 'Conta bancária salva.',
    saveError: 'Não foi possível salvar a conta bancária.',
  },
};

const part = (value: string | null | undefined) => value || '—';

/** The two lines of a row in the record page's lists. */
export function contactLines(c: SupplierContact): [string, string] {
  return [
    c.name ?? '',
    `${c.role || 'Contato comercial'} · ${c.email || c.phone || 'Sem canal informado'}`,
  ];
}

export function addressLines(a: SupplierAddress): [string, string] {
  return [
    `${a.label ?? ''} · ${a.city ?? ''}/${a.state_code ?? ''}`,
    `${a.street ?? ''}, ${a.number ?? ''} · ${a.postal_code ?? ''}`,
  ];
}

export function bankLines(b: SupplierBankAccount): [string, string] {
  return [
    `${b.bank_name ?? ''} · ${b.account_holder || 'Titular não informado'}`,
    `Ag. ${part(b.branch)} · Conta ${part(b.account_number)} · PIX ${part(b.pix_key)}`,
  ];
}
