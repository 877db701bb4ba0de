import { Injectable, computed, inject, signal } from '@angular/core';

import { storageFigures } from '../../core/api/storage-figures';
import { StorageMetrics } from '../../core/api/storage.models';
import { StorageService } from '../../core/api/storage.service';
import { LoadTicket, SettingsContext } from '../shared/settings-context';

@Injectable()
export class StorageStore {
  private readonly ctx = inject(SettingsContext);
  private readonly api = inject(StorageService);
  private readonly ticket = new LoadTicket();

  readonly storageMetrics = signal<StorageMetrics | null>(null);
  readonly figures = computed(() => storageFigures(this.storageMetrics()));

  reset(): void {
    this.ticket.drop();
    this.storageMetrics.set(null);
  }

  load(): void {
    const organizationId = this.ctx.activeOrganizationId();
    if (!organizationId) return;
    const ticket = this.ticket.next();
    this.api.getMetrics().subscribe({
      next: (metrics) => {
        if (!this.ticket.isLatest(ticket) || !this.ctx.isCurrent(organizationId)) return;
        // Any answer counts as metrics; the figures fall back for what it lacks.
        this.storageMetrics.set(typeof metrics === 'object' && metrics !== null ? metrics : {});
      },
      error: () => undefined,
    });
  }
}
