import { ChangeDetectionStrategy, Component, inject } from '@angular/core';

import { DialogComponent } from '../../shared/components/dialog/dialog.component';
import { DialogActionsComponent } from '../../shared/components/dialog/dialog-actions.component';
import { MembersStore } from './members.store';

@Component({
  selector: 'app-settings-add-member-dialog',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [DialogActionsComponent, DialogComponent],
  template: `
    @let roles = state.roles();
    @let loading = state.rolesLoading();
    <app-dialog
      [open]="state.isAddMemberModalOpen()"
      (openChange)="onOpenChange($event)"
      [busy]="state.isAddingMember()"
      title="Adicionar membro"
      description="O sistema associará o novo usuário à organização com o nível de acesso escolhido."
      maxWidth="480px"
    >
      <form id="add-member-form" class="form" (submit)="submit($event)">
        <div class="row">
          <label class="field"
            >Nome
            <input
              name="first_name"
              required
              placeholder="Maria"
              [value]="state.addMemberFirstName()"
              (input)="state.addMemberFirstName.set(value($event))"
          /></label>
          <label class="field"
            >Sobrenome
            <input
              name="last_name"
              placeholder="Oliveira"
              [value]="state.addMemberLastName()"
              (input)="state.addMemberLastName.set(value($event))"
          /></label>
        </div>
        <label class="field"
          >E-mail corporativo
          <input
            name="email"
            type="email"
            required
            placeholder="maria@empresa.com.br"
            [value]="state.addMemberEmail()"
            (input)="state.addMemberEmail.set(value($event))"
        /></label>
        <label class="field"
          >Nível de acesso (papel)
          <select
            name="role_id"
            required
            [disabled]="loading || roles.length === 0"
            (change)="state.addMemberRoleId.set(value($event))"
          >
            <option value="" disabled [selected]="state.addMemberRoleId() === ''">
              {{
                loading
                  ? 'Carregando níveis de acesso…'
                  : (state.rolesError() ?? 'Selecione o nível de acesso')
              }}
            </option>
            @for (role of roles; track role.id) {
              <option [value]="role.id" [selected]="state.addMemberRoleId() === '' + role.id">
                {{ role.name }}{{ role.slug ? ' · ' + role.slug : '' }}
              </option>
            }
          </select>
        </label>
      </form>
      <div dialog-footer>
        <app-dialog-actions
          cancelLabel="Cancelar"
          [busy]="state.isAddingMember()"
          confirmLabel="+ Adicionar membro"
          busyLabel="Adicionando…"
          [confirmDisabled]="loading || !state.addMemberRoleId()"
          confirmType="submit"
          form="add-member-form"
          (cancelled)="close()"
        />
      </div>
    </app-dialog>
  `,
  styleUrl: '../shared/settings-dialog.css',
})
export class AddMemberDialogComponent {
  protected readonly state = inject(MembersStore);

  protected value(event: Event): string {
    return (event.target as HTMLInputElement | HTMLSelectElement).value;
  }

  protected submit(event: Event): void {
    event.preventDefault();
    this.state.addMember();
  }

  protected close(): void {
    if (!this.state.isAddingMember()) this.state.isAddMemberModalOpen.set(false);
  }

  protected onOpenChange(open: boolean): void {
    if (!open) this.state.isAddMemberModalOpen.set(false);
  }
}
