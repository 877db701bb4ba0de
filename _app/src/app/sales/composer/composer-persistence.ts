// How the composer keeps its work on the device: a local draft a moment after each change, the
// offline save with its queued sale, the restore at start and the replay of the queue.
import { HttpClient, HttpErrorResponse } from '@angular/common/http';
import { firstValueFrom } from 'rxjs';
import { readApiError } from '../../core/api/api-error';
import { OfflineQueueItem, SalesDraft } from '../../core/offline/offline-models';
import { getOfflineOwner } from '../../core/offline/offline-owner';
import type * as engine from '../../core/offline/offline-engine';
import type * as salesOffline from '../../core/offline/sales-offline';
import { SalesOperation } from './composer.models';
import { onlineInput } from './composer-math';
import { draftFromOperation, hasContent } from './composer-operations';

/** The offline engine's operations the composer uses. */
export type ComposerEngine = Pick<
  typeof engine,
  'isOfflineStoreAvailable' | 'touchSession' | 'sessionValid' | 'putQueueItem' | 'deleteQueueItem'
> &
  Pick<
    typeof salesOffline,
    | 'normalizeSalesDraft'
    | 'saveDraft'
    | 'listDrafts'
    | 'deleteDraft'
    | 'queueDraft'
    | 'listQueuedSales'
    | 'finishQueued'
  >;

export interface ComposerClock {
  now(): number;
  setTimeout(run: () => void, ms: number): unknown;
  clearTimeout(handle: unknown): void;
}

export const browserClock: ComposerClock = {
  now: () => Date.now(),
  setTimeout: (run, ms) => setTimeout(run, ms),
  clearTimeout: (handle) => clearTimeout(handle as ReturnType<typeof setTimeout>),
};

export interface ComposerToasts {
  success(message: string): unknown;
  info(message: string): unknown;
  warning(message: string): unknown;
  error(message: string): unknown;
}

/** What the persistence needs of the composer it serves. */
export interface ComposerPort {
  organizationId(): string | null;
  online(): boolean;
  operation(id: string): SalesOperation | undefined;
  operationCount(): number;
  /** Changes an operation and schedules its local save. */
  patch(id: string, changes: Partial<SalesOperation>): void;
  /** Whether a save of the operation is running; never stored. */
  busy(id: string): boolean;
  setBusy(id: string, busy: boolean): void;
  closeTab(id: string, keepAsDraft: boolean): void;
  /** Removes a tab whose sale was sent; the first remaining tab becomes active. */
  removeTab(id: string): void;
  /** Appends tabs for drafts (newest first); the first appended becomes active. */
  restore(drafts: SalesDraft[]): void;
  /** Opens a new sale when no tab is open. */
  ensureOperation(): void;
  saved(): void;
  toasts: ComposerToasts;
}

export const SAVE_DELAY_MS = 350;
export const GENERIC_SAVE_ERROR = 'Não foi possível salvar a operação.';
const OFFLINE_SAVE_ERROR =
  'Não foi possível proteger este rascunho no dispositivo. Tente novamente com conexão.';

/** A failure worth retrying later: no answer (status 0 or none) or a server error. */
export function isTransient(error: unknown): boolean {
  const status = (error as { status?: unknown } | null)?.status;
  return typeof status !== 'number' || status === 0 || status >= 500;
}

/**
 * The service's `message` of a refusal (4xx), a plain error's text, else the fallback. An answer
 * that could not be read (an HTML page with 200) carries a parser's text, never shown.
 */
export function refusalMessage(error: unknown, fallback = GENERIC_SAVE_ERROR): string {
  const status = (error as { status?: unknown } | null)?.status;
  if (error instanceof HttpErrorResponse || typeof status === 'number') {
    if (typeof status !== 'number' || status < 400 || status >= 500) return fallback;
    return readApiError(error).message ?? fallback;
  }
  if (error instanceof SyntaxError || error instanceof TypeError) return fallback;
  return error instanceof Error && error.message ? error.message : fallback;
}

interface Pending {
  handle: unknown;
  closed?: SalesOperation;
}

export class SalesComposerPersistence {
  private readonly pending = new Map<string, Pending>();
  /** The local write running per operation; the next one and a delete wait for it. */
  private readonly writing = new Map<string, Promise<void>>();
  /** Bumped when an operation is forgotten: writes begun before it are dropped. */
  private readonly generation = new Map<string, number>();
  private replaying: Promise<void> | null = null;

  constructor(
    private readonly engine: ComposerEngine,
    private readonly clock: ComposerClock,
    private readonly http: HttpClient,
    private readonly port: ComposerPort,
  ) {}

  private storeAvailable(): boolean {
    return this.engine.isOfflineStoreAvailable();
  }

  /** Online the offline session is renewed; offline only a valid session may write. */
  async authorize(): Promise<boolean> {
    if (this.port.online()) {
      await this.engine.touchSession();
      return true;
    }
    return this.engine.sessionValid();
  }

  /** One pending save per operation; a newer change of the same operation replaces it. */
  schedule(id: string, closed?: SalesOperation): void {
    if (!this.storeAvailable()) return;
    this.cancel(id);
    const entry: Pending = { closed, handle: null };
    entry.handle = this.clock.setTimeout(() => {
      this.pending.delete(id);
      void this.write(id, closed);
    }, SAVE_DELAY_MS);
    this.pending.set(id, entry);
  }

  cancel(id: string): void {
    const entry = this.pending.get(id);
    if (!entry) return;
    this.clock.clearTimeout(entry.handle);
    this.pending.delete(id);
  }

