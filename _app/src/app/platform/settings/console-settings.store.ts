import { DestroyRef, Injectable, computed, inject, signal } from '@angular/core';
import { Observable, finalize } from 'rxjs';
import { ToastService } from '../../core/toast/toast.service';
import { editSession } from '../../shared/edit-session';
import { apiErrorText } from '../../core/i18n/api-error-message';
import { ConsoleStore } from '../console/console.store';
import { PlatformSettingsService } from '../platform-settings.service';
import { MailTransport, MailTransportInfo, SettingEntry } from '../platform.models';
import {
  GeneralValues,
  applySetting,
  defaultGeneral,
  generalEntries,
  resendBody,
  smtpBody,
  smtpFormFrom,
} from './settings-values';

/**
 * The general and e-mail values of one console screen, read once when it starts. Typed
 * secrets live only here, never in browser storage, and go with the screen.
 */
@Injectable()
export class ConsoleSettingsStore {
  private readonly api = inject(PlatformSettingsService);
  private readonly toast = inject(ToastService);
  private readonly console = inject(ConsoleStore);

  /**
   * The stored values as read in this visit: the general form and each e-mail provider are saved
   * only over values that were read, so defaults never overwrite stored ones.
   */
  readonly session = editSession<'core' | 'transport' | MailTransport>([
    'core',
    'transport',
    'smtp',
    'resend',
  ]);
  readonly loading = computed(() => this.session.state('core') === 'loading');
  readonly loaded = computed(() => this.session.readyFor(['core']));
  readonly general = signal<GeneralValues>(defaultGeneral);

  readonly transport = signal<MailTransport>('smtp');
  readonly transportInfo = signal<MailTransportInfo | null>(null);
  readonly smtpHost = signal('');
  readonly smtpPort = signal('587');
  readonly smtpUsername = signal('');
  readonly smtpPassword = signal('');
  readonly emailFrom = signal('');
  readonly resendApiKey = signal('');
  readonly emailTestAddress = signal('');
  /** A provider's save sends the transport and that provider's values. */
  readonly emailLoaded = computed(() => this.session.readyFor(['transport', this.transport()]));

  constructor() {
    inject(DestroyRef).onDestroy(() => this.clearSecrets());
  }

  start(): void {
    this.session.read(
      'core',
      () => this.api.list('core'),
      (answer) => {
        let values = this.general();
        for (const entry of Array.isArray(answer?.data) ? answer.data : [])
          values = applySetting(values, entry);
        this.general.set(values);
      },
      () => this.toast.error('Não foi possível carregar as configurações da plataforma.'),
    );
    let failureShown = false;
    const failed = () => {
      if (failureShown) return;
      failureShown = true;
      this.toast.error('Não foi possível carregar as configurações de e-mail.');
    };
    this.session.read(
      'transport',
      () => this.api.getMailTransport(),
      (info) => {
        this.transportInfo.set(info);
        if (info?.transport === 'smtp' || info?.transport === 'resend')
          this.transport.set(info.transport);
      },
      failed,
    );
    this.session.read(
      'smtp',
      () => this.api.getSMTP(),
      (settings) => {
        const form = smtpFormFrom(settings);
        this.smtpHost.set(form.host);
        this.smtpPort.set(form.port);
        this.smtpUsername.set(form.username);
        if (form.from !== null) this.emailFrom.set(form.from);
      },
      failed,
    );
    this.session.read(
      'resend',
      () => this.api.getResend(),
      (settings) => {
        if (!this.emailFrom() && typeof settings?.from === 'string')
          this.emailFrom.set(settings.from);
      },
      failed,
    );
  }

  patchGeneral(patch: Partial<GeneralValues>): void {
    this.general.update((values) => ({ ...values, ...patch }));
  }

  saveGeneral(): void {
    if (!this.loaded() || this.console.busy()) return;
    this.saveBatch(generalEntries(this.general()));
  }

  /** One request per entry, all at once; one toast when the last one has answered. */
  saveBatch(entries: SettingEntry[]): void {
    if (entries.length === 0) return;
    this.console.busy.set(true);
    let outstanding = entries.length;
    let failed = false;
    const done = () => {
      outstanding -= 1;
      if (outstanding > 0) return;
      this.console.busy.set(false);
      if (failed) this.toast.error('Algumas configurações não puderam ser salvas.');
      else this.toast.success('Configurações globais salvas.');
    };
    for (const entry of entries) {
      this.api.save(entry).subscribe({
        next: () => undefined,
        error: () => {
          failed = true;
          done();
        },
        complete: done,
      });
    }
  }

  saveTransport(): void {
    if (!this.emailLoaded() || this.console.busy()) return;
    const transport = this.transport();
    const name = this.general().platformName;
    const credentials: Observable<unknown> =
      transport === 'smtp'
        ? this.api.saveSMTP(
            smtpBody(
              {
                host: this.smtpHost(),
                port: this.smtpPort(),
                username: this.smtpUsername(),
                password: this.smtpPassword(),
                from: this.emailFrom(),
              },
              name,
            ),
          )
        : this.api.saveResend(resendBody(this.emailFrom(), this.resendApiKey(), name));
    this.console.busy.set(true);
    credentials.subscribe({
      next: () => undefined,
      error: (error) => {
        this.console.busy.set(false);
        this.toast.error(
          apiErrorText(error, 'Não foi possível salvar as credenciais do provedor.'),
        );
      },
      complete: () => this.switchTransport(transport),
    });
  }

  testEmailProvider(): void {
    const to = this.emailTestAddress().trim();
    if (!to) {
      this.toast.error('Informe o e-mail que receberá o teste.');
      return;
    }
    if (this.transport() === 'resend') {
      this.toast.error(
        'O teste direto está disponível para SMTP. Salve e valide o Resend pelo fluxo de envio da plataforma.',
      );
      return;
    }
    this.console.busy.set(true);
    this.api
      .testSMTP(to)
      .pipe(finalize(() => this.console.busy.set(false)))
      .subscribe({
        next: () => this.toast.success('E-mail de teste enviado.'),
        error: (error) =>
          this.toast.error(apiErrorText(error, 'Não foi possível enviar o e-mail de teste.')),
      });
  }

  clearSecrets(): void {
    this.smtpPassword.set('');
    this.resendApiKey.set('');
  }

  private switchTransport(transport: MailTransport): void {
    this.api.setMailTransport(transport).subscribe({
      next: (info) => {
        this.transportInfo.set(info);
        this.console.busy.set(false);
        this.clearSecrets();
        this.toast.success('Provedor de e-mail salvo.');
      },
      error: (error) => {
        this.console.busy.set(false);
        this.toast.error(apiErrorText(error, 'Não foi possível atualizar o canal de e-mail.'));
      },
    });
  }
}
