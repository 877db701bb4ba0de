// The sales page's figures, pipeline cards and registry texts, as plain functions of the documents.
import { linkBase } from '../core/routing/workspace-url';
import { localeMetadata, type SupportedLocale } from '../core/i18n/locales';
import { toLocalDate } from '../shared/format';
import { Cents, toCents } from '../shared/format/money';
import { localDate } from './composer/composer-operations';
import { isOpenStatus, statusLabel } from './sales-rules';
import { SaleDocument, SaleKind } from './sales.models';

/** The local calendar day of a timestamp (yyyy-mm-dd), or '' when it is not a date. */
export function localDay(timestamp: string | undefined): string {
  const at = toLocalDate(timestamp);
  return at ? localDate(at) : '';
}

const completedOn = (doc: SaleDocument, today: string) =>
  doc.status === 'completed' && localDay(doc.updatedAt) === today;

const sumTotals = (docs: readonly SaleDocument[]): Cents =>
  docs.reduce((sum, d) => sum + toCents(d.total), 0);

export function heroCounts(docs: readonly SaleDocument[], today: string) {
  const open = (kind: string) =>
    docs.filter((d) => d.kind === kind && isOpenStatus(d.status)).length;
  return {
    quotes: open('quotes'),
    orders: open('orders'),
    salesToday: docs.filter((d) => d.kind === 'sales' && completedOn(d, today)).length,
  };
}

export interface CommandFigures {
  todayTotal: Cents;
  todayText: string;
  openTotal: Cents;
  openText: string;
  averageTicket: Cents;
  needAction: string;
}

export function commandFigures(docs: readonly SaleDocument[], today: string): CommandFigures {
  const done = docs.filter((d) => completedOn(d, today));
  const negotiating = docs.filter((d) => ['draft', 'pending', 'sent'].includes(d.status));
  const completed = docs.filter((d) => d.status === 'completed');
  const needAction = docs.filter((d) => d.status === 'draft' || d.status === 'pending').length;
  return {
    todayTotal: sumTotals(done),
    todayText: `${done.length} ${done.length === 1 ? 'operação concluída' : 'operações concluídas'}`,
    openTotal: sumTotals(negotiating),
    openText: `${negotiating.length} ${negotiating.length === 1 ? 'oportunidade aberta' : 'oportunidades abertas'}`,
    averageTicket: completed.length ? Math.round(sumTotals(completed) / completed.length) : 0,
    needAction: String(needAction).padStart(2, '0'),
  };
}

const progress: Readonly<Record<string, [number, string]>> = {
  draft: [20, 'Aguardando envio'],
  pending: [40, 'Aguardando aceite'],
  sent: [55, 'Aguardando aceite'],
  accepted: [70, 'Em preparo'],
  completed: [100, 'Concluída'],
  cancelled: [100, 'Cancelada'],
  rejected: [100, 'Recusado'],
};

export function progressOf(status: string): { percent: number; label: string } {
  const [percent, label] = Object.hasOwn(progress, status)
    ? progress[status]
    : [30, 'Em andamento'];
  return { percent, label };
}

export type CardAction =
  { label: string; kind: 'continue'; target: SaleKind } | { label: string; kind: 'view' };

export function cardAction(doc: SaleDocument): CardAction {
  if (doc.kind === 'quotes' && ['draft', 'pending', 'sent'].includes(doc.status)) {
    return { label: 'Converter em pedido', kind: 'continue', target: 'orders' };
  }
  if (doc.kind === 'orders' && ['accepted', 'pending'].includes(doc.status)) {
    return { label: 'Converter em PDV', kind: 'continue', target: 'sales' };
  }
  return { label: doc.status === 'completed' ? 'Ver comprovante' : 'Ver detalhes', kind: 'view' };
}

const chips: Readonly<Record<string, string>> = {
  sales: 'PDV',
  quotes: 'ORÇAMENTO',
  orders: 'PEDIDO',
};
export const kindChip = (kind: string): string => (Object.hasOwn(chips, kind) ? chips[kind] : kind);

export const itemCount = (doc: SaleDocument): string => {
  const n = doc.lines?.length ?? 0;
  return `${n} ${n === 1 ? 'item' : 'itens'}`;
};

/** The registry's description cell: the first line and how many more. */
export function describeLines(doc: SaleDocument): { first: string; more: string } {
  const lines = doc.lines ?? [];
  return {
    first: lines[0]?.name ?? '',
    more: lines.length > 1 ? `+ ${lines.length - 1} item(ns)` : '',
  };
}

const sectionLabels: Readonly<Record<string, string>> = {
  sales: 'PDV',
  quotes: 'ORÇAMENTOS',
  orders: 'PEDIDOS',
};
export const sectionLabel = (section: string): string => sectionLabels[section] ?? section;

/** "Documento enviado.": the next status's label in lower case. */
export const statusToast = (status: string): string =>
  `Documento ${statusLabel(status).toLowerCase()}.`;

const pad = (n: number) => String(n).padStart(2, '0');
/** dd/MM, HH:mm in local time, for the pipeline cards. */
export function shortDateTime(timestamp: string | undefined): string {
  const at = toLocalDate(timestamp);
  if (!at) return '';
  return `${pad(at.getDate())}/${pad(at.getMonth() + 1)}, ${pad(at.getHours())}:${pad(at.getMinutes())}`;
}

/** The sales page's own route: the preview tree, or the user's organization. */
export function salesBaseRoute(
  url: string,
  userIndex: number | null,
  organizationIndex: number | null,
): string {
  return `${linkBase(url, userIndex, organizationIndex)}/sales`;
}

const registryFormats = new Map<string, [Intl.DateTimeFormat, Intl.DateTimeFormat]>();

/** A registry date and time in the locale's own order ("16/12/2026 14:05", "12/16/2026 02:05 PM"). */
export function registryDate(value: unknown, locale: SupportedLocale): string {
  const date = toLocalDate(value);
  if (!date) return '';
  const tag = localeMetadata[locale].intl;
  let formats = registryFormats.get(tag);
  if (!formats) {
    formats = [
      new Intl.DateTimeFormat(tag, { day: '2-digit', month: '2-digit', year: 'numeric' }),
      new Intl.DateTimeFormat(tag, { hour: '2-digit', minute: '2-digit' }),
    ];
    registryFormats.set(tag, formats);
  }
  return `${formats[0].format(date)} ${formats[1].format(date)}`;
}
