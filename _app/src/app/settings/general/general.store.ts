import { DestroyRef, Injectable, computed, inject, signal } from '@angular/core';
import { Observable, catchError, from, lastValueFrom, map, of, switchMap } from 'rxjs';

import { storageFileUrl, StorageService } from '../../core/api/storage.service';
import { apiErrorText } from '../../core/i18n/api-error-message';
import { OnlineStatus } from '../../core/offline/online-status';
import { SyncService } from '../../core/offline/sync.service';
import { OrganizationSummary } from '../../core/session/auth-store';
import {
  OrganizationProfile,
  announceOrganizationProfile,
  readOrganizationProfile,
  writeOrganizationProfile,
} from '../../core/session/organization-profile';
import { paletteById, themePalettes, ThemePalette } from '../../core/theme/theme-palettes';
import { ToastService } from '../../core/toast/toast.service';
import { editSession } from '../../shared/edit-session';
import { NewestAnswer } from '../../shared/registry/newest-answer';
import {
  OrganizationSettingsEndpoints,
  ORGANIZATION_URL,
  PROFILE_URL,
} from '../services/organization-settings-endpoints.service';
import { SettingsContext } from '../shared/settings-context';
import { isObject, readList } from '../shared/settings-normalize';
import {
  ProfileFields,
  applyOrgSettings,
  buildProfile,
  clearedFields,
  organizationInitials,
  profileCompletion,
  profileStart,
  unwrapProfile,
} from './org-profile';

export const MAX_LOGO_BYTES = 5 * 1024 * 1024;
const SUCCESS_MARK_MS = 2500;
const SYNC_ERROR = 'Erro ao sincronizar dados com o servidor.';

const hasMembers = (value: Record<string, unknown>) => Object.keys(value).length > 0;

/** The general panel: the organization's profile, its logo and palette, loaded and saved. */
@Injectable()
export class GeneralStore {
  private readonly ctx = inject(SettingsContext);
  private readonly api = inject(OrganizationSettingsEndpoints);
  private readonly storage = inject(StorageService);
  private readonly sync = inject(SyncService);
  private readonly online = inject(OnlineStatus).online;
  private readonly toast = inject(ToastService);
  private readonly loads = new NewestAnswer();
  private successTimer: ReturnType<typeof setTimeout> | undefined;

  readonly fields = signal<ProfileFields>({ ...profileStart });
  readonly logoBusy = signal(false);
  /**
   * The stored profile as read in this visit: the form is saved only over a profile that was
   * read, one save at a time; a late answer keeps what the user typed.
   */
  readonly session = editSession<'profile'>(['profile']);
  readonly busy = this.session.busy;
  readonly saveSuccess = signal(false);
  readonly isPalettePickerOpen = signal(false);

  readonly completion = computed(() => profileCompletion(this.fields()));
  readonly initials = computed(() =>
    organizationInitials(this.fields().orgName, this.fields().orgShortName),
  );
  readonly palette = computed<ThemePalette>(() => paletteById(this.fields().activePaletteId));
  readonly palettes = themePalettes;

  constructor() {
    inject(DestroyRef).onDestroy(() => clearTimeout(this.successTimer));
  }

  set<K extends keyof ProfileFields>(field: K, value: ProfileFields[K]): void {
    this.session.edit(field);
    this.fields.update((f) => ({ ...f, [field]: value }));
  }

  /** No organization: the texts and logo go; country, money, zone, language and palette stay. */
  clear(): void {
    this.loads.cancel();
    this.session.reset();
    this.fields.update(clearedFields);
  }

  /** Cache, then server, then the older stored setting; each over the fields' start values. */
  load(): void {
    const organizationId = this.ctx.activeOrganizationId();
    if (!organizationId) {
      this.clear();
      return;
    }
    this.ctx.loadedOrganizationId.set(organizationId);
    const isNewest = this.loads.begin();
    this.session.reset();
    const cached = readOrganizationProfile(organizationId);
    // The session's summary fills what the profile lacks, with or without a cache.
    const start = this.fromSummary(this.ctx.store.activeOrganization());
    this.fields.set(cached ? applyOrgSettings(start, cached) : start);
    // A queued change of this profile is newer than anything the server holds: it is this
    // device's own write, and a save goes after it.
    if (this.hasQueuedChange(organizationId)) {
      this.session.markRead('profile');
      return;
    }
    const current = () =>
      isNewest() && this.ctx.isCurrent(organizationId) && !this.hasQueuedChange(organizationId);
    this.session.read(
      'profile',
      () => this.readProfile(organizationId),
      (profile) => {
        if (current() && profile) this.take(organizationId, profile);
      },
    );
  }

