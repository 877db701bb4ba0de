// The sales module's vocabulary: sections, status labels and classes, allowed actions, prefixes.
import { ModuleTab } from '../shared/module-kit/module-tabs';
import { SaleAction, SaleKind, SaleStatus } from './sales.models';

export const salesSections: readonly ModuleTab[] = [
  { id: 'sales', path: 'sales', index: '01', label: 'Vendas' },
  { id: 'quotes', path: 'quotes', index: '02', label: 'Orçamentos' },
  { id: 'orders', path: 'orders', index: '03', label: 'Pedidos' },
];

/** The section of a route path; absent or unknown paths give `sales`. */
export function saleKindFromPath(path: string | null | undefined): SaleKind {
  return (salesSections.find((s) => s.path === path)?.id as SaleKind | undefined) ?? 'sales';
}

export const saleStatusLabels: Readonly<Record<SaleStatus, string>> = {
  draft: 'Rascunho',
  pending: 'Pendente',
  sent: 'Enviado',
  accepted: 'Aceito',
  completed: 'Concluída',
  cancelled: 'Cancelada',
  rejected: 'Recusado',
};

export const saleStatusClasses: Readonly<Record<SaleStatus, string>> = {
  draft: 'status-draft',
  pending: 'status-pending',
  sent: 'status-sent',
  accepted: 'status-accepted',
  completed: 'status-completed',
  cancelled: 'status-cancelled',
  rejected: 'status-rejected',
};

export const saleAllowedActions: Readonly<Record<SaleStatus, readonly SaleAction[]>> = {
  draft: ['send', 'edit', 'delete'],
  pending: ['complete', 'cancel', 'edit'],
  sent: ['accept', 'reject', 'cancel'],
  accepted: ['complete', 'cancel'],
  completed: [],
  cancelled: ['restore'],
  rejected: ['restore'],
};

const known = <T>(table: Readonly<Record<string, T>>, status: string): T | undefined =>
  Object.hasOwn(table, status) ? table[status] : undefined;

export function statusLabel(status: string): string {
  return known(saleStatusLabels, status) ?? status;
}

export function statusClass(status: string): string {
  return known(saleStatusClasses, status) ?? '';
}

/** The actions of a status, in order; an unknown status allows nothing. */
export function allowedActions(status: string): readonly SaleAction[] {
  return known(saleAllowedActions, status) ?? [];
}

export function isActionAllowed(status: string, action: SaleAction): boolean {
  return allowedActions(status).includes(action);
}

export const saleNumberPrefixes: Readonly<Record<SaleKind, string>> = {
  sales: 'VEN',
  quotes: 'ORC',
  orders: 'PED',
};

const nextStatuses: Readonly<Partial<Record<SaleAction, Readonly<Record<string, SaleStatus>>>>> = {
  send: { draft: 'pending', pending: 'sent' },
  accept: { sent: 'accepted' },
  reject: { sent: 'rejected' },
  cancel: { draft: 'cancelled', pending: 'cancelled', sent: 'cancelled', accepted: 'cancelled' },
  restore: { cancelled: 'draft', rejected: 'draft' },
};

/** The status an action moves a document to; null when the pair changes nothing. */
export function nextStatus(action: string, from: string): SaleStatus | null {
  const row = known(nextStatuses as Record<string, Record<string, SaleStatus>>, action);
  return (row && known(row, from)) ?? null;
}

/** Documents that are still being negotiated or prepared. */
export const isOpenStatus = (status: string): boolean =>
  status !== 'completed' && status !== 'cancelled' && status !== 'rejected';
