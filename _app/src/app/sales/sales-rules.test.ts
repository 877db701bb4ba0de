import {
  allowedActions,
  isActionAllowed,
  nextStatus,
  saleKindFromPath,
  statusClass,
  statusLabel,
} from './sales-rules';

describe('sales rules', () => {
  it('maps route sections to kinds, defaulting to sales', () => {
    expect(['sales', 'quotes', 'orders', 'pdv', undefined, 'x'].map(saleKindFromPath)).toEqual([
      'sales',
      'quotes',
      'orders',
      'sales',
      'sales',
      'sales',
    ]);
  });

  it.each([
    ['draft', 'Rascunho', 'status-draft', ['send', 'edit', 'delete']],
    ['pending', 'Pendente', 'status-pending', ['complete', 'cancel', 'edit']],
    ['sent', 'Enviado', 'status-sent', ['accept', 'reject', 'cancel']],
    ['accepted', 'Aceito', 'status-accepted', ['complete', 'cancel']],
    ['completed', 'Concluída', 'status-completed', []],
    ['cancelled', 'Cancelada', 'status-cancelled', ['restore']],
    ['rejected', 'Recusado', 'status-rejected', ['restore']],
    ['toString', 'toString', '', []],
  ])('%s: label, class, actions', (status, label, css, actions) => {
    expect(statusLabel(status)).toBe(label);
    expect(statusClass(status)).toBe(css);
    expect(allowedActions(status)).toEqual(actions);
  });

  it('allows an action only in its status list', () => {
    expect(isActionAllowed('draft', 'send')).toBe(true);
    expect(isActionAllowed('completed', 'complete')).toBe(false);
  });

  it.each([
    ['send', 'draft', 'pending'],
    ['send', 'pending', 'sent'],
    ['accept', 'sent', 'accepted'],
    ['reject', 'sent', 'rejected'],
    ['cancel', 'accepted', 'cancelled'],
    ['cancel', 'completed', null],
    ['restore', 'rejected', 'draft'],
    ['restore', 'draft', null],
    ['edit', 'draft', null],
    ['complete', 'pending', null],
    ['constructor', 'draft', null],
  ])('%s from %s gives %s', (action, from, to) => expect(nextStatus(action, from)).toBe(to));
});
