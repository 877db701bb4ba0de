import { Injectable, computed, inject, signal } from '@angular/core';

import { storageFigures } from '../../core/api/storage-figures';
import { StorageMetrics } from '../../core/api/storage.models';
import { StorageService } from '../../core/api/storage.service';
import { NewestAnswer } from '../../shared/registry/newest-answer';
import { SettingsContext } from '../shared/settings-context';

@Injectable()
export class StorageStore {
  private readonly ctx = inject(SettingsContext);
  private readonly api = inject(StorageService);
  private readonly loads = new NewestAnswer();

  readonly storageMetrics = signal<StorageMetrics | null>(null);
  readonly figures = computed(() => storageFigures(this.storageMetrics()));

  reset(): void {
    this.loads.cancel();
    this.storageMetrics.set(null);
  }

  load(): void {
    const organizationId = this.ctx.activeOrganizationId();
    if (!organizationId) return;
    this.loads.run(this.api.getMetrics(), {
      next: (metrics) => {
        if (!this.ctx.isCurrent(organizationId)) return;
        // Any answer counts as metrics; the figures fall back for what it lacks.
        this.storageMetrics.set(typeof metrics === 'object' && metrics !== null ? metrics : {});
      },
      error: () => undefined,
    });
  }
}
