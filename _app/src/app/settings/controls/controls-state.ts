import { Injectable, inject, signal } from '@angular/core';

import { ToastService } from '../../core/toast/toast.service';
import { OrganizationControlsService } from '../services/organization-controls.service';
import { LoadTicket, SettingsContext } from '../shared/settings-context';
import { ControlKey, OrganizationControls, defaultControls } from '../shared/settings.models';

/** The eight control switches: loaded per organization, saved whole, one change at a time. */
@Injectable()
export class ControlsState {
  private readonly ctx = inject(SettingsContext);
  private readonly api = inject(OrganizationControlsService);
  private readonly toast = inject(ToastService);
  private readonly ticket = new LoadTicket();

  readonly controls = signal<OrganizationControls>({ ...defaultControls });
  /** Until the server's record is known, a switch would save the defaults over it. */
  readonly loaded = signal(false);
  readonly saving = signal(false);
  /** The read failed: the panels say so and offer a retry instead of showing defaults. */
  readonly failed = signal(false);

  load(): void {
    const organizationId = this.ctx.activeOrganizationId();
    const ticket = this.ticket.next();
    this.loaded.set(false);
    this.failed.set(false);
    this.controls.set({ ...defaultControls });
    if (!organizationId) return;
    this.api.get().subscribe({
      next: (controls) => {
        if (!this.ticket.isLatest(ticket) || !this.ctx.isCurrent(organizationId)) return;
        this.controls.set(controls);
        this.loaded.set(true);
      },
      error: () => {
        if (this.ticket.isLatest(ticket) && this.ctx.isCurrent(organizationId))
          this.failed.set(true);
      },
    });
  }

  disabled(): boolean {
    return !this.ctx.rights().canManageOrganization || !this.loaded() || this.saving();
  }

  toggle(key: ControlKey): void {
    if (!this.ctx.rights().canManageOrganization) return;
    const organizationId = this.ctx.activeOrganizationId();
    if (!organizationId) {
      this.toast.warning('Crie ou selecione uma organização antes de alterar controles.');
      return;
    }
    if (!this.loaded() || this.saving()) return;
    const previous = this.controls();
    const next = { ...previous, [key]: !previous[key] };
    this.controls.set(next);
    this.saving.set(true);
    this.api.save(next).subscribe({
      next: () => {
        this.saving.set(false);
        if (this.ctx.isCurrent(organizationId))
          this.toast.success('Controle da organização atualizado.');
      },
      error: () => {
        this.saving.set(false);
        if (!this.ctx.isCurrent(organizationId)) return;
        this.controls.set(previous);
        this.toast.error('Não foi possível atualizar o controle da organização.');
      },
    });
  }
}
