import { HttpClient } from '@angular/common/http';
import { DOCUMENT } from '@angular/common';
import {
  ChangeDetectionStrategy,
  Component,
  DestroyRef,
  InjectionToken,
  computed,
  effect,
  inject,
  signal,
  type WritableSignal,
} from '@angular/core';
import { firstValueFrom } from 'rxjs';

import { I18nService } from '../../core/i18n/i18n.service';
import { AuthApiService } from '../../core/auth/auth-api.service';
import { AuthStore } from '../../core/session/auth-store';
import { ToastService } from '../../core/toast/toast.service';
import { IconComponent } from '../../shared/components/icon/icon.component';
import { PageHeaderComponent } from '../../shared/components/page-header/page-header.component';
import { getAvatarColor } from '../../shared/utils/avatar';
import {
  menuInitials,
  userAvatarUpdatedEvent,
  userRoleLabel,
} from '../../shared/utils/user-avatar';
import { ApiImageService } from '../../core/http/api-image';
import { editSession } from '../../shared/edit-session';
import { avatarFromFile } from './avatar-image';
import { ProfileDevicesComponent } from './profile-devices.component';
import {
  ProfileOrganization,
  SessionDevice,
  StoredProfileField,
  UserProfileSettings,
  avatarKey,
  photoRefusal,
  readDevices,
  readOrganizations,
  readStoredProfile,
  storedProfileFields,
  timezones,
  userRecordPatch,
} from './profile-model';
import { ProfileTab, profileTabs } from './profile-tabs';

/** Turns a chosen picture into the avatar's data URL; tests give their own. */
export const AVATAR_FROM_FILE = new InjectionToken<(file: File) => Promise<string>>(
  'avatar from file',
  { providedIn: 'root', factory: () => (file: File) => avatarFromFile(file) },
);

export const profileTexts = {
  saved: 'Perfil atualizado com sucesso!',
  saveFailed: 'Não foi possível salvar o perfil.',
  tooLarge: 'A imagem deve ter no máximo 5 MB.',
  notImage: 'Selecione um arquivo de imagem válido (PNG, JPG, WebP).',
  unreadable: 'Não foi possível ler a imagem selecionada.',
  photoUpdated: 'Foto de perfil atualizada.',
  photoRemoved: 'Foto de perfil removida.',
  devicesFailed: 'Não foi possível carregar seus dispositivos.',
  currentDevice: 'Você não pode encerrar a sessão atual por aqui.',
  deviceEnded: 'Dispositivo desconectado.',
  deviceFailed: 'Não foi possível desconectar o dispositivo.',
} as const;

const api = '/api/v1';
export const savedBadgeMs = 3000;

/** The signed-in user's own page: personal data, photo, devices, organizations, security. */
@Component({
  selector: 'app-profile',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [IconComponent, PageHeaderComponent, ProfileDevicesComponent],
  templateUrl: './profile.component.html',
  styleUrls: ['../../shell/ink-button.css', './profile.component.css'],
})
export class ProfileComponent {
  private readonly http = inject(HttpClient);
  private readonly doc = inject(DOCUMENT);
  private readonly auth = inject(AuthStore);
  private readonly authApi = inject(AuthApiService);
  private readonly toast = inject(ToastService);
  private readonly images = inject(ApiImageService);
  private readonly toAvatar = inject(AVATAR_FROM_FILE);
  private readonly i18n = inject(I18nService);
  protected readonly header = computed(() => this.i18n.app().modules.profile);
  protected readonly tabs = profileTabs;
  protected readonly timezones = timezones;

