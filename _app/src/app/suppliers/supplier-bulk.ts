import type { SupplierBulkResult } from '../core/api/supplier.models';

export type SupplierAction = 'archive' | 'restore' | 'delete';

export interface PendingSupplierAction {
  action: SupplierAction;
  ids: number[];
}

export interface ConfirmTexts {
  title: string;
  warning: string;
  confirm: string;
  destructive: boolean;
}

export function confirmTexts({ action, ids }: PendingSupplierAction): ConfirmTexts {
  const many = ids.length > 1;
  const n = ids.length;
  if (action === 'delete') {
    return {
      title: many ? `Excluir ${n} fornecedores` : 'Excluir fornecedor',
      warning: many
        ? 'A exclusão é definitiva e não pode ser desfeita. Fornecedores vinculados a itens do catálogo serão preservados.'
        : 'A exclusão é definitiva e não pode ser desfeita.',
      confirm: 'Excluir definitivamente',
      destructive: true,
    };
  }
  const restore = action === 'restore';
  return {
    title: restore
      ? many
        ? `Restaurar ${n} fornecedores`
        : 'Restaurar fornecedor'
      : many
        ? `Arquivar ${n} fornecedores`
        : 'Arquivar fornecedor',
    warning: many
      ? 'Os registros saem da lista ativa e podem ser restaurados depois.'
      : 'O registro sai da lista ativa e pode ser restaurado depois.',
    confirm: restore ? 'Restaurar' : 'Arquivar',
    destructive: false,
  };
}

const figure = (value: unknown) => {
  const n = Number(value);
  return Number.isFinite(n) ? n : 0;
};

/** The toast after a bulk answer; missing figures count as 0. */
export function bulkToast(
  action: SupplierAction,
  result: SupplierBulkResult | null | undefined,
): { tone: 'success' | 'error'; message: string } {
  if (action === 'delete') {
    const deleted = figure(result?.deleted);
    const blocked = Array.isArray(result?.blocked) ? result.blocked.length : 0;
    if (blocked > 0) {
      return {
        tone: 'error',
        message: `${deleted} excluído(s). ${blocked} vinculado(s) ao catálogo não puderam ser excluídos.`,
      };
    }
    return {
      tone: 'success',
      message: deleted === 1 ? 'Fornecedor excluído.' : `${deleted} fornecedores excluídos.`,
    };
  }
  const affected = figure(result?.affected);
  if (action === 'restore') {
    return {
      tone: 'success',
      message: affected === 1 ? 'Fornecedor restaurado.' : `${affected} fornecedores restaurados.`,
    };
  }
  return {
    tone: 'success',
    message: affected === 1 ? 'Fornecedor arquivado.' : `${affected} fornecedores arquivados.`,
  };
}