  /**
   * The stored profile: the server's, else the older stored setting; null when both answered
   * that there is none. Fails when neither could be read, so nothing is saved over them.
   */
  private readProfile(organizationId: string): Observable<Record<string, unknown> | null> {
    const older = (serverAnswered: boolean) =>
      this.api.getStoredProfileSetting(organizationId).pipe(
        map((answer) => {
          const entry = readList(answer).find(
            (e) => isObject(e) && e['key'] === 'organization_profile',
          );
          const profile =
            isObject(entry) && entry['value'] != null ? unwrapProfile(entry['value']) : {};
          if (hasMembers(profile)) return profile;
          // The server's own read failed: an empty older setting says nothing of it.
          if (!serverAnswered) throw new Error('the stored profile could not be read');
          return null;
        }),
      );
    return this.api.getProfile(organizationId).pipe(
      map((answer) => unwrapProfile(answer)),
      catchError(() => of(null)),
      switchMap((profile) =>
        profile === null ? older(false) : hasMembers(profile) ? of(profile) : older(true),
      ),
    );
  }

  discard(): void {
    this.load();
    this.toast.info('Alterações descartadas e dados recarregados.');
  }

  save(): Promise<void> {
    return this.persist(() =>
      this.toast.success('Identidade e dados da organização salvos com sucesso!'),
    );
  }

  /**
   * Saves the form; `saved` gives the one toast of the action once the server has it. Refused
   * until the stored profile was read, and while another save runs.
   */
  private persist(saved: () => void): Promise<void> {
    if (!this.ctx.rights().canManageOrganization || !this.session.canSave())
      return Promise.resolve();
    const organizationId = this.ctx.activeOrganizationId();
    if (!organizationId) {
      this.toast.warning('Crie ou selecione uma organização antes de salvar as configurações.');
      return Promise.resolve();
    }
    const fields = this.fields();
    const name = fields.orgName.trim();
    if (!name) {
      this.toast.error('O nome da organização é obrigatório.');
      return Promise.resolve();
    }
    if (!fields.country.trim()) {
      this.toast.error('O país principal é obrigatório.');
      return Promise.resolve();
    }
    return new Promise<void>((resolve) => {
      this.session.save(
        () => from(this.send(organizationId, fields, name, saved)),
        () => resolve(),
        () => resolve(),
      );
    });
  }

  private async send(
    organizationId: string,
    fields: ProfileFields,
    name: string,
    saved: () => void,
  ): Promise<void> {
    const profile = buildProfile(fields);
    if (!writeOrganizationProfile(organizationId, profile))
      console.warn('Could not cache the organization profile');
    this.ctx.store.updateOrganization(organizationId, {
      name,
      ...(profile.orgLogoUrl ? { logoUrl: profile.orgLogoUrl } : {}),
    });

    if (!this.online()) {
      this.sync.enqueue({
        resource: 'settings',
        method: 'PUT',
        url: PROFILE_URL,
        organizationId,
        label: `Atualizar dados da organização (${fields.orgName})`,
        body: profile,
      });
      this.sync.enqueue({
        resource: 'organization',
        method: 'PUT',
        url: ORGANIZATION_URL,
        organizationId,
        label: `Atualizar nome da organização (${fields.orgName})`,
        body: { name },
      });
      this.markSaved();
      this.toast.info('Alterações salvas neste dispositivo e serão enviadas ao reconectar.');
      return;
    }

    announceOrganizationProfile(profile);
    const [profileResult, nameResult] = await Promise.allSettled([
      lastValueFrom(this.api.saveProfile(organizationId, profile), { defaultValue: null }),
      lastValueFrom(this.api.saveName(organizationId, name), { defaultValue: null }),
    ]);
    if (profileResult.status === 'rejected') {
      console.error('Failed to save the organization profile', profileResult.reason);
      this.toast.error(apiErrorText(profileResult.reason, SYNC_ERROR));
      return;
    }
    if (nameResult.status === 'rejected') {
      console.error('Failed to save the organization name', nameResult.reason);
      this.toast.error(apiErrorText(nameResult.reason, SYNC_ERROR));
      return;
    }
    this.markSaved();
    saved();
  }

