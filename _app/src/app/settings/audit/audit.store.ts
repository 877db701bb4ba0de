import { Injectable, inject, signal } from '@angular/core';

import { AuditEntry } from '../../core/api/audit.models';
import { OnlineStatus } from '../../core/offline/online-status';
import { OrganizationSettingsEndpoints } from '../services/organization-settings-endpoints.service';
import { NewestAnswer } from '../../shared/registry/newest-answer';
import { SettingsContext } from '../shared/settings-context';

export const AUDIT_OFFLINE =
  'Você está offline. Eventos de auditoria não são mantidos neste dispositivo.';

@Injectable()
export class AuditStore {
  private readonly ctx = inject(SettingsContext);
  private readonly api = inject(OrganizationSettingsEndpoints);
  private readonly loads = new NewestAnswer();

  readonly auditRows = signal<AuditEntry[]>([]);
  readonly auditLoading = signal(false);
  readonly auditError = signal<string | null>(null);
  readonly auditPage = signal(1);
  readonly auditTotal = signal(0);
  private readonly connection = inject(OnlineStatus);
  readonly online = this.connection.online;
  /** Set by the screen: the list reloads itself when the connection returns on this tab. */
  onBackOnline: () => void = () => undefined;

  constructor() {
    this.connection.onReconnect(() => this.onBackOnline());
  }

  reset(): void {
    this.loads.cancel();
    this.auditRows.set([]);
    this.auditTotal.set(0);
    this.auditPage.set(1);
    this.auditError.set(null);
    this.auditLoading.set(false);
  }

  load(page = this.auditPage()): void {
    if (!this.online()) {
      this.loads.cancel();
      this.auditLoading.set(false);
      this.auditError.set(AUDIT_OFFLINE);
      return;
    }
    const organizationId = this.ctx.activeOrganizationId();
    if (!organizationId) {
      this.auditLoading.set(false);
      return;
    }
    this.auditPage.set(page);
    this.auditLoading.set(true);
    this.auditError.set(null);
    const current = () => this.ctx.isCurrent(organizationId);
    this.loads.run(this.api.getAudit(organizationId, page), {
      next: (answer) => {
        if (!current()) return;
        const data = answer?.data;
        const total = answer?.meta?.total;
        this.auditRows.set(
          Array.isArray(data) ? data.filter((row) => typeof row === 'object' && row !== null) : [],
        );
        this.auditTotal.set(typeof total === 'number' && Number.isFinite(total) ? total : 0);
        this.auditLoading.set(false);
      },
      error: () => {
        if (!current()) return;
        this.auditRows.set([]);
        this.auditError.set('Não foi possível carregar a auditoria da organização.');
        this.auditLoading.set(false);
      },
    });
  }
}
