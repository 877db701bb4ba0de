import type { SupportedLocale } from '../../core/i18n/locales';

export const outcomeKeys = [
  'profit',
  'relationship',
  'control',
  'predictability',
  'efficiency',
  'automation',
] as const;
export type OutcomeKey = (typeof outcomeKeys)[number];
export const defaultOutcomeKey: OutcomeKey = 'relationship';

export type Metric = readonly [value: string, label: string, delta: string];

export interface Outcome {
  key: OutcomeKey;
  accent: string;
  kicker: string;
  /** Two lines; markup of this static data only, bound through Angular's sanitising binding. */
  title: string;
  copy: string;
  formula: readonly string[];
  word: string;
  score: string;
  suffix: string;
  label: string;
  delta: string;
  metrics: readonly Metric[];
  chart: readonly number[];
  chartTitle: string;
  total: string;
  chartDelta: string;
  caption: string;
  legend: string;
  action: string;
  impact: string;
  flow: readonly number[];
}

/** The texts a locale replaces; the figures of the base stay. */
export type OutcomeTexts = Omit<Outcome, 'key' | 'accent' | 'score' | 'suffix' | 'chart' | 'flow'>;

export const outcomePicker: Readonly<Record<OutcomeKey, { icon: string; index: string }>> = {
  profit: { icon: '↗', index: '01' },
  relationship: { icon: '◎', index: '02' },
  control: { icon: '▦', index: '03' },
  predictability: { icon: '⌁', index: '04' },
  efficiency: { icon: '◫', index: '05' },
  automation: { icon: '✦', index: '06' },
};

const title = (plain: string, emphasised: string) => `${plain}<br /><em>${emphasised}</em>`;

