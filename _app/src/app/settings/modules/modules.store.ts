import { Injectable, computed, inject, signal } from '@angular/core';

import { apiErrorText } from '../../core/i18n/api-error-message';
import { ToastService } from '../../core/toast/toast.service';
import { OrganizationSettingsEndpoints } from '../services/organization-settings-endpoints.service';
import { NewestAnswer } from '../../shared/registry/newest-answer';
import { SettingsContext } from '../shared/settings-context';
import {
  ModuleCard,
  ModuleRelease,
  moduleCards,
  releaseStatus,
  visibleModules,
} from './module-cards';

@Injectable()
export class ModulesStore {
  private readonly ctx = inject(SettingsContext);
  private readonly api = inject(OrganizationSettingsEndpoints);
  private readonly toast = inject(ToastService);
  private readonly loads = new NewestAnswer();

  readonly modules = signal<ModuleCard[]>([]);
  readonly modulesLoading = signal(false);
  /** Keys whose switch request is on its way: their switch waits. */
  readonly busy = signal<ReadonlySet<string>>(new Set());
  readonly visibleModules = computed(() =>
    visibleModules(this.modules(), this.ctx.rights().isSuperAdmin),
  );

  reset(): void {
    this.loads.cancel();
    this.modules.set([]);
    this.modulesLoading.set(false);
    this.busy.set(new Set());
  }

  load(): void {
    const organizationId = this.ctx.activeOrganizationId();
    if (!organizationId || this.modulesLoading()) return;
    this.modulesLoading.set(true);
    const current = () => this.ctx.isCurrent(organizationId);
    this.loads.run(this.api.getModules(organizationId), {
      next: (answer) => {
        if (!current()) return;
        this.modules.set(moduleCards(answer));
        this.modulesLoading.set(false);
      },
      error: () => {
        if (!current()) return;
        this.modules.set([]);
        this.modulesLoading.set(false);
        this.toast.error('Não foi possível carregar os módulos da organização.');
      },
    });
  }

  isBusy(key: string): boolean {
    return this.busy().has(key);
  }

  toggle(key: string): void {
    const card = this.modules().find((c) => c.id === key);
    const rights = this.ctx.rights();
    const organizationId = this.ctx.activeOrganizationId();
    if (!card || !rights.canManageModules || !organizationId || this.isBusy(key)) return;
    if (!card.availableToOrganization && !rights.isSuperAdmin) return;
    this.setBusy(key, true);
    this.api.setModuleStatus(organizationId, key, card.active ? 'inactive' : 'active').subscribe({
      next: () => {
        this.setBusy(key, false);
        if (!this.ctx.isCurrent(organizationId)) return;
        this.modules.update((cards) =>
          cards.map((c) => (c.id === key ? { ...c, active: !c.active } : c)),
        );
        this.toast.success('Módulo atualizado.');
      },
      error: (error: unknown) => {
        this.setBusy(key, false);
        this.toast.error(apiErrorText(error, 'Não foi possível atualizar o módulo.'));
      },
    });
  }

  setRelease(key: string, release: ModuleRelease): void {
    if (!this.ctx.rights().isSuperAdmin) return;
    this.api.setModuleRelease(key, releaseStatus(release)).subscribe({
      next: () => {
        this.toast.success('Fase do módulo atualizada.');
        this.load();
      },
      error: (error: unknown) =>
        this.toast.error(apiErrorText(error, 'Não foi possível atualizar a fase do módulo.')),
    });
  }

  private setBusy(key: string, on: boolean): void {
    this.busy.update((keys) => {
      const next = new Set(keys);
      if (on) next.add(key);
      else next.delete(key);
      return next;
    });
  }
}
