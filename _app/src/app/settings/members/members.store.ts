import { Injectable, computed, inject, signal } from '@angular/core';
import { forkJoin } from 'rxjs';

import { Member } from '../../core/api/member.models';
import { MembersService } from '../../core/api/members.service';
import { apiErrorText } from '../../core/i18n/api-error-message';
import { ToastService } from '../../core/toast/toast.service';
import { NewestAnswer } from '../../shared/registry/newest-answer';
import { lastPageInstead } from '../../shared/utils/last-page';
import { SettingsContext } from '../shared/settings-context';
import {
  cleanMember,
  heldRoleIds,
  isActive,
  isAdministrator,
  isMe,
  isOwner,
  memberDisplayName,
  roleDifference,
} from './member-identity';

export const MEMBERS_PAGE_SIZE = 10;

/** A role as the member dialogs list it (the raw roles answer). */
export interface DialogRole {
  id: number | string;
  name?: string;
  slug?: string;
  description?: string;
}

@Injectable()
export class MembersStore {
  private readonly ctx = inject(SettingsContext);
  private readonly api = inject(MembersService);
  private readonly toast = inject(ToastService);
  private readonly pageLoads = new NewestAnswer();
  private readonly rolesLoads = new NewestAnswer();

  readonly members = signal<Member[]>([]);
  readonly page = signal(1);
  readonly totalMembers = signal(0);
  readonly totalPages = signal(1);
  readonly membersLoading = signal(false);

  readonly roles = signal<DialogRole[]>([]);
  readonly rolesLoading = signal(false);
  readonly rolesError = signal<string | null>(null);

  readonly isAddMemberModalOpen = signal(false);
  readonly isAddingMember = signal(false);
  readonly addMemberFirstName = signal('');
  readonly addMemberLastName = signal('');
  readonly addMemberEmail = signal('');
  readonly addMemberRoleId = signal('');

  readonly memberRolesDialog = signal<Member | null>(null);
  readonly selectedRoleIds = signal<number[]>([]);
  readonly isUpdatingRoles = signal(false);

  readonly memberToRemove = signal<Member | null>(null);
  readonly removeBusy = signal(false);

  readonly metrics = computed(() => {
    const rows = this.members();
    return {
      active: rows.filter(isActive).length,
      admins: rows.filter(isAdministrator).length,
      inactive: rows.filter((m) => !isActive(m)).length,
      total: this.totalMembers(),
    };
  });

  reset(): void {
    this.pageLoads.cancel();
    this.rolesLoads.cancel();
    this.members.set([]);
    this.page.set(1);
    this.totalMembers.set(0);
    this.totalPages.set(1);
    this.membersLoading.set(false);
    this.roles.set([]);
    this.rolesLoading.set(false);
    this.rolesError.set(null);
  }

  /** The user's own row and an owner's row cannot be changed from here. */
  isLocked(m: Member): boolean {
    return isMe(m, this.ctx.store.user()) || isOwner(m);
  }

  isMe(m: Member): boolean {
    return isMe(m, this.ctx.store.user());
  }

  fetchMembersAndRoles(page = this.page()): void {
    const organizationId = this.ctx.activeOrganizationId();
    if (!organizationId) return;
    this.membersLoading.set(true);
    this.pageLoads.run(this.api.getMembers(page, MEMBERS_PAGE_SIZE), {
      next: (answer) => {
        if (!this.ctx.isCurrent(organizationId)) return;
        const last = lastPageInstead(page, answer.data.length, answer.total, answer.total_pages);
        if (last !== null) {
          this.fetchMembersAndRoles(last);
          return;
        }
        this.members.set(answer.data.map(cleanMember));
        this.totalMembers.set(answer.total);
        this.page.set(answer.page);
        this.totalPages.set(answer.total_pages);
        this.membersLoading.set(false);
      },
      error: (error: unknown) => {
        if (!this.ctx.isCurrent(organizationId)) return;
        console.error('Failed to load members', error);
        this.membersLoading.set(false);
        this.toast.error('Não foi possível carregar os membros da organização.');
      },
    });
    if (this.roles().length === 0) this.loadRoles();
  }

  loadRoles(preselect = false): void {
    const organizationId = this.ctx.activeOrganizationId();
    if (!organizationId || this.rolesLoading()) return;
    this.rolesLoading.set(true);
    this.rolesError.set(null);
    this.rolesLoads.run(this.api.getRoles<DialogRole>(), {
      next: (roles) => {
        if (!this.ctx.isCurrent(organizationId)) return;
        const list = roles.filter((r) => typeof r === 'object' && r !== null);
        this.roles.set(list);
        this.rolesLoading.set(false);
        if (list.length === 0) this.rolesError.set('Nenhum papel de organização está disponível.');
        else if (preselect || !this.addMemberRoleId()) this.addMemberRoleId.set(String(list[0].id));
      },
      error: () => {
        if (!this.ctx.isCurrent(organizationId)) return;
        this.rolesLoading.set(false);
        this.rolesError.set('Não foi possível carregar os níveis de acesso.');
        if (this.isAddMemberModalOpen())
          this.toast.error('Não foi possível carregar os níveis de acesso da organização.');
      },
    });
  }