  readonly activeTab = signal<ProfileTab>('personal');
  readonly devices = signal<SessionDevice[]>([]);
  readonly devicesLoading = signal(false);
  readonly userOrganizations = signal<ProfileOrganization[]>([]);
  readonly busy = signal(false);
  /** The stored profile's read: nothing is saved before it answered, so no stored field is blanked. */
  readonly session = editSession<'profile'>(['profile']);
  readonly profileLoad = computed(() => this.session.state('profile'));
  readonly canSave = this.session.ready;
  readonly avatarBusy = signal(false);
  readonly saveSuccess = signal(false);
  readonly fullName = signal(this.auth.user()?.name ?? '');
  readonly displayName = signal('');
  readonly email = signal(this.auth.user()?.email ?? '');
  readonly phone = signal('');
  readonly documentId = signal('');
  readonly roleTitle = signal('');
  readonly bio = signal('');
  readonly preferredLanguage = signal('pt-BR');
  readonly timezone = signal('America/Sao_Paulo');
  readonly customAvatar = signal<string | null>(null);
  // Nothing stores or enforces a second factor: shown as off and not switchable.
  readonly twoFactorEnabled = signal(false);
  readonly currentPassword = signal('');
  readonly newPassword = signal('');
  readonly notifyProductUpdates = signal(true);
  readonly notifySecurityAlerts = signal(true);
  readonly notifyWeeklyDigest = signal(false);
  readonly notifyCriticalMovements = signal(true);

  protected readonly channelSwitches = [
    {
      flag: this.notifySecurityAlerts,
      title: 'Alertas de Segurança e Login',
      text: 'Notificar imediatamente sempre que um novo dispositivo ou IP acessar sua conta.',
    },
    {
      flag: this.notifyCriticalMovements,
      title: 'Movimentos Críticos de Clientes e Caixa',
      text: 'Receba sinais prioritários quando houver movimentações relevantes.',
    },
    {
      flag: this.notifyProductUpdates,
      title: 'Atualizações de Produto e Recursos Beta',
      text: 'Fique por dentro das melhorias, novas ferramentas e notas de versão.',
    },
    {
      flag: this.notifyWeeklyDigest,
      title: 'Resumo Semanal Consolidado',
      text: 'Relatório com os principais indicadores toda segunda-feira às 08:00.',
    },
  ];
  protected readonly channelChecks = [
    {
      flag: this.notifyProductUpdates,
      title: 'Atualizações do produto',
      text: 'Novos recursos, melhorias e avisos de manutenção.',
    },
    {
      flag: this.notifySecurityAlerts,
      title: 'Alertas de segurança',
      text: 'Novos acessos e alterações de senha.',
    },
    {
      flag: this.notifyWeeklyDigest,
      title: 'Resumo semanal',
      text: 'Um panorama da semana por e-mail.',
    },
    {
      flag: this.notifyCriticalMovements,
      title: 'Movimentações críticas',
      text: 'Alertas operacionais urgentes, sem esperar o resumo.',
    },
  ];
  // Nothing is attached to these: no request for them exists.
  protected readonly controlRows = [
    {
      title: 'Exportar Dados Pessoais',
      text: 'Baixe uma cópia estruturada em formato JSON com todo o seu histórico de conta e auditoria.',
      action: 'Exportar JSON',
    },
    {
      title: 'Desativar Temporariamente a Conta',
      text: 'Oculta seu perfil e suspende notificações até que você realize um novo login seguro.',
      action: 'Desativar conta',
    },
    {
      title: 'Exclusão Permanente da Conta',
      text: 'Remove irreversivelmente seus acessos, chaves criptográficas e dados pessoais de todas as organizações.',
      action: 'Solicitar exclusão',
    },
  ];

  protected readonly avatarSrc = signal<string | null>(null);
  protected readonly initials = computed(() => menuInitials(this.fullName()) || '?');
  protected readonly avatarColor = computed(() => getAvatarColor(this.email() || this.fullName()));
  protected readonly roleBadge = computed(() => userRoleLabel(this.auth.user()));