export const dashboardOutcomes: Readonly<Record<OutcomeKey, Outcome>> = {
  profit: {
    key: 'profit',
    accent: '#f0aa1e',
    kicker: 'RESULTADO 01 · LUCRO QUE APARECE NO CAIXA',
    title: title('Vender mais não basta.', 'É preciso sobrar no fim do mês.'),
    copy: 'Ligamos preços, custos, estoque e vendas para mostrar onde a margem nasce — e onde ela escapa antes de chegar ao caixa.',
    formula: ['Vendas', 'Custos', 'Estoque', 'IA'],
    word: 'LUCRO',
    score: '28',
    suffix: '%',
    label: 'margem média por venda',
    delta: '↗ 3,1 p.p. este mês',
    metrics: [
      ['R$ 92.310', 'Margem bruta do período', '+9,6%'],
      ['28%', 'Margem média por venda', '+3,1 p.p.'],
      ['46', 'Itens com preço a revisar', '7 hoje'],
      ['12h', 'Fechamento sem planilhas', '-4h'],
    ],
    chart: [34, 42, 39, 55, 61, 72, 84],
    chartTitle: 'Margem em movimento',
    total: 'R$ 92,3 mil',
    chartDelta: '↗ 14,7%',
    caption: 'de margem bruta no período',
    legend: 'MARGEM POR VENDA',
    action: '7 produtos vendem abaixo do custo de reposição.',
    impact: 'R$ 5.900',
    flow: [91, 72, 49, 34],
  },
  relationship: {
    key: 'relationship',
    accent: '#78ddd6',
    kicker: 'RESULTADO 02 · RELACIONAMENTO QUE CONTINUA',
    title: title('Um contato não é um cadastro.', 'É uma história em movimento.'),
    copy: 'Unimos conversas, preferências, compras e pós-venda para que cada interação tenha contexto — e cada cliente tenha motivo para voltar.',
    formula: ['Clientes', 'Atendimento', 'Pós-venda', 'IA'],
    word: 'VÍNCULO',
    score: '74',
    suffix: '%',
    label: 'clientes recorrentes',
    delta: '↗ 8,4% este mês',
    metrics: [
      ['R$ 184.720', 'Receita conectada aos clientes', '+12,8%'],
      ['74%', 'Clientes que voltaram', '+8,4%'],
      ['128', 'Oportunidades com contexto', '12 hoje'],
      ['31h', 'Automação no atendimento', '+6h'],
    ],
    chart: [28, 39, 36, 52, 57, 73, 88],
    chartTitle: 'Relacionamento em movimento',
    total: '1.284',
    chartDelta: '↗ 18,2%',
    caption: 'interações com contexto',
    legend: 'CONTEXTO COMPARTILHADO',
    action: '12 clientes estão no momento certo para voltar.',
    impact: 'R$ 8.400',
    flow: [82, 67, 48, 29],
  },
  control: {
    key: 'control',
    accent: '#c6da60',
    kicker: 'RESULTADO 03 · GESTÃO SEM PONTAS SOLTAS',
    title: title('Controle não é burocracia.', 'É saber o que acontece agora.'),
    copy: 'Cadastros, estoque, permissões e auditoria em um só fluxo, para que cada decisão parta do mesmo dado — e não de cinco planilhas.',
    formula: ['Cadastros', 'Estoque', 'Permissões', 'Auditoria'],
    word: 'GESTÃO',
    score: '92',
    suffix: '%',
    label: 'processos sob controle',
    delta: '↗ 5,2% este mês',
    metrics: [
      ['R$ 48.200', 'Estoque conferido no mês', '+6,1%'],
      ['92%', 'Processos sob controle', '+5,2%'],
      ['3', 'Divergências em aberto', '2 hoje'],
      ['18h', 'Conferências automatizadas', '+3h'],
    ],
    chart: [61, 55, 64, 59, 72, 76, 89],
    chartTitle: 'Controle em movimento',
    total: '2.316',
    chartDelta: '↗ 9,8%',
    caption: 'registros conferidos',
    legend: 'UM SÓ DADO PARA TODOS',
    action: '3 divergências de estoque pedem conferência hoje.',
    impact: 'R$ 2.750',
    flow: [74, 89, 58, 41],
  },
  predictability: {
    key: 'predictability',
    accent: '#d5a8f1',
    kicker: 'RESULTADO 04 · DECISÕES ANTES DO PROBLEMA',
    title: title('Prever não é adivinhar.', 'É ler os sinais a tempo.'),
    copy: 'Histórico de vendas, sazonalidade e ritmo de compra viram projeções simples, para agir antes que falte produto ou sobre estoque.',
    formula: ['Histórico', 'Sazonalidade', 'Metas', 'IA'],
    word: 'VISÃO',
    score: '93',
    suffix: '%',
    label: 'acerto das projeções',
    delta: '↗ 4,6% este mês',
    metrics: [
      ['R$ 212.900', 'Receita projetada no trimestre', '+7,3%'],
      ['93%', 'Acerto das projeções', '+4,6%'],
      ['9', 'Rupturas evitadas', '2 hoje'],
      ['22h', 'Análises automáticas', '+5h'],
    ],
    chart: [72, 66, 58, 69, 75, 82, 91],
    chartTitle: 'Previsibilidade em movimento',
    total: '94',
    chartDelta: '↗ 11,4%',
    caption: 'sinais antecipados',
    legend: 'TENDÊNCIA CONFIRMADA',
    action: '4 produtos devem acabar antes da próxima compra.',
    impact: 'R$ 6.100',
    flow: [88, 74, 66, 53],
  },
  efficiency: {
    key: 'efficiency',
    accent: '#82c8a0',
    kicker: 'RESULTADO 05 · FLUXO SEM RETRABALHO',
    title: title('Eficiência não é correr mais.', 'É não fazer duas vezes.'),
    copy: 'Do pedido à entrega, cada etapa recebe o que precisa da anterior: menos digitação repetida, menos erros e mais tempo para vender.',
    formula: ['Pedidos', 'Estoque', 'Entrega', 'Equipe'],
    word: 'FLUXO',
    score: '86',
    suffix: '%',
    label: 'pedidos sem retrabalho',
    delta: '↗ 6,9% este mês',
    metrics: [
      ['R$ 131.480', 'Pedidos concluídos no prazo', '+10,2%'],
      ['86%', 'Pedidos sem retrabalho', '+6,9%'],
      ['57', 'Etapas automatizadas', '5 hoje'],
      ['26h', 'Digitação evitada', '+7h'],
    ],
    chart: [45, 51, 49, 63, 68, 81, 86],
    chartTitle: 'Eficiência em movimento',
    total: '642',
    chartDelta: '↗ 15,3%',
    caption: 'pedidos sem retrabalho',
    legend: 'ETAPAS CONECTADAS',
    action: '5 pedidos esperam apenas a confirmação de estoque.',
    impact: 'R$ 4.300',
    flow: [94, 79, 63, 51],
  },
  automation: {
    key: 'automation',
    accent: '#eca9c5',
    kicker: 'RESULTADO 06 · TEMPO DE VOLTA PARA A EQUIPE',
    title: title('Automatizar não é substituir.', 'É devolver tempo a quem decide.'),
    copy: 'Lembretes, cobranças, atualizações de estoque e respostas frequentes acontecem sozinhos, e a equipe cuida do que pede atenção humana.',
    formula: ['Rotinas', 'Mensagens', 'Cobranças', 'IA'],
    word: 'TEMPO',
    score: '31',
    suffix: 'h',
    label: 'economizadas por semana',
    delta: '↗ 6h este mês',
    metrics: [
      ['R$ 27.600', 'Custo operacional evitado', '+8,8%'],
      ['68%', 'Rotinas automatizadas', '+11%'],
      ['214', 'Tarefas feitas sozinhas', '31 hoje'],
      ['31h', 'Economizadas por semana', '+6h'],
    ],
    chart: [21, 29, 37, 46, 58, 76, 93],
    chartTitle: 'Automação em movimento',
    total: '3.870',
    chartDelta: '↗ 24,6%',
    caption: 'tarefas automatizadas',
    legend: 'ROTINAS EM SEGUNDO PLANO',
    action: '8 cobranças podem ser enviadas automaticamente hoje.',
    impact: 'R$ 3.200',
    flow: [97, 84, 72, 61],
  },
};

/** The outcome of a key in a locale: the base record with the locale's texts laid over it. */
export function localizedOutcome(
  key: string,
  locale: SupportedLocale | string,
  overlays: Partial<Record<string, Partial<Record<OutcomeKey, OutcomeTexts>>>>,
): Outcome {
  const known = isOutcomeKey(key) ? key : defaultOutcomeKey;
  const base = dashboardOutcomes[known];
  const texts = overlays[locale]?.[known];
  return texts ? { ...base, ...texts } : base;
}

export function isOutcomeKey(value: unknown): value is OutcomeKey {
  return typeof value === 'string' && (outcomeKeys as readonly string[]).includes(value);
}

/** The key after this one in the cycle (after the last comes the first). */
export function nextOutcomeKey(key: OutcomeKey): OutcomeKey {
  return outcomeKeys[(outcomeKeys.indexOf(key) + 1) % outcomeKeys.length];
}