  onLogoSelected(input: HTMLInputElement): void {
    // A logo is saved with the profile: nothing is sent before the stored one was read.
    if (!this.ctx.rights().canManageOrganization || !this.session.canSave()) return;
    const file = input.files?.[0];
    if (!file) return;
    // Cleared at once, so that choosing the same file again is a change.
    input.value = '';
    if (file.size > MAX_LOGO_BYTES) {
      this.toast.warning('A imagem da logo deve ter no máximo 5 MB.');
      return;
    }
    if (!file.type.startsWith('image/')) {
      this.toast.error('Selecione um arquivo de imagem válido (PNG, JPG, SVG, WebP).');
      return;
    }
    const organizationId = this.ctx.activeOrganizationId();
    if (!organizationId) {
      this.toast.warning('Crie ou selecione uma organização antes de enviar uma logo.');
      return;
    }
    this.logoBusy.set(true);
    this.storage.uploadFile(file, 'branding', 'organization_logo', organizationId).subscribe({
      next: (stored) => {
        this.logoBusy.set(false);
        if (!this.ctx.isCurrent(organizationId)) return;
        const logoUrl = storageFileUrl(stored.id);
        this.set('orgLogoUrl', logoUrl);
        this.ctx.store.updateOrganization(organizationId, {
          logoUrl,
          name: this.fields().orgName.trim(),
        });
        void this.persist(() => this.toast.success('Logo enviada e salva com sucesso!'));
      },
      error: (error: unknown) => {
        this.logoBusy.set(false);
        console.error('Logo upload failed', error);
        this.toast.error('Falha ao enviar logo para o armazenamento S3. Tente novamente.');
      },
    });
  }

  removeLogo(): void {
    const organizationId = this.ctx.activeOrganizationId();
    if (!this.ctx.rights().canManageOrganization || !organizationId || !this.session.canSave())
      return;
    this.set('orgLogoUrl', null);
    this.ctx.store.updateOrganization(organizationId, { logoUrl: undefined });
    void this.persist(() =>
      this.toast.info('Logo removida. As iniciais da empresa serão exibidas no lugar.'),
    );
  }

  togglePalettePicker(): void {
    if (!this.ctx.rights().canManageOrganization) return;
    this.isPalettePickerOpen.update((open) => !open);
  }

  closePalettePicker(): void {
    this.isPalettePickerOpen.set(false);
  }

  choosePalette(palette: ThemePalette): void {
    if (!this.ctx.rights().canManageOrganization) return;
    this.set('activePaletteId', palette.id);
    this.isPalettePickerOpen.set(false);
    this.toast.info(`Paleta "${palette.name}" selecionada.`);
  }

  private fromSummary(summary: OrganizationSummary | null): ProfileFields {
    const fields = { ...profileStart };
    const name = typeof summary?.name === 'string' ? summary.name : '';
    fields.orgName = name;
    fields.orgShortName = name.split(' ')[0] ?? '';
    if (typeof summary?.logoUrl === 'string' && summary.logoUrl)
      fields.orgLogoUrl = summary.logoUrl;
    return fields;
  }

  private hasQueuedChange(organizationId: string): boolean {
    return this.sync
      .queue()
      .some(
        (item) =>
          item.resource === 'settings' && String(item.organizationId ?? '') === organizationId,
      );
  }

  private take(organizationId: string, profile: Record<string, unknown>): void {
    // What the user typed before the answer stays as typed.
    this.fields.update((f) => this.session.keepEdits(applyOrgSettings(f, profile), f));
    writeOrganizationProfile(organizationId, profile as OrganizationProfile);
    const { orgName, orgLogoUrl } = this.fields();
    const name = orgName.trim();
    this.ctx.store.updateOrganization(organizationId, {
      ...(name ? { name } : {}),
      ...(orgLogoUrl ? { logoUrl: orgLogoUrl } : {}),
    });
  }

  private markSaved(): void {
    clearTimeout(this.successTimer);
    this.saveSuccess.set(true);
    this.successTimer = setTimeout(() => this.saveSuccess.set(false), SUCCESS_MARK_MS);
  }
}
