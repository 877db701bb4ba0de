export interface PaletteAction {
  id: string;
  symbol: string;
  title: string;
  subtitle: string;
  key: string;
}

export const paletteActions: readonly PaletteAction[] = [
  {
    id: 'new-sale',
    symbol: '＋',
    title: 'Registrar uma nova venda',
    subtitle: 'COMERCIAL · VENDA',
    key: '↵',
  },
  {
    id: 'find-client',
    symbol: '◎',
    title: 'Encontrar um cliente',
    subtitle: 'RELACIONAMENTO · BUSCA',
    key: '⌘ C',
  },
  {
    id: 'cashflow',
    symbol: '⌁',
    title: 'Consultar o fluxo de caixa',
    subtitle: 'FINANCEIRO · PREVISÃO',
    key: '⌘ F',
  },
  {
    id: 'automation',
    symbol: '✦',
    title: 'Criar uma automação',
    subtitle: 'INTELIGÊNCIA · NOVA REGRA',
    key: '⌘ A',
  },
];

/** Actions whose title or subtitle holds the search text, ignoring case; all for an empty search. */
export function matchingActions(query: string): PaletteAction[] {
  const needle = query.trim().toLowerCase();
  if (!needle) return [...paletteActions];
  return paletteActions.filter(
    (a) => a.title.toLowerCase().includes(needle) || a.subtitle.toLowerCase().includes(needle),
  );
}

/** The selection after an arrow key, wrapping at both ends. */
export function movedSelection(index: number, count: number, step: 1 | -1): number {
  if (count === 0) return 0;
  return (((index + step) % count) + count) % count;
}
