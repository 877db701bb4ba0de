import type { HealthItem } from '../shared/module-kit/operational-health';
import type { Supplier } from '../core/api/supplier.models';
import { hasNoContact, hasNoTaxId, hasNoTerms, isActiveSupplier } from './supplier-display';

export interface SupplierHealth {
  score: number;
  summary: string;
  attention: string;
  items: HealthItem[];
}

/** The data quality of the page's active suppliers: document, a commercial channel, terms. */
export function supplierHealth(suppliers: readonly Supplier[]): SupplierHealth {
  const active = suppliers.filter(isActiveSupplier);
  const noDocument = active.filter(hasNoTaxId).length;
  const noContact = active.filter(hasNoContact).length;
  const noTerms = active.filter(hasNoTerms).length;
  const attention = noDocument + noContact + noTerms;
  const score = active.length ? Math.round((1 - attention / (active.length * 3)) * 100) : 100;
  return {
    score,
    summary: score >= 80 ? 'Base saudável' : 'Base em revisão',
    attention: attention === 1 ? '1 ponto pede atenção' : `${attention} pontos pedem atenção`,
    items: [
      { label: `${noDocument} fornecedores`, detail: 'sem documento fiscal' },
      { label: `${noContact} contatos`, detail: 'sem canal comercial' },
      { label: `${noTerms} condições`, detail: 'sem prazo de pagamento' },
    ],
  };
}
