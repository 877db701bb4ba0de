import { Injectable, inject, signal } from '@angular/core';
import { finalize } from 'rxjs';
import { ToastService } from '../../core/toast/toast.service';
import type { NavigationGroup } from '../../shell/navigation/navigation-model';
import { ConsoleState } from '../console/console-state';
import { PlatformSettingsService } from '../platform-settings.service';
import { editableGroups } from './navigation-editor';

/** The side menu every user sees, edited locally until saved. */
@Injectable()
export class NavigationMenuStore {
  private readonly api = inject(PlatformSettingsService);
  private readonly toast = inject(ToastService);
  private readonly console = inject(ConsoleState);

  readonly groups = signal<NavigationGroup[]>([]);
  readonly busy = signal(false);

  load(): void {
    if (!this.console.online()) {
      this.toast.error('Reconecte-se para carregar as configurações de navegação.');
      return;
    }
    this.busy.set(true);
    this.api
      .list('system')
      .pipe(finalize(() => this.busy.set(false)))
      .subscribe({
        next: (answer) => {
          const entry = (Array.isArray(answer?.data) ? answer.data : []).find(
            (e) => e?.key === 'navigation_menu',
          );
          this.groups.set(editableGroups(entry?.value));
        },
        error: () => this.toast.error('Não foi possível carregar as configurações de navegação.'),
      });
  }

  save(): void {
    if (!this.console.online()) {
      this.toast.error('Reconecte-se para salvar configurações de navegação.');
      return;
    }
    if (this.busy()) return;
    this.busy.set(true);
    this.api
      .save({ key: 'navigation_menu', module_name: 'system', value: { groups: this.groups() } })
      .pipe(finalize(() => this.busy.set(false)))
      .subscribe({
        next: () => this.toast.success('Configurações de navegação atualizadas com sucesso.'),
        error: () => this.toast.error('Erro ao salvar as configurações de navegação.'),
      });
  }
}
