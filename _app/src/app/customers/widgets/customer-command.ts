export type CustomerCommandId = 'new' | 'search' | 'import' | 'export';

export interface CustomerCommandAction {
  id: CustomerCommandId;
  icon: string;
  title: string;
  subtitle: string;
  shortcut: string;
}

export const customerCommandActions: readonly CustomerCommandAction[] = [
  {
    id: 'new',
    icon: 'plus',
    title: 'Cadastrar um novo cliente',
    subtitle: 'CLIENTES · NOVO REGISTRO',
    shortcut: '↵',
  },
  {
    id: 'search',
    icon: 'search',
    title: 'Buscar na base de clientes',
    subtitle: 'CLIENTES · PESQUISA',
    shortcut: '⌘ C',
  },
  {
    id: 'import',
    icon: 'upload',
    title: 'Importar uma base',
    subtitle: 'CLIENTES · IMPORTAÇÃO',
    shortcut: '⌘ I',
  },
  {
    id: 'export',
    icon: 'download',
    title: 'Exportar a base de clientes',
    subtitle: 'CLIENTES · EXPORTAÇÃO',
    shortcut: '⌘ E',
  },
];

export function filterCommands(
  actions: readonly CustomerCommandAction[],
  text: string,
): CustomerCommandAction[] {
  const needle = text.trim().toLowerCase();
  if (needle === '') return [...actions];
  return actions.filter(
    (a) => a.title.toLowerCase().includes(needle) || a.subtitle.toLowerCase().includes(needle),
  );
}

/** The next selected index for an arrow key, wrapping around. */
export function moveSelection(index: number, count: number, step: 1 | -1): number {
  if (count === 0) return 0;
  return (index + step + count) % count;
}
