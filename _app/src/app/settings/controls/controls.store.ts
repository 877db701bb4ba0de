import { Injectable, computed, inject, signal } from '@angular/core';

import { ToastService } from '../../core/toast/toast.service';
import { editSession } from '../../shared/edit-session';
import { OrganizationControlsService } from '../services/organization-controls.service';
import { NewestAnswer } from '../../shared/registry/newest-answer';
import { SettingsContext } from '../shared/settings-context';
import { ControlKey, OrganizationControls, defaultControls } from '../shared/settings.models';

/** The eight control switches: loaded per organization, saved whole, one change at a time. */
@Injectable()
export class ControlsStore {
  private readonly ctx = inject(SettingsContext);
  private readonly api = inject(OrganizationControlsService);
  private readonly toast = inject(ToastService);
  private readonly loads = new NewestAnswer();

  readonly controls = signal<OrganizationControls>({ ...defaultControls });
  /** Until the server's record is known, a switch would save the defaults over it. */
  readonly session = editSession<'controls'>(['controls']);
  readonly loaded = computed(() => this.session.state('controls') === 'loaded');
  readonly busy = this.session.busy;
  /** The read failed: the panels say so and offer a retry instead of showing defaults. */
  readonly failed = computed(() => this.session.state('controls') === 'failed');

  load(): void {
    const organizationId = this.ctx.activeOrganizationId();
    const isNewest = this.loads.begin();
    this.session.reset();
    this.controls.set({ ...defaultControls });
    if (!organizationId) return;
    this.session.read(
      'controls',
      () => this.api.get(),
      (controls) => {
        if (isNewest() && this.ctx.isCurrent(organizationId)) this.controls.set(controls);
      },
    );
  }

  disabled(): boolean {
    return !this.ctx.rights().canManageOrganization || !this.loaded() || this.busy();
  }

  toggle(key: ControlKey): void {
    if (!this.ctx.rights().canManageOrganization) return;
    const organizationId = this.ctx.activeOrganizationId();
    if (!organizationId) {
      this.toast.warning('Crie ou selecione uma organização antes de alterar controles.');
      return;
    }
    if (!this.session.canSave()) return;
    const previous = this.controls();
    const next = { ...previous, [key]: !previous[key] };
    this.controls.set(next);
    this.session.save(
      () => this.api.save(next),
      () => {
        if (this.ctx.isCurrent(organizationId))
          this.toast.success('Controle da organização atualizado.');
      },
      () => {
        if (!this.ctx.isCurrent(organizationId)) return;
        this.controls.set(previous);
        this.toast.error('Não foi possível atualizar o controle da organização.');
      },
    );
  }
}