  private readonly fields: Record<StoredProfileField, WritableSignal<string>> = {
    fullName: this.fullName,
    displayName: this.displayName,
    phone: this.phone,
    documentId: this.documentId,
    roleTitle: this.roleTitle,
    bio: this.bio,
    preferredLanguage: this.preferredLanguage,
    timezone: this.timezone,
  };
  /** Saves run one after another, each sending the values of its own turn. */
  private saves: Promise<unknown> = Promise.resolve();
  private queuedSaves = 0;
  private badgeTimer: ReturnType<typeof setTimeout> | undefined;

  constructor() {
    effect((onCleanup) => {
      const url = this.customAvatar();
      this.avatarSrc.set(null);
      const image = this.images.use(url);
      onCleanup(image.release);
      void image.shown.then((shown) => {
        if (this.customAvatar() === url) this.avatarSrc.set(shown);
      });
    });
    inject(DestroyRef).onDestroy(() => clearTimeout(this.badgeTimer));
    void this.open();
  }

  private async open(): Promise<void> {
    await this.loadProfile();
    await this.loadDevices();
    await this.loadOrganizations();
  }

  private storage(): Storage | null {
    try {
      return this.doc.defaultView?.localStorage ?? null;
    } catch {
      return null;
    }
  }

  private storeAvatar(url: string | null): void {
    try {
      const key = avatarKey(this.auth.user());
      if (url) this.storage()?.setItem(key, url);
      else this.storage()?.removeItem(key);
    } catch {
      // The picture still shows for this page.
    }
  }

  /** Reads the stored profile; resolves once it answered or failed. */
  loadProfile(): Promise<void> {
    let stored: string | null = null;
    try {
      stored = this.storage()?.getItem(avatarKey(this.auth.user())) ?? null;
    } catch {
      stored = null;
    }
    this.customAvatar.set(stored || this.auth.user()?.avatarUrl || null);
    return new Promise((resolve) =>
      this.session.read(
        'profile',
        () => this.http.get<unknown>(`${api}/settings/user`, { params: { module: 'profile' } }),
        (answer) => {
          this.take(readStoredProfile(answer));
          resolve();
        },
        (error) => {
          console.warn('The stored profile could not be loaded', error);
          resolve();
        },
      ),
    );
  }

  /** A late stored profile leaves the fields the user typed in as typed. */
  private take(value: ReturnType<typeof readStoredProfile>): void {
    if (!value) return;
    const avatar = value.avatar_url;
    if (typeof avatar === 'string' && avatar !== '') {
      this.customAvatar.set(avatar);
      this.auth.updateUserAvatar(avatar);
      this.storeAvatar(avatar);
    }
    for (const field of storedProfileFields) {
      const text = value[field];
      if (typeof text === 'string' && text !== '' && !this.session.isEdited(field))
        this.fields[field].set(text);
    }
  }

  /** Retries the stored profile's read after a failure; typed fields stay. */
  protected retryProfile(): void {
    this.session.retry('profile');
  }

  protected edit(field: StoredProfileField, event: Event): void {
    this.session.edit(field);
    this.fields[field].set(this.text(event));
  }

  profileValue(): UserProfileSettings {
    return {
      avatar_url: this.customAvatar(),
      fullName: this.fullName(),
      displayName: this.displayName(),
      email: this.email(),
      phone: this.phone(),
      documentId: this.documentId(),
      roleTitle: this.roleTitle(),
      bio: this.bio(),
      preferredLanguage: this.preferredLanguage(),
      timezone: this.timezone(),
    };
  }

  /**
   * Saves the setting (and patches the user record); true when the setting was stored.
   * Refused until the stored profile has answered; a save asked for during another one waits.
   */
  saveProfile(): Promise<boolean> {
    if (!this.canSave()) return Promise.resolve(false);
    const send = () => this.sendProfile().finally(() => this.queuedSaves--);
    this.queuedSaves++;
    const run = this.queuedSaves > 1 ? this.saves.then(send) : send();
    this.saves = run;
    return run;
  }

