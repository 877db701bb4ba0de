import { DestroyRef, Injectable, computed, inject, signal } from '@angular/core';
import { lastValueFrom } from 'rxjs';

import { storageFileUrl, StorageService } from '../../core/api/storage.service';
import { apiErrorText } from '../../core/i18n/api-error-message';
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
import {
  OrganizationSettingsEndpoints,
  ORGANIZATION_URL,
  PROFILE_URL,
} from '../services/organization-settings-endpoints.service';
import { LoadTicket, SettingsContext } from '../shared/settings-context';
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
export class GeneralState {
  private readonly ctx = inject(SettingsContext);
  private readonly api = inject(OrganizationSettingsEndpoints);
  private readonly storage = inject(StorageService);
  private readonly sync = inject(SyncService);
  private readonly toast = inject(ToastService);
  private readonly ticket = new LoadTicket();
  private successTimer: ReturnType<typeof setTimeout> | undefined;

  readonly fields = signal<ProfileFields>({ ...profileStart });
  readonly isUploadingLogo = signal(false);
  readonly isSaving = signal(false);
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
    this.fields.update((f) => ({ ...f, [field]: value }));
  }

  /** No organization: the texts and logo go; country, money, zone, language and palette stay. */
  clear(): void {
    this.ticket.drop();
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
    const ticket = this.ticket.next();
    const cached = readOrganizationProfile(organizationId);
    // The session's summary fills what the profile lacks, with or without a cache.
    const start = this.fromSummary(this.ctx.store.activeOrganization());
    this.fields.set(cached ? applyOrgSettings(start, cached) : start);
    // A queued change of this profile is newer than anything the server holds.
    if (this.hasQueuedChange(organizationId)) return;
    const current = () =>
      this.ticket.isLatest(ticket) &&
      this.ctx.isCurrent(organizationId) &&
      !this.hasQueuedChange(organizationId);
    this.api.getProfile(organizationId).subscribe({
      next: (answer) => {
        if (!current()) return;
        const profile = unwrapProfile(answer);
        if (hasMembers(profile)) this.take(organizationId, profile);
        else this.loadStoredSetting(organizationId, current);
      },
      error: () => {
        if (current()) this.loadStoredSetting(organizationId, current);
      },
    });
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

  /** Saves the form; `saved` gives the one toast of the action once the server has it. */
  private async persist(saved: () => void): Promise<void> {
    if (!this.ctx.rights().canManageOrganization) return;
    const organizationId = this.ctx.activeOrganizationId();
    if (!organizationId) {
      this.toast.warning('Crie ou selecione uma organização antes de salvar as configurações.');
      return;
    }
    const fields = this.fields();
    const name = fields.orgName.trim();
    if (!name) {
      this.toast.error('O nome da organização é obrigatório.');
      return;
    }
    if (!fields.country.trim()) {
      this.toast.error('O país principal é obrigatório.');
      return;
    }
    this.isSaving.set(true);
    const profile = buildProfile(fields);
    if (!writeOrganizationProfile(organizationId, profile))
      console.warn('Could not cache the organization profile');
    this.ctx.store.updateOrganization(organizationId, {
      name,
      ...(profile.orgLogoUrl ? { logoUrl: profile.orgLogoUrl } : {}),
    });

    if (!this.sync.isOnline()) {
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
      this.isSaving.set(false);
      this.markSaved();
      this.toast.info('Alterações salvas neste dispositivo e serão enviadas ao reconectar.');
      return;
    }

    announceOrganizationProfile(profile);
    const [profileResult, nameResult] = await Promise.allSettled([
      lastValueFrom(this.api.saveProfile(organizationId, profile), { defaultValue: null }),
      lastValueFrom(this.api.saveName(organizationId, name), { defaultValue: null }),
    ]);
    this.isSaving.set(false);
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
    if (!this.ctx.rights().canManageOrganization) return;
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
    this.isUploadingLogo.set(true);
    this.storage.uploadFile(file, 'branding', 'organization_logo', organizationId).subscribe({
      next: (stored) => {
        this.isUploadingLogo.set(false);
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
        this.isUploadingLogo.set(false);
        console.error('Logo upload failed', error);
        this.toast.error('Falha ao enviar logo para o armazenamento S3. Tente novamente.');
      },
    });
  }

  removeLogo(): void {
    const organizationId = this.ctx.activeOrganizationId();
    if (!this.ctx.rights().canManageOrganization || !organizationId) return;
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

  private loadStoredSetting(organizationId: string, current: () => boolean): void {
    this.api.getStoredProfileSetting(organizationId).subscribe({
      next: (answer) => {
        if (!current()) return;
        const entry = readList(answer).find(
          (e) => isObject(e) && e['key'] === 'organization_profile',
        );
        if (!isObject(entry) || entry['value'] == null) return;
        const profile = unwrapProfile(entry['value']);
        if (hasMembers(profile)) this.take(organizationId, profile);
      },
      error: () => undefined,
    });
  }

  private take(organizationId: string, profile: Record<string, unknown>): void {
    this.fields.update((f) => applyOrgSettings(f, profile));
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
