import {
  ChangeDetectionStrategy,
  Component,
  WritableSignal,
  computed,
  inject,
} from '@angular/core';
import { ReadNoticeComponent } from '../../shared/edit-session';
import { ConsoleStore } from '../console/console.store';
import { ConsoleSettingsStore } from './console-settings.store';

/** The e-mail transport: an SMTP server or the HTTPS e-mail API, with a test message. */
@Component({
  selector: 'app-console-email',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [ReadNoticeComponent],
  template: `
    <header class="panel-head">
      <div>
        <span class="console-caption">03 / COMUNICAÇÃO</span>
        <h2>O canal confiável para mensagens críticas.</h2>
        <p>Escolha o transporte usado por convites, recuperação de senha e alertas.</p>
      </div>
      <span class="console-tag">{{ store.transport().toUpperCase() }}</span>
    </header>
    <form
      class="console-panel"
      autocomplete="off"
      (submit)="$event.preventDefault(); store.saveTransport()"
    >
      <app-read-notice
        [session]="store.session"
        [parts]="readParts"
        [failedMessages]="readFailures"
        cachedMessage=""
      />
      <div class="console-choices" role="radiogroup" aria-label="Transporte de e-mail">
        <label class="console-choice">
          <input
            type="radio"
            name="transport"
            value="smtp"
            [checked]="store.transport() === 'smtp'"
            (change)="store.transport.set('smtp')"
          />
          <span
            ><strong>SMTP</strong
            ><small>Servidor próprio ou provedor transacional compatível.</small></span
          >
        </label>
        <label class="console-choice">
          <input
            type="radio"
            name="transport"
            value="resend"
            [disabled]="!resendAvailable()"
            [checked]="store.transport() === 'resend'"
            (change)="store.transport.set('resend')"
          />
          <span>
            <strong>Resend</strong>
            <small>{{
              resendAvailable()
                ? ' Canal HTTPS disponível para este ambiente. '
                : ' Não está disponível neste ambiente. '
            }}</small>
          </span>
        </label>
      </div>
      @let smtp = store.transport() === 'smtp';
      <section class="console-card">
        <span class="console-caption">{{
          smtp ? 'CONFIGURAÇÃO SMTP' : 'CONFIGURAÇÃO RESEND'
        }}</span>
        <h3>{{ smtp ? 'Servidor de envio' : 'Canal HTTPS' }}</h3>
        <div class="console-grid">
          @if (smtp) {
            <label class="console-field"
              >Host
              <input
                name="smtp_host"
                placeholder="smtp.exemplo.com"
                [value]="store.smtpHost()"
                (input)="set(store.smtpHost, $event)"
              />
            </label>
            <label class="console-field"
              >Porta
              <input
                name="smtp_port"
                inputmode="numeric"
                [value]="store.smtpPort()"
                (input)="set(store.smtpPort, $event)"
              />
            </label>
            <label class="console-field"
              >Usuário
              <input
                name="smtp_username"
                autocomplete="off"
                [value]="store.smtpUsername()"
                (input)="set(store.smtpUsername, $event)"
              />
            </label>
            <label class="console-field"
              >Senha
              <input
                name="smtp_password"
                type="password"
                autocomplete="new-password"
                [value]="store.smtpPassword()"
                (input)="set(store.smtpPassword, $event)"
              />
            </label>
          } @else {
            <label class="console-field"
              >API key
              <input
                name="resend_api_key"
                type="password"
                autocomplete="new-password"
                placeholder="re_xxxxxxxxx"
                [value]="store.resendApiKey()"
                (input)="set(store.resendApiKey, $event)"
              />
            </label>
          }
          <label class="console-field"
            >Remetente
            <input
              [name]="smtp ? 'smtp_from' : 'resend_from'"
              type="email"
              placeholder="no-reply@exemplo.com"
              [value]="store.emailFrom()"
              (input)="set(store.emailFrom, $event)"
            />
          </label>
        </div>
      </section>
      <section class="console-card">
        <span class="console-caption">TESTE DO PROVEDOR</span>
        <h3>Envie uma mensagem de verificação</h3>
        <p class="email-note">As credenciais digitadas não são gravadas neste navegador.</p>
        <div class="email-test">
          <label class="console-field"
            >Destinatário do teste
            <input
              name="test_to"
              type="email"
              placeholder="voce@exemplo.com"
              [value]="store.emailTestAddress()"
              (input)="set(store.emailTestAddress, $event)"
            />
          </label>
          <button
            type="button"
            class="console-btn"
            [disabled]="console.busy()"
            (click)="store.testEmailProvider()"
          >
            Enviar teste
          </button>
        </div>
      </section>
      <footer class="console-footer">
        <span>SEGREDOS NÃO SÃO ARMAZENADOS NO NAVEGADOR</span>
        <button
          type="submit"
          class="console-btn console-btn--primary"
          [disabled]="!store.emailLoaded() || console.busy()"
        >
          {{ console.busy() ? 'Salvando…' : 'Salvar provedor' }}
        </button>
      </footer>
    </form>
  `,
  styles: `
    .email-note {
      margin: 0;
      color: var(--muted);
      font-size: var(--text-sm);
    }
    .email-test {
      display: flex;
      flex-wrap: wrap;
      align-items: flex-end;
      gap: 10px;
    }
    .email-test .console-field {
      flex: 1 1 260px;
    }
  `,
})
export class EmailPanelComponent {
  protected readonly store = inject(ConsoleSettingsStore);
  protected readonly readParts = ['transport', 'smtp', 'resend'];
  protected readonly readFailures = {
    transport: 'Não foi possível carregar o transporte de e-mail.',
    smtp: 'Não foi possível carregar as configurações de SMTP.',
    resend: 'Não foi possível carregar as configurações do Resend.',
  };
  protected readonly console = inject(ConsoleStore);
  protected readonly resendAvailable = computed(
    () => this.store.transportInfo()?.resend_available === true,
  );

  protected set(target: WritableSignal<string>, event: Event): void {
    target.set((event.target as HTMLInputElement).value);
  }
}