  private async sendProfile(): Promise<boolean> {
    this.busy.set(true);
    const value = this.profileValue();
    this.storeAvatar(value.avatar_url);
    this.authApi
      .updateCurrentProfile(userRecordPatch(value.fullName, value.phone, value.avatar_url))
      .subscribe({
        next: (answer) => {
          if (answer && typeof answer === 'object' && 'avatar_url' in answer) {
            this.auth.updateUserAvatar((answer as { avatar_url: string | null }).avatar_url);
          }
        },
        error: (error: unknown) => console.warn('The user record was not updated', error),
      });
    try {
      await firstValueFrom(
        this.http.post(`${api}/settings/user`, {
          key: 'user_profile',
          module_name: 'profile',
          value,
        }),
      );
    } catch (error) {
      this.busy.set(false);
      console.warn('The profile was not saved', error);
      this.toast.error(profileTexts.saveFailed);
      return false;
    }
    this.busy.set(false);
    this.saveSuccess.set(true);
    clearTimeout(this.badgeTimer);
    this.badgeTimer = setTimeout(() => this.saveSuccess.set(false), savedBadgeMs);
    this.toast.success(profileTexts.saved);
    return true;
  }

  protected submitPersonal(event: Event): void {
    event.preventDefault();
    if (!this.busy() && this.canSave()) void this.saveProfile();
  }

  async choosePhoto(input: HTMLInputElement): Promise<void> {
    const file = input.files?.[0];
    if (!file) return;
    if (!this.canSave()) {
      input.value = '';
      return;
    }
    const refusal = photoRefusal(file);
    if (refusal === 'tooLarge') {
      this.toast.warning(profileTexts.tooLarge);
      return;
    }
    if (refusal === 'notImage') {
      this.toast.error(profileTexts.notImage);
      return;
    }
    this.avatarBusy.set(true);
    input.value = '';
    let url: string;
    try {
      url = await this.toAvatar(file);
      if (!url) throw new Error('empty picture');
    } catch {
      this.avatarBusy.set(false);
      this.toast.error(profileTexts.unreadable);
      return;
    }
    this.customAvatar.set(url);
    this.auth.updateUserAvatar(url);
    this.avatarBusy.set(false);
    if (await this.saveProfile()) this.toast.success(profileTexts.photoUpdated);
  }

  async removePhoto(): Promise<void> {
    if (!this.canSave()) return;
    this.customAvatar.set(null);
    this.auth.updateUserAvatar(null);
    this.storeAvatar(null);
    this.doc.defaultView?.dispatchEvent(
      new CustomEvent(userAvatarUpdatedEvent, { detail: { avatarUrl: null } }),
    );
    if (await this.saveProfile()) this.toast.info(profileTexts.photoRemoved);
  }

  async loadDevices(): Promise<void> {
    this.devicesLoading.set(true);
    try {
      this.devices.set(
        readDevices(await firstValueFrom(this.http.get<unknown>(`${api}/auth/devices`))),
      );
    } catch {
      this.devices.set([]);
      this.toast.error(profileTexts.devicesFailed);
    } finally {
      this.devicesLoading.set(false);
    }
  }

  async endDevice(device: SessionDevice): Promise<void> {
    if (device.current) {
      this.toast.error(profileTexts.currentDevice);
      return;
    }
    try {
      await firstValueFrom(
        this.http.delete(`${api}/auth/devices/${encodeURIComponent(String(device.id))}`),
      );
    } catch {
      this.toast.error(profileTexts.deviceFailed);
      return;
    }
    this.toast.success(profileTexts.deviceEnded);
    await this.loadDevices();
  }

  async loadOrganizations(): Promise<void> {
    try {
      const answer = await firstValueFrom(
        this.http.get<unknown>(`${api}/organizations`, { params: { page: 1, limit: 100 } }),
      );
      this.userOrganizations.set(readOrganizations(answer));
    } catch {
      this.userOrganizations.set([]);
    }
  }

  protected text(event: Event): string {
    return (event.target as HTMLInputElement).value;
  }
}
