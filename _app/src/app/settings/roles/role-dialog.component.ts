import { ChangeDetectionStrategy, Component, computed, inject } from '@angular/core';

import { DialogComponent } from '../../shared/components/dialog/dialog.component';
import { DialogActionsComponent } from '../../shared/components/dialog/dialog-actions.component';
import { IconComponent } from '../../shared/components/icon/icon.component';
import { SettingsSwitchComponent } from '../shared/settings-switch.component';
import { actionName, selectedCountText } from './permission-matrix';
import { RolesStore } from './roles.store';

@Component({
  selector: 'app-settings-role-dialog',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [DialogActionsComponent, DialogComponent, IconComponent, SettingsSwitchComponent],
  templateUrl: './role-dialog.component.html',
  styleUrls: ['../shared/settings-dialog.css', './role-dialog.component.css'],
})
export class RoleDialogComponent {
  protected readonly state = inject(RolesStore);
  protected readonly selectedText = computed(() =>
    selectedCountText(this.state.selectedPermissionIds().length),
  );
  protected readonly actionName = actionName;

  protected readonly title = computed(() =>
    this.state.roleFormIsSystem()
      ? 'Detalhes do papel'
      : this.state.editingRoleId() !== null
        ? 'Editar papel'
        : 'Novo papel',
  );
  protected readonly description = computed(() =>
    this.state.roleFormIsSystem()
      ? 'Consulte os dados e acessos deste papel padrão do sistema.'
      : 'Defina os dados do papel e os acessos que ele concede aos membros.',
  );
  protected readonly allChosen = computed(() => {
    const group = this.state.currentGroup();
    return (
      !!group &&
      group.permissions.length > 0 &&
      this.state.chosenIn(group) === group.permissions.length
    );
  });

  protected value(event: Event): string {
    return (event.target as HTMLInputElement).value;
  }

  protected submit(event: Event): void {
    event.preventDefault();
    this.state.saveRole();
  }
}
