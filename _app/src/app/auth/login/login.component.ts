import {
  ChangeDetectionStrategy,
  Component,
  DestroyRef,
  ElementRef,
  afterNextRender,
  computed,
  inject,
  signal,
} from '@angular/core';
import { NonNullableFormBuilder, Validators } from '@angular/forms';
import { ActivatedRoute, Router } from '@angular/router';
import { firstValueFrom, forkJoin } from 'rxjs';

import { AuthApiService } from '../../core/auth/auth-api.service';
import { AuthTransportService } from '../../core/auth/auth-transport.service';
import { toSessionUser } from '../../core/auth/session-user';
import { AuthStore } from '../../core/session/auth-store';
import { forgetStartupCopy, keepStartupCopy, takeOverStartupCopy } from './startup-copy';
import { takeStartupKeys } from '../../core/startup/startup-keys';
import { pageStorage } from '../../core/storage/page-storage';
import { loadWorkspaceAccess } from '../../core/session/workspace-access';
import type { AuthTokens, AuthUser, OrganizationSummary } from '../../core/session/session-models';
import { getAvatarColor, getInitials } from '../../shared/utils/avatar';
import { AuthFormPage } from '../auth-form-page';
import { signInImports } from '../sign-in-imports';
import {
  clearSavedAccount,
  firstNameOf,
  readSavedAccount,
  savedAccountFor,
  writeSavedAccount,
  type SavedAccount,
} from '../saved-account/saved-account';
import { typeHeldKeys } from './held-keys';
import { defaultLanding, safeRedirect } from './sign-in-redirect';

function tokenText(value: unknown): string | null {
  return typeof value === 'string' && value !== '' ? value : null;
}

/** The fields a person types into, in the order Tab goes through them. */
const typedFields = 'input:not([type=checkbox]):not([type=radio]):not([type=hidden])';

@Component({
  selector: 'app-login',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [...signInImports],
  templateUrl: './login.component.html',
  styleUrls: ['../auth-page.css', './login.component.css'],
})
export class LoginComponent extends AuthFormPage {
  private readonly api = inject(AuthApiService);
  private readonly transport = inject(AuthTransportService);
  private readonly store = inject(AuthStore);
  private readonly router = inject(Router);
  private readonly route = inject(ActivatedRoute);
  private readonly storage = pageStorage();

  readonly savedAccount = signal<SavedAccount | null>(readSavedAccount(this.storage));
  protected readonly avatarFailed = signal(false);

  readonly form = inject(NonNullableFormBuilder).group({
    email: [this.savedAccount()?.email ?? '', [Validators.required, Validators.email]],
    password: ['', Validators.required],
    remember: [true],
  });

  constructor() {
    super();
    // The page as first drawn is what the next start shows at once (startup-copy.ts), as long as
    // it stays on screen in this language and theme; what was typed into this start's copy comes
    // over first. Keys typed while the page opens go into its first field (the e-mail, or the
    // password of a remembered account) unless the user has already chosen another control; those
    // typed before the form existed were held by the page shell and are typed in first, in order.
    const host = inject<ElementRef<HTMLElement>>(ElementRef).nativeElement;
    const doc = host.ownerDocument;
    const root = doc.documentElement;
    const changes = new MutationObserver((records) => {
      if (records.some((r) => r.oldValue !== root.getAttribute(r.attributeName ?? ''))) {
        forgetStartupCopy(this.storage);
      }
    });
    inject(DestroyRef).onDestroy(() => {
      changes.disconnect();
      forgetStartupCopy(this.storage);
    });
    afterNextRender(() => {
      const fields = [...host.querySelectorAll<HTMLInputElement>(typedFields)];
      const form = host.querySelector('form');
      if (host.closest('app-root')) keepStartupCopy(doc, this.storage, host, typedFields);
      changes.observe(root, {
        attributeFilter: ['lang', 'dir', 'data-theme'],
        attributeOldValue: true,
      });
      takeOverStartupCopy(doc, fields, form);
      const active = doc.activeElement;
      if (active && active !== doc.body) return;
      const held = takeStartupKeys(doc.defaultView ?? window);
      typeHeldKeys(held, fields, form)?.focus();
    });
  }

  protected readonly firstName = computed(() => firstNameOf(this.savedAccount()?.name ?? ''));
  protected readonly initials = computed(() => getInitials(this.savedAccount()?.name));
  protected readonly avatarColor = computed(() => {
    const account = this.savedAccount();
    return getAvatarColor(account?.email || account?.name);
  });

  forgetAccount(): void {
    this.savedAccount.set(null);
    clearSavedAccount(this.storage);
    // The page kept for the next start shows the account too.
    forgetStartupCopy(this.storage);
    this.form.patchValue({ email: '', password: '' });
    this.form.markAsPristine();
    this.form.markAsUntouched();
    this.errorMsg.set(null);
  }

  async submit(): Promise<void> {
    if (!this.canSend(this.form)) return;
    this.errorMsg.set(null);
    this.busy.set(true);
    const value = this.form.getRawValue();
    const body = { ...value, email: this.savedAccount()?.email ?? value.email };

    let tokens: AuthTokens;
    try {
      tokens = await firstValueFrom(this.api.login(body));
    } catch (error) {
      this.fail(this.i18n.translateApiError(error));
      return;
    }
    const accessToken = tokenText(tokens?.access_token) ?? tokenText(tokens?.accessToken);
    const refreshToken = tokenText(tokens?.refresh_token) ?? tokenText(tokens?.refreshToken);
    if (accessToken) {
      try {
        await this.transport.setTokens(accessToken, refreshToken);
      } catch {
        // Full or refused storage: no half-kept session, and the form is usable again.
        await this.transport.clearTokens().catch(() => undefined);
        this.fail(this.t().login.error);
        return;
      }
    }

    let me: AuthUser;
    let organizations: OrganizationSummary[];
    try {
      [me, organizations] = await firstValueFrom(
        forkJoin([this.api.getMe(), this.api.getOrganizations()]),
      );
    } catch {
      this.fail(this.t().login.errors.internal);
      return;
    }
    const user = toSessionUser(me);
    const list = Array.isArray(organizations) ? organizations : [];
    this.store.setAuthenticated(user, list);
    const first = list[0];
    if (first) {
      this.store.setActiveOrganization(0, first.id);
      void loadWorkspaceAccess(this.store, this.api);
    } else {
      this.store.setActiveOrganization(null, null);
    }

    if (value.remember) writeSavedAccount(this.storage, savedAccountFor(user, this.storage));
    else clearSavedAccount(this.storage);
    this.toast.success(this.t().login.success);
    await this.land();
  }

  private async land(): Promise<void> {
    try {
      const redirect = safeRedirect(this.route.snapshot.queryParamMap.get('redirect'));
      if (redirect) {
        await this.router.navigateByUrl(redirect);
        return;
      }
      const done = await this.router.navigate([defaultLanding]);
      if (!done) await this.router.navigateByUrl(defaultLanding);
    } catch {
      // A failed navigation leaves the user here, signed in; the button works again.
    } finally {
      this.busy.set(false);
    }
  }

  protected override fail(message: string): void {
    super.fail(message);
    this.busy.set(false);
  }
}
