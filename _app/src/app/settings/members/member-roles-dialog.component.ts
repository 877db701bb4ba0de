import { ChangeDetectionStrategy, Component, computed, inject } from '@angular/core';

import { DialogComponent } from '../../shared/components/dialog/dialog.component';
import { DialogActionsComponent } from '../../shared/components/dialog/dialog-actions.component';
import { memberDisplayName } from './member-identity';
import { MembersStore } from './members.store';

@Component({
  selector: 'app-settings-member-roles-dialog',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [DialogActionsComponent, DialogComponent],
  template: `
    <app-dialog
      [open]="state.memberRolesDialog() !== null"
      (openChange)="$event || state.closeMemberRoles()"
      [busy]="state.isUpdatingRoles()"
      title="Alterar acessos do membro"
      [description]="description()"
      maxWidth="540px"
    >
      <div class="form">
        @for (role of state.roles(); track role.id) {
          <label class="check">
            <input
              type="checkbox"
              [checked]="state.selectedRoleIds().includes(+role.id)"
              (change)="state.toggleRole(role.id)"
            />
            <span>
              <strong>{{ role.name }}</strong>
              <small>{{ role.description || 'Permissões operacionais desta organização.' }}</small>
            </span>
          </label>
        } @empty {
          <p class="empty">Nenhum papel encontrado na organização.</p>
        }
      </div>
      <div dialog-footer>
        <app-dialog-actions
          cancelLabel="Cancelar"
          [busy]="state.isUpdatingRoles()"
          confirmLabel="Salvar acessos"
          busyLabel="Salvando acessos…"
          (confirmed)="state.saveMemberRoles()"
          (cancelled)="state.closeMemberRoles()"
        />
      </div>
    </app-dialog>
  `,
  styleUrl: '../shared/settings-dialog.css',
  styles: `
    .check {
      display: flex;
      gap: 12px;
      align-items: flex-start;
      padding: 12px;
      border: 1px solid var(--line);
      border-radius: 12px;
      cursor: pointer;
    }
    .check span {
      display: grid;
      gap: 2px;
    }
    .check strong {
      color: var(--ink);
    }
    .check small {
      color: var(--muted);
    }
  `,
})
export class MemberRolesDialogComponent {
  protected readonly state = inject(MembersStore);
  protected readonly description = computed(() => {
    const m = this.state.memberRolesDialog();
    return `Selecione os papéis que ${m ? memberDisplayName(m) : 'o membro'} deve possuir nesta organização.`;
  });
}
