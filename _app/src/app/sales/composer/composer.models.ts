// The sales composer's operations: one per tab, each a sale, a quote or an order being composed.
import { RecordId } from '../../core/api/api-envelopes';
import { SaleCustomerRef, SaleKind, SaleLine } from '../sales.models';

export type ShippingType = 'none' | 'delivery' | 'cif' | 'fob' | string;
export type FiscalType = 'none' | 'nfce' | 'nfe' | string;
export type PaymentMethod = 'pix' | 'card' | 'cash' | 'installment' | string;
export type ComposerDrawer = 'discount' | 'shipping' | 'fiscal' | 'notes';
export type ComposerModal = 'manualItem' | 'notes' | 'seller' | 'shipping' | 'fiscal';

export interface SaleSeller {
  id: number;
  name: string;
  email: string;
  role: string;
  avatarUrl?: string;
  isSelf: boolean;
}

export interface AdditionalSeller {
  id: number;
  name: string;
  email: string;
  commissionPercent?: number;
}

export interface OperationPayment {
  id: string;
  method: PaymentMethod;
  amount: number;
  cashReceived?: number;
}

export interface ComposerLine extends SaleLine {
  availableStock: number;
  costPrice?: number;
  maxDiscountPercent: number | null;
  minPrice: number | null;
}

/** The sale of a tab, as the device keeps it (the tab's searches are in `ComposerTab`). */
export interface SalesOperation {
  id: string;
  kind: SaleKind;
  number: string;
  customer: SaleCustomerRef | null;
  walkIn: boolean;
  seller: SaleSeller;
  lines: ComposerLine[];
  itemKind: 'product' | 'service';
  globalDiscount: number;
  shipping: number;
  shippingType: ShippingType;
  dueDate: string;
  fiscalType: FiscalType;
  fiscalTaxId: string;
  fiscalNotes: string;
  additionalSeller: AdditionalSeller | null;
  paymentMethod: PaymentMethod;
  cashReceived: number;
  splitPayment: boolean;
  payments: OperationPayment[];
  notes: string;
  /** The key of this operation's create, made at its first save, so a retry is recognised. */
  idempotencyKey?: string;
  /** The document the service created for this operation: later saves update it. */
  documentId?: RecordId;
}

export const kindLabels: Readonly<Record<SaleKind, string>> = {
  sales: 'Venda',
  quotes: 'Orçamento',
  orders: 'Pedido',
};

const paymentLabels: Readonly<Record<string, string>> = {
  pix: 'PIX',
  card: 'Cartão',
  cash: 'Dinheiro',
  installment: 'A prazo',
};
const shippingLabels: Readonly<Record<string, string>> = {
  pickup: 'Retirada no local',
  delivery: 'Entrega própria',
  cif: 'CIF (Emitente)',
  fob: 'FOB (Destinatário)',
};
const fiscalLabels: Readonly<Record<string, string>> = { nfce: 'NFC-e', nfe: 'NF-e' };

const own = (table: Readonly<Record<string, string>>, key: string) =>
  Object.hasOwn(table, key) ? table[key] : undefined;

export const kindLabel = (kind: string): string =>
  own(kindLabels as Record<string, string>, kind) ?? kind;
export const paymentLabel = (method: string): string => own(paymentLabels, method) ?? method;
export const shippingLabel = (type: string): string => own(shippingLabels, type) ?? 'Sem frete';
export const fiscalLabel = (type: string): string => own(fiscalLabels, type) ?? 'Sem nota';

export const PAYMENT_METHODS: readonly PaymentMethod[] = ['pix', 'card', 'cash', 'installment'];
