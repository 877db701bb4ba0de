import { Injectable, computed, inject, signal } from '@angular/core';
import { throwError } from 'rxjs';
import { ToastService } from '../../core/toast/toast.service';
import { editSession } from '../../shared/edit-session';
import type { NavigationGroup } from '../../core/api/navigation-menu.models';
import { ConsoleStore } from '../console/console.store';
import { PlatformSettingsService } from '../platform-settings.service';
import { editableGroups } from './navigation-editor';

const offline = 'Reconecte-se para carregar as configurações de navegação.';

/** The side menu every user sees, edited locally until saved. */
@Injectable()
export class NavigationMenuStore {
  private readonly api = inject(PlatformSettingsService);
  private readonly toast = inject(ToastService);
  private readonly console = inject(ConsoleStore);

  readonly groups = signal<NavigationGroup[]>([]);
  /** The stored menu as read in this visit: it is saved only over a menu that was read. */
  readonly session = editSession<'menu'>(['menu']);
  readonly loaded = computed(() => this.session.state('menu') === 'loaded');
  readonly busy = computed(() => this.session.busy() || this.session.state('menu') === 'loading');

  /** Reads the stored menu, unless the one shown was read and edited since. */
  load(): void {
    if (this.loaded() && this.session.isEdited('groups')) return;
    this.session.reset();
    this.session.read(
      'menu',
      () =>
        this.console.online() ? this.api.list('system') : throwError(() => new Error(offline)),
      (answer) => {
        const entry = (Array.isArray(answer?.data) ? answer.data : []).find(
          (e) => e?.key === 'navigation_menu',
        );
        this.groups.set(editableGroups(entry?.value));
      },
      () =>
        this.toast.error(
          this.console.online()
            ? 'Não foi possível carregar as configurações de navegação.'
            : offline,
        ),
    );
  }

  edit(groups: NavigationGroup[]): void {
    if (!this.loaded()) return;
    this.session.edit('groups');
    this.groups.set(groups);
  }

  save(): void {
    if (!this.console.online()) {
      this.toast.error('Reconecte-se para salvar configurações de navegação.');
      return;
    }
    this.session.save(
      () =>
        this.api.save({
          key: 'navigation_menu',
          module_name: 'system',
          value: { groups: this.groups() },
        }),
      () => this.toast.success('Configurações de navegação atualizadas com sucesso.'),
      () => this.toast.error('Erro ao salvar as configurações de navegação.'),
    );
  }
}
