import { Routes } from '@angular/router';

import { authGuard, guestGuard, organizationRouteGuard, superAdminGuard } from './core/auth/guards';
import { loadFrameStyles } from './core/routing/frame-styles';

// The first page holds only what every route needs: the sign-in pages, the signed-in frame and
// every business area are chunks of their own, fetched when a route first needs them.
const loadLogin = () => import('./auth/login/login.component').then((m) => m.LoginComponent);
const loadRegister = () =>
  import('./auth/register/register.component').then((m) => m.RegisterComponent);
const loadWaitlist = () =>
  import('./auth/waitlist/waitlist.component').then((m) => m.WaitlistComponent);
const loadForgotPassword = () =>
  import('./auth/forgot-password/forgot-password.component').then((m) => m.ForgotPasswordComponent);
const loadResetPassword = () =>
  import('./auth/reset-password/reset-password.component').then((m) => m.ResetPasswordComponent);
const loadVerifyEmail = () =>
  import('./auth/verify-email/verify-email.component').then((m) => m.VerifyEmailComponent);
const loadAcceptInvite = () =>
  import('./auth/accept-invite/accept-invite.component').then((m) => m.AcceptInviteComponent);
const loadTerms = () => import('./auth/legal/terms.component').then((m) => m.TermsComponent);
const loadPrivacy = () => import('./auth/legal/privacy.component').then((m) => m.PrivacyComponent);
const loadNotFound = () =>
  import('./core/not-found/not-found.component').then((m) => m.NotFoundComponent);
const loadShell = () =>
  Promise.all([import('./shell/shell.component'), loadFrameStyles()]).then(
    ([m]) => m.ShellComponent,
  );
const authChildren: Routes = [
  { path: '', pathMatch: 'full', redirectTo: 'login' },
  { path: 'login', loadComponent: loadLogin },
  { path: 'register', loadComponent: loadRegister },
  { path: 'waitlist', loadComponent: loadWaitlist },
  { path: 'forgot-password', loadComponent: loadForgotPassword },
  { path: 'reset-password', loadComponent: loadResetPassword },
  { path: 'verify-email', loadComponent: loadVerifyEmail },
  { path: 'invite/accept', loadComponent: loadAcceptInvite },
  { path: 'accept-invite', pathMatch: 'full', redirectTo: 'invite/accept' },
];

// The page lists under the frame come with their own chunk, with the guards and settings tables
// only they use; `canMatch` sends a signed-out visitor to the sign-in page before it is fetched.
const loadPreview = () => import('./workspace.routes').then((m) => m.previewRoutes);
const loadWorkspace = () => import('./workspace.routes').then((m) => m.workspaceRoutes);
const loadPlatform = () => import('./workspace.routes').then((m) => m.platformRoutes);

export const appRoutes: Routes = [
  { path: '', pathMatch: 'full', redirectTo: 'u/0/org/0/dashboard' },
  { path: 'auth', canActivate: [guestGuard], children: authChildren },
  { path: 'terms', loadComponent: loadTerms },
  { path: 'privacy', loadComponent: loadPrivacy },
  { path: 'preview', loadComponent: loadShell, loadChildren: loadPreview },
  {
    path: 'platform',
    loadComponent: loadShell,
    canMatch: [authGuard],
    canActivate: [superAdminGuard],
    loadChildren: loadPlatform,
  },
  {
    path: 'u/:userIndex/org/:organizationIndex',
    loadComponent: loadShell,
    canMatch: [authGuard],
    canActivate: [organizationRouteGuard],
    loadChildren: loadWorkspace,
  },
  { path: '**', loadComponent: loadNotFound },
];
