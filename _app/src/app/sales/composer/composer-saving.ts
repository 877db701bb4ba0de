// The composer's two buttons: "Salvar rascunho" and the confirmation, online or offline.
import { Observable, firstValueFrom } from 'rxjs';
import { DataResponse } from '../../core/api/api-envelopes';
import { newIdempotencyKey } from '../../core/offline/offline-engine';
import { SalesApiService } from '../sales-api.service';
import { SaleDocument } from '../sales.models';
import { SalesOperation, kindLabel } from './composer.models';
import { onlineInput, validateForSave } from './composer-math';
import {
  ComposerPort,
  GENERIC_SAVE_ERROR,
  SalesComposerPersistence,
  isTransient,
  refusalMessage,
} from './composer-persistence';

type SalesWrites = Pick<SalesApiService, 'create' | 'update' | 'complete'>;

export const SAVED_OFFLINE_DRAFT = 'Rascunho protegido neste dispositivo e aguardando conexão.';
export const SAVED_OFFLINE_CONFIRM =
  'Operação salva como rascunho. A finalização exige conexão para validar estoque e pagamento.';
export const UNSTABLE_DRAFT = 'Sem conexão estável. O rascunho foi protegido neste dispositivo.';
export const UNSTABLE_CONFIRM = 'Sem conexão estável. A operação foi salva como rascunho.';
export const SALE_LEFT_PENDING =
  'Venda registrada como pendente. Revise o estoque e conclua-a quando a conexão estabilizar.';
export const SALE_REFUSED_PENDING = 'Venda registrada como pendente.';

/** "Venda salva…", "Pedido salvo…": the word agrees with the kind. */
export const savedAsDraft = (op: Pick<SalesOperation, 'kind'>): string =>
  `${kindLabel(op.kind)} ${op.kind === 'sales' ? 'salva' : 'salvo'} como rascunho.`;

export class SalesComposerSaving {
  constructor(
    private readonly api: SalesWrites,
    private readonly persistence: SalesComposerPersistence,
    private readonly port: ComposerPort,
  ) {}

  /**
   * Checks the operation, marks it busy and stores its draft with its key before any request
   * leaves: a sale sent just before the program ends comes back with the key it was sent with, so
   * sending it again never makes a second document. Gives the marked operation, or null.
   */
  private async begin(id: string): Promise<SalesOperation | null> {
    const op = this.port.operation(id);
    if (!op || this.port.busy(id)) return null;
    const refusal = validateForSave(op);
    if (refusal) {
      this.port.toasts[refusal.tone](refusal.message);
      return null;
    }
    // One key per operation, made at its first save and kept in its draft.
    this.port.setBusy(id, true);
    if (!op.idempotencyKey) this.port.patch(id, { idempotencyKey: newIdempotencyKey() });
    await this.persistence.saveNow(id);
    return this.port.operation(id) ?? null;
  }

  /** Creates the operation's document, or updates the one already created for it. */
  private write(op: SalesOperation): Observable<DataResponse<SaleDocument>> {
    const input = onlineInput(op);
    return op.documentId !== undefined
      ? this.api.update(op.documentId, input)
      : this.api.create(input, op.idempotencyKey);
  }

  async saveDraft(id: string): Promise<void> {
    const op = await this.begin(id);
    if (!op) return;
    if (!this.port.online()) return this.offline(op, SAVED_OFFLINE_DRAFT);
    try {
      await firstValueFrom(this.write(op));
    } catch (error) {
      return this.failed(op, error, UNSTABLE_DRAFT);
    }
    await this.finishOnline(op, savedAsDraft(op));
  }

  async confirm(id: string): Promise<void> {
    const op = await this.begin(id);
    if (!op) return;
    if (!this.port.online()) return this.offline(op, SAVED_OFFLINE_CONFIRM);
    let created: SaleDocument;
    try {
      created = (await firstValueFrom(this.write(op))).data;
    } catch (error) {
      return this.failed(op, error, UNSTABLE_CONFIRM);
    }
    if (op.kind !== 'sales') return this.finishOnline(op, `${kindLabel(op.kind)} criado.`);
    const documentId = created?.id ?? op.documentId;
    try {
      await firstValueFrom(this.api.complete(documentId as SaleDocument['id']));
    } catch (error) {
      // The document exists: later saves of this tab update it instead of making another.
      this.port.setBusy(op.id, false);
      this.port.patch(op.id, { documentId });
      await this.persistence.forget(op.id);
      await this.persistence.saveNow(op.id);
      this.port.toasts.warning(
        isTransient(error) ? SALE_LEFT_PENDING : `${refusalMessage(error)} ${SALE_REFUSED_PENDING}`,
      );
      this.port.saved();
      return;
    }
    await this.finishOnline(op, 'Venda finalizada e estoque atualizado.');
  }

  /** An operation with a document on the server is never queued: that would make a second one. */
  private offline(op: SalesOperation, message: string): Promise<void> {
    if (op.documentId !== undefined) {
      this.port.setBusy(op.id, false);
      this.port.toasts.error(GENERIC_SAVE_ERROR);
      return Promise.resolve();
    }
    return this.persistence.saveOffline(op, message);
  }

  private failed(op: SalesOperation, error: unknown, message: string): Promise<void> {
    if (isTransient(error)) return this.offline(op, message);
    this.port.setBusy(op.id, false);
    this.port.toasts.error(refusalMessage(error));
    return Promise.resolve();
  }

  private async finishOnline(op: SalesOperation, message: string): Promise<void> {
    this.port.setBusy(op.id, false);
    await this.persistence.forget(op.id);
    this.port.toasts.success(message);
    this.port.saved();
    this.port.closeTab(op.id, false);
  }
}
