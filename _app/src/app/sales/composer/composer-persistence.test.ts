import { HttpErrorResponse } from '@angular/common/http';
import { SalesOperation } from './composer.models';
import { createOperation } from './composer-operations';
import {
  ComposerClock,
  ComposerEngine,
  ComposerPort,
  GENERIC_SAVE_ERROR,
  SalesComposerPersistence,
  isTransient,
  refusalMessage,
} from './composer-persistence';

const http = (status: number, error: unknown) =>
  new HttpErrorResponse({ status, error, url: '/api/v1/sales' });

describe('what a failed save tells the user', () => {
  it.each([
    [
      'a refusal with the service text',
      http(422, { message: 'Estoque insuficiente para Bolo.' }),
      'Estoque insuficiente para Bolo.',
    ],
    ['a refusal without text', http(409, {}), GENERIC_SAVE_ERROR],
    [
      'an HTML page with 200',
      http(200, { error: new SyntaxError('Unexpected token <'), text: '<!doctype html>' }),
      GENERIC_SAVE_ERROR,
    ],
    [
      'a parse failure as the body',
      http(200, new SyntaxError('Unexpected token <')),
      GENERIC_SAVE_ERROR,
    ],
    ['a server error page', http(502, { message: 'Bad gateway' }), GENERIC_SAVE_ERROR],
    ['a bare parser error', new SyntaxError('Unexpected token <'), GENERIC_SAVE_ERROR],
    ['a plain error of the app', new Error('Informe o cliente.'), 'Informe o cliente.'],
    ['nothing', null, GENERIC_SAVE_ERROR],
  ])('%s', (_case, error, message) => {
    expect(refusalMessage(error)).toBe(message);
  });

  it('retries only what had no answer or a server error', () => {
    expect([0, 200, 422, 503].map((status) => isTransient(http(status, null)))).toEqual([
      true,
      false,
      false,
      true,
    ]);
  });
});

describe('a finished operation stays finished', () => {
  /** A promise and its release, to hold a step of the write open. */
  const gate = () => {
    let open!: () => void;
    const shut = new Promise<void>((done) => (open = done));
    return { shut, open };
  };

  function setup() {
    const drafts = new Map<string, Record<string, unknown>>();
    const timers: (() => void)[] = [];
    const steps = { session: gate(), store: gate() };
    const op = {
      ...createOperation('sales', 'VEN-0001', {
        id: 1,
        name: 'Ana',
        email: 'a@x',
        role: 'member',
        isSelf: true,
      }),
      lines: [{ catalogItemId: 2, quantity: 3 }],
    } as unknown as SalesOperation;
    const engine = {
      isOfflineStoreAvailable: () => true,
      touchSession: () => steps.session.shut,
      sessionValid: async () => true,
      saveDraft: async (_org: string, draft: Record<string, unknown>) => {
        await steps.store.shut;
        drafts.set(String(draft['id']), draft);
      },
      deleteDraft: async (_org: string, id: string) => void drafts.delete(id),
      listQueuedSales: async () => [],
      deleteQueueItem: async () => undefined,
    } as unknown as ComposerEngine;
    const clock: ComposerClock = {
      now: () => 0,
      setTimeout: (run) => timers.push(run),
      clearTimeout: () => undefined,
    };
    const port = {
      organizationId: () => '10',
      online: () => true,
      operation: () => op,
    } as unknown as ComposerPort;
    const persistence = new SalesComposerPersistence(engine, clock, null as never, port);
    return { persistence, drafts, timers, steps, op };
  }

  it.each([
    ['while the session is renewed', 'session'],
    ['while the draft is being stored', 'store'],
  ] as const)('a local write already running %s never outlives the delete', async (_case, held) => {
    const { persistence, drafts, timers, steps, op } = setup();
    if (held === 'store') steps.session.open();
    persistence.schedule(op.id);
    timers.shift()!();
    // The sale completes while the write is held open.
    const forgotten = persistence.forget(op.id);
    steps.session.open();
    steps.store.open();
    await forgotten;
    await Promise.resolve();
    expect(drafts.has(op.id)).toBe(false);
  });

  it('a change after the forgetting is kept again', async () => {
    const { persistence, drafts, timers, steps, op } = setup();
    steps.session.open();
    steps.store.open();
    await persistence.forget(op.id);
    persistence.schedule(op.id);
    timers.shift()!();
    await persistence.flush();
    await until(() => drafts.has(op.id));
    expect(drafts.get(op.id)?.['kind']).toBe('sales');
  });
});

/** Waits for the promises under way to settle until `done` holds. */
async function until(done: () => boolean): Promise<void> {
  for (let turn = 0; turn < 50 && !done(); turn++) await Promise.resolve();
}