  /** Stores the operation's draft at once, in place of the save pending for it. */
  saveNow(id: string): Promise<void> {
    if (!this.storeAvailable()) return Promise.resolve();
    const closed = this.pending.get(id)?.closed;
    this.cancel(id);
    return this.write(id, closed);
  }

  /**
   * Writes every pending save now and waits for them and for the writes already running (the
   * composer or the page is going away).
   */
  flush(): Promise<void> {
    const writes = [...this.pending.keys()].map((id) => this.saveNow(id));
    return Promise.all([...writes, ...this.writing.values()]).then(() => undefined);
  }

  hasPending(id: string): boolean {
    return this.pending.has(id);
  }

  /** Local writes of one operation run one after another, never across its forgetting. */
  private write(id: string, closed?: SalesOperation): Promise<void> {
    const generation = this.generation.get(id) ?? 0;
    const run = (this.writing.get(id) ?? Promise.resolve()).then(() =>
      this.writeNow(id, generation, closed),
    );
    this.writing.set(id, run);
    void run.then(() => {
      if (this.writing.get(id) === run) this.writing.delete(id);
    });
    return run;
  }

  private async writeNow(id: string, generation: number, closed?: SalesOperation): Promise<void> {
    const forgotten = () => (this.generation.get(id) ?? 0) !== generation;
    try {
      const op = this.port.operation(id) ?? closed;
      const organization = this.port.organizationId();
      if (forgotten() || !op || !hasContent(op) || !organization) return;
      if (!(await this.authorize()) || forgotten()) return;
      await this.engine.saveDraft(organization, draftFromOperation(op));
    } catch {
      // A local save that fails is retried by the next change.
    }
  }

  /** Keeps the operation on the device and queues its sale; the tab closes on success. */
  async saveOffline(op: SalesOperation, message: string): Promise<void> {
    const organization = this.port.organizationId();
    try {
      if (!organization || !this.storeAvailable() || !(await this.authorize())) {
        throw new Error('local storage refused');
      }
      const draft = draftFromOperation(op);
      await this.engine.saveDraft(organization, draft);
      if (op.lines.length) {
        await this.engine.queueDraft(organization, this.engine.normalizeSalesDraft(draft), {
          body: onlineInput(op),
          idempotencyKey: op.idempotencyKey,
        });
      }
    } catch {
      this.port.setBusy(op.id, false);
      this.port.toasts.error(OFFLINE_SAVE_ERROR);
      return;
    }
    this.port.setBusy(op.id, false);
    this.port.toasts.success(message);
    this.port.closeTab(op.id, true);
  }

  /** After a document was made online: its draft and any queued sale of it go. */
  async forget(id: string): Promise<void> {
    this.cancel(id);
    this.generation.set(id, (this.generation.get(id) ?? 0) + 1);
    // A write already storing its draft lands before the delete, never after it.
    await this.writing.get(id);
    const organization = this.port.organizationId();
    if (!organization || !this.storeAvailable()) return;
    await this.engine.deleteDraft(organization, id).catch(() => undefined);
    try {
      const queued = await this.engine.listQueuedSales(organization);
      for (const item of queued) {
        if (item.localID === id && item.id !== undefined)
          await this.engine.deleteQueueItem(item.id);
      }
    } catch {
      // Nothing queued can be read: nothing to remove.
    }
  }

  /** Brings the device's drafts back as tabs, then sends the queue when online. */
  async restore(): Promise<void> {
    try {
      const organization = this.port.organizationId();
      if (!organization || !this.storeAvailable() || !(await this.engine.sessionValid())) {
        this.port.ensureOperation();
        return;
      }
      const drafts = await this.engine.listDrafts(organization);
      this.port.restore(drafts);
      this.port.ensureOperation();
      if (this.port.online()) await this.replay();
    } catch {
      this.port.ensureOperation();
    }
  }

  /** Sends the queued sales in order, one at a time; a pass already running is waited for. */
  replay(): Promise<void> {
    if (this.replaying) return this.replaying.then(() => this.replay());
    const run = this.replayOnce().finally(() => (this.replaying = null));
    this.replaying = run;
    return run;
  }

  private async replayOnce(): Promise<void> {
    const organization = this.port.organizationId();
    if (!organization || !this.port.online() || !this.storeAvailable()) return;
    // Whose queue this is: once they sign out nothing more of it is sent, and an answer that
    // comes after only settles its own item; the rest waits for them to sign in again.
    const owner = getOfflineOwner();
    const signedOut = () => getOfflineOwner() !== owner;
    let queue: OfflineQueueItem[];
    try {
      queue = await this.engine.listQueuedSales(organization);
    } catch {
      return;
    }
    for (const item of queue) {
      if (signedOut()) return;
      try {
        await firstValueFrom(
          this.http.post(item.url, item.body, {
            headers: { 'Idempotency-Key': item.idempotencyKey },
          }),
        );
      } catch (error) {
        if (signedOut()) return;
        if (!isTransient(error)) await this.refused(item, error);
        break;
      }
      await this.engine.finishQueued(organization, item).catch(() => undefined);
      if (signedOut()) return;
      if (item.localID) {
        this.cancel(item.localID);
        this.port.removeTab(item.localID);
      }
      this.port.saved();
    }
    this.port.ensureOperation();
  }

  /** A sale the server refuses keeps its place, with its attempts and the server's reason. */
  private async refused(item: OfflineQueueItem, error: unknown): Promise<void> {
    const message = refusalMessage(error);
    await this.engine
      .putQueueItem({ ...item, attempts: (item.attempts ?? 0) + 1, lastError: message })
      .catch(() => undefined);
    this.port.toasts.error(message);
  }
}
