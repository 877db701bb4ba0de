import { AuthState, mayDo } from '../../core/session/auth-store';

export interface SettingsRights {
  canManageOrganization: boolean;
  canInviteMembers: boolean;
  canUpdateMembers: boolean;
  canRemoveMembers: boolean;
  canManageRoles: boolean;
  canManageModules: boolean;
  isSuperAdmin: boolean;
}

const codes: Record<Exclude<keyof SettingsRights, 'isSuperAdmin'>, readonly string[]> = {
  canManageOrganization: ['organizations.update', 'organization.settings.update'],
  canInviteMembers: ['users.create'],
  canUpdateMembers: ['users.update'],
  canRemoveMembers: ['users.delete'],
  canManageRoles: ['roles.manage'],
  canManageModules: ['modules.write', 'modules:write', 'organizations.update'],
};

/** What the signed-in user may do on the settings screen; a super administrator may do all. */
export function settingsRights(state: Pick<AuthState, 'user' | 'permissions'>): SettingsRights {
  const isSuperAdmin = state.user?.isSuperAdmin === true;
  const held = (list: readonly string[]) => mayDo(state, ...list);
  return {
    canManageOrganization: held(codes.canManageOrganization),
    canInviteMembers: held(codes.canInviteMembers),
    canUpdateMembers: held(codes.canUpdateMembers),
    canRemoveMembers: held(codes.canRemoveMembers),
    canManageRoles: held(codes.canManageRoles),
    canManageModules: held(codes.canManageModules),
    isSuperAdmin,
  };
}