  openAddMember(): void {
    if (!this.ctx.rights().canInviteMembers) return;
    this.addMemberFirstName.set('');
    this.addMemberLastName.set('');
    this.addMemberEmail.set('');
    const first = this.roles()[0];
    this.addMemberRoleId.set(first ? String(first.id) : '');
    this.isAddMemberModalOpen.set(true);
    if (!first) this.loadRoles(true);
  }

  addMember(): void {
    if (!this.ctx.rights().canInviteMembers || this.isAddingMember()) return;
    const firstName = this.addMemberFirstName().trim();
    const lastName = this.addMemberLastName().trim();
    const email = this.addMemberEmail().trim();
    const roleId = Number.parseInt(this.addMemberRoleId(), 10);
    if (!firstName || !email || !Number.isFinite(roleId)) {
      this.toast.warning('Preencha nome, e-mail e nível de acesso.');
      return;
    }
    this.isAddingMember.set(true);
    this.api
      .addMember({
        first_name: firstName,
        last_name: lastName || undefined,
        email,
        role_id: roleId,
      })
      .subscribe({
        next: () => {
          this.isAddingMember.set(false);
          this.isAddMemberModalOpen.set(false);
          this.toast.success(`Membro ${firstName} adicionado com sucesso!`);
          this.fetchMembersAndRoles();
        },
        error: (error: unknown) => {
          this.isAddingMember.set(false);
          this.toast.error(apiErrorText(error, 'Erro ao adicionar membro à organização.'));
        },
      });
  }

  openMemberRoles(m: Member): void {
    if (!this.ctx.rights().canUpdateMembers || this.isLocked(m)) return;
    this.selectedRoleIds.set(heldRoleIds(m));
    this.memberRolesDialog.set(m);
    if (this.roles().length === 0) this.loadRoles();
  }

  toggleRole(id: number | string): void {
    const roleId = Number(id);
    if (!Number.isFinite(roleId)) return;
    this.selectedRoleIds.update((ids) =>
      ids.includes(roleId) ? ids.filter((x) => x !== roleId) : [...ids, roleId],
    );
  }

  closeMemberRoles(): void {
    if (this.isUpdatingRoles()) return;
    this.memberRolesDialog.set(null);
    this.selectedRoleIds.set([]);
  }

  saveMemberRoles(): void {
    const member = this.memberRolesDialog();
    if (
      !member ||
      this.isUpdatingRoles() ||
      !this.ctx.rights().canUpdateMembers ||
      this.isLocked(member)
    )
      return;
    const { add, remove } = roleDifference(heldRoleIds(member), this.selectedRoleIds());
    if (add.length === 0 && remove.length === 0) {
      this.closeMemberRoles();
      return;
    }
    this.isUpdatingRoles.set(true);
    const requests = [
      ...add.map((id) => this.api.assignRole(member.user_id, id)),
      ...remove.map((id) => this.api.removeRole(member.user_id, id)),
    ];
    forkJoin(requests).subscribe({
      next: () => {
        this.isUpdatingRoles.set(false);
        this.closeMemberRoles();
        this.toast.success('Acessos do membro atualizados com sucesso!');
        this.fetchMembersAndRoles();
      },
      error: (error: unknown) => {
        this.isUpdatingRoles.set(false);
        this.toast.error(apiErrorText(error, 'Erro ao atualizar acessos do membro.'));
      },
    });
  }

  toggleStatus(m: Member): void {
    if (!this.ctx.rights().canUpdateMembers || this.isLocked(m)) return;
    const organizationId = this.ctx.activeOrganizationId();
    const status = isActive(m) ? 'suspended' : 'active';
    this.api.updateMemberStatus(m.user_id, status).subscribe({
      next: () => {
        if (organizationId && this.ctx.isCurrent(organizationId)) {
          this.members.update((rows) =>
            rows.map((row) => (row.user_id === m.user_id ? { ...row, status } : row)),
          );
        }
        this.toast.success(
          `Membro ${status === 'suspended' ? 'suspenso' : 'reativado'} com sucesso!`,
        );
      },
      error: (error: unknown) =>
        this.toast.error(apiErrorText(error, 'Erro ao alterar status do membro.')),
    });
  }

  askRemove(m: Member): void {
    if (!this.ctx.rights().canRemoveMembers || this.isLocked(m)) return;
    this.memberToRemove.set(m);
  }

  cancelRemove(): void {
    if (this.removeBusy()) return;
    this.memberToRemove.set(null);
  }

  confirmRemove(): void {
    const member = this.memberToRemove();
    if (
      !member ||
      this.removeBusy() ||
      !this.ctx.rights().canRemoveMembers ||
      this.isLocked(member)
    )
      return;
    this.removeBusy.set(true);
    this.api.removeMember(member.user_id).subscribe({
      next: () => {
        this.removeBusy.set(false);
        this.memberToRemove.set(null);
        this.toast.success(`Membro ${memberDisplayName(member)} removido com sucesso.`);
        this.fetchMembersAndRoles();
      },
      error: (error: unknown) => {
        this.removeBusy.set(false);
        this.toast.error(apiErrorText(error, 'Erro ao remover membro da organização.'));
      },
    });
  }

  async copyEmail(email: string): Promise<void> {
    try {
      await navigator.clipboard.writeText(email);
      this.toast.success('E-mail copiado para a área de transferência!');
    } catch {
      this.toast.info(`E-mail: ${email}`);
    }
  }
}
