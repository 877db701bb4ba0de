import { Injectable, computed, inject, signal } from '@angular/core';

import { apiErrorText } from '../../core/i18n/api-error-message';
import { ToastService } from '../../core/toast/toast.service';
import { OrganizationRolesService } from '../services/organization-roles.service';
import { NewestAnswer } from '../../shared/registry/newest-answer';
import { SettingsContext } from '../shared/settings-context';
import { hasUnlistedPermissions, roleWriteBody } from '../shared/settings-normalize';
import { Permission, Role } from '../shared/settings.models';
import {
  PermissionGroup,
  currentGroup,
  filterRoles,
  permissionGroups,
  shownPermissions,
  toggleGroup,
  togglePermission,
  visibleGroups,
} from './permission-matrix';

@Injectable()
export class RolesStore {
  private readonly ctx = inject(SettingsContext);
  private readonly api = inject(OrganizationRolesService);
  private readonly toast = inject(ToastService);
  private readonly rolesLoads = new NewestAnswer();
  private readonly catalogueLoads = new NewestAnswer();

  readonly rolesList = signal<Role[]>([]);
  readonly allPermissions = signal<Permission[]>([]);
  readonly rolesLoading = signal(false);
  readonly roleSearchQuery = signal('');

  readonly isRoleDialogOpen = signal(false);
  readonly saveBusy = signal(false);
  readonly editingRoleId = signal<number | null>(null);
  readonly roleFormName = signal('');
  readonly roleFormDescription = signal('');
  readonly roleFormIsSystem = signal(false);
  /** The role being edited lists no permissions although the server counts some. */
  readonly roleFormUnlisted = signal(false);
  readonly selectedPermissionIds = signal<(number | string)[]>([]);
  readonly permissionSearch = signal('');
  readonly activePermissionModule = signal<string | null>(null);

  readonly roleToDelete = signal<Role | null>(null);
  readonly deleteBusy = signal(false);

  readonly filteredRoles = computed(() => filterRoles(this.rolesList(), this.roleSearchQuery()));
  readonly metrics = computed(() => {
    const roles = this.rolesList();
    const system = roles.filter((r) => r.is_system).length;
    return {
      total: roles.length,
      system,
      custom: roles.length - system,
      catalogue: this.allPermissions().length,
    };
  });
  readonly groups = computed<PermissionGroup[]>(() => permissionGroups(this.allPermissions()));
  readonly visibleGroups = computed(() => visibleGroups(this.groups(), this.permissionSearch()));
  readonly currentGroup = computed(() =>
    currentGroup(this.visibleGroups(), this.activePermissionModule()),
  );
  readonly shownPermissions = computed(() =>
    shownPermissions(this.currentGroup(), this.permissionSearch()),
  );
  readonly canSaveRole = computed(
    () =>
      !this.roleFormIsSystem() &&
      !this.roleFormUnlisted() &&
      this.roleFormName().trim() !== '' &&
      !this.saveBusy(),
  );

  reset(): void {
    this.rolesLoads.cancel();
    this.catalogueLoads.cancel();
    this.rolesList.set([]);
    this.allPermissions.set([]);
    this.rolesLoading.set(false);
  }

  fetchRolesAndPermissions(): void {
    const organizationId = this.ctx.activeOrganizationId();
    if (!organizationId) return;
    this.rolesLoading.set(true);
    const current = () => this.ctx.isCurrent(organizationId);
    this.rolesLoads.run(this.api.getRoles(), {
      next: (roles) => {
        if (!current()) return;
        this.rolesList.set(roles);
        this.rolesLoading.set(false);
      },
      error: (error: unknown) => {
        if (!current()) return;
        console.error('Failed to load roles', error);
        this.rolesLoading.set(false);
        this.toast.error('Não foi possível carregar os papéis de acesso.');
      },
    });
    if (this.allPermissions().length === 0) this.loadCatalogue();
  }

  chosenIn(group: PermissionGroup): number {
    const chosen = this.selectedPermissionIds();
    return group.permissions.filter((p) => chosen.includes(p.id)).length;
  }

  openRole(role: Role | null): void {
    if (role === null && !this.ctx.rights().canManageRoles) return;
    this.permissionSearch.set('');
    this.activePermissionModule.set(null);
    this.editingRoleId.set(role?.id ?? null);
    this.roleFormName.set(role?.name ?? '');
    this.roleFormDescription.set(role?.description ?? '');
    this.roleFormIsSystem.set(role?.is_system ?? false);
    this.roleFormUnlisted.set(role !== null && !role.is_system && hasUnlistedPermissions(role));
    this.selectedPermissionIds.set(role ? role.permissions.map((p) => p.id) : []);
    this.isRoleDialogOpen.set(true);
    if (this.allPermissions().length === 0) this.loadCatalogue();
  }

  closeRole(): void {
    if (this.saveBusy()) return;
    this.isRoleDialogOpen.set(false);
  }

  togglePermission(id: number | string): void {
    if (this.roleFormIsSystem()) return;
    this.selectedPermissionIds.update((ids) => togglePermission(ids, id));
  }

  toggleCurrentGroup(): void {
    const group = this.currentGroup();
    if (!group || this.roleFormIsSystem()) return;
    this.selectedPermissionIds.update((ids) => toggleGroup(ids, group));
  }

  saveRole(): void {
    if (!this.canSaveRole() || !this.ctx.rights().canManageRoles) return;
    const id = this.editingRoleId();
    const body = roleWriteBody(
      this.roleFormName(),
      this.roleFormDescription(),
      this.selectedPermissionIds(),
    );
    this.saveBusy.set(true);
    const request = id === null ? this.api.createRole(body) : this.api.updateRole(id, body);
    request.subscribe({
      next: () => {
        this.saveBusy.set(false);
        this.toast.success(
          id === null ? 'Papel criado com sucesso!' : 'Papel atualizado com sucesso!',
        );
        this.isRoleDialogOpen.set(false);
        this.fetchRolesAndPermissions();
      },
      error: (error: unknown) => {
        this.saveBusy.set(false);
        this.toast.error(
          apiErrorText(
            error,
            id === null ? 'Erro ao criar o papel.' : 'Erro ao atualizar o papel.',
          ),
        );
      },
    });
  }

  askDelete(role: Role): void {
    if (!this.ctx.rights().canManageRoles) return;
    if (role.is_system) {
      this.toast.error('Papéis padrão do sistema não podem ser excluídos.');
      return;
    }
    this.roleToDelete.set(role);
  }

  cancelDelete(): void {
    if (this.deleteBusy()) return;
    this.roleToDelete.set(null);
  }

  confirmDelete(): void {
    const role = this.roleToDelete();
    if (!role || this.deleteBusy() || !this.ctx.rights().canManageRoles) return;
    this.deleteBusy.set(true);
    this.api.deleteRole(role.id).subscribe({
      next: () => {
        this.deleteBusy.set(false);
        this.roleToDelete.set(null);
        this.toast.success(`Papel "${role.name}" excluído com sucesso!`);
        this.fetchRolesAndPermissions();
      },
      error: (error: unknown) => {
        this.deleteBusy.set(false);
        this.toast.error(apiErrorText(error, 'Erro ao excluir o papel.'));
      },
    });
  }

  private loadCatalogue(): void {
    const organizationId = this.ctx.activeOrganizationId();
    if (!organizationId) return;
    this.catalogueLoads.run(this.api.getPermissions(), {
      next: (permissions) => {
        if (this.ctx.isCurrent(organizationId)) this.allPermissions.set(permissions);
      },
      error: (error: unknown) => console.error('Failed to load the permission catalogue', error),
    });
  }
}
