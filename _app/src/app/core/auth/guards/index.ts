export { authGuard } from './auth.guard';
export { guestGuard } from './guest.guard';
export { organizationRouteGuard } from './organization-route.guard';
export { organizationSettingsGuard } from './organization-settings.guard';
export { permissionGuard } from './permission.guard';
export { superAdminGuard } from './super-admin.guard';
export { parentDashboardUrl, workspaceDashboardUrl } from './dashboard-urls';
