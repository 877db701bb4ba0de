import { ChangeDetectionStrategy, Component, inject } from '@angular/core';
import { ReadNoticeComponent } from '../../shared/edit-session';
import { ConsoleStore } from '../console/console.store';
import { ConsoleSettingsStore } from './console-settings.store';
import { GeneralValues } from './settings-values';

/** Platform identity, system version and the registration mode. */
@Component({
  selector: 'app-console-general',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [ReadNoticeComponent],
  template: `
    @let v = store.general();
    <header class="panel-head">
      <div>
        <span class="console-caption">01 / GERAL</span>
        <h2>A identidade que conecta tudo.</h2>
        <p>Nome, idioma e política de entrada no ambiente.</p>
      </div>
      <span class="console-tag">GLOBAL</span>
    </header>
    <form class="console-panel" (submit)="$event.preventDefault(); store.saveGeneral()">
      <app-read-notice
        [session]="store.session"
        [parts]="readParts"
        [failedMessages]="readFailures"
        cachedMessage=""
      />
      <section class="console-card">
        <h3>IDENTIDADE DA PLATAFORMA</h3>
        <div class="console-grid">
          <label class="console-field">
            Nome exibido
            <input
              name="platform_name"
              required
              [value]="v.platformName"
              (input)="set('platformName', $event)"
            />
          </label>
          <label class="console-field">
            Idioma padrão
            <select
              name="default_language"
              [value]="v.defaultLanguage"
              (change)="set('defaultLanguage', $event)"
            >
              <option value="pt-BR">Português (Brasil)</option>
              <option value="en">English</option>
              <option value="es">Español</option>
            </select>
          </label>
          <label class="console-field">
            Versão do sistema
            <input
              name="version"
              required
              placeholder="ex: 1.0.0"
              [value]="v.version"
              (input)="set('version', $event)"
            />
          </label>
          <label class="console-field">
            Ambiente
            <select
              name="environment"
              [value]="v.environment"
              (change)="set('environment', $event)"
            >
              <option value="dev">Desenvolvimento (DEV)</option>
              <option value="homolog">Homologação (HOMOLOG)</option>
              <option value="beta">Beta (BETA)</option>
              <option value="prod">Produção (PROD)</option>
            </select>
          </label>
        </div>
        <label class="console-check">
          <input
            type="checkbox"
            name="show_badge"
            [checked]="v.showBadge"
            (change)="store.patchGeneral({ showBadge: $any($event.target).checked })"
          />
          <span>
            Mostrar selo de ambiente no sistema
            <small>Exibe uma etiqueta visual indicando o ambiente atual no menu lateral.</small>
          </span>
        </label>
      </section>
      <section class="console-card">
        <h3>ENTRADA E APROVAÇÃO</h3>
        <div class="console-choices" role="radiogroup" aria-label="Modo de entrada">
          <label class="console-choice">
            <input
              type="radio"
              name="registration_mode"
              value="approval"
              [checked]="v.registrationMode === 'approval'"
              (change)="store.patchGeneral({ registrationMode: 'approval' })"
            />
            <span>
              <strong>Aprovação obrigatória</strong>
              <small>Novas contas entram como pendentes até a revisão de um administrador.</small>
            </span>
          </label>
          <label class="console-choice">
            <input
              type="radio"
              name="registration_mode"
              value="auto"
              [checked]="v.registrationMode === 'auto'"
              (change)="store.patchGeneral({ registrationMode: 'auto' })"
            />
            <span>
              <strong>Entrada automática</strong>
              <small>Novas contas podem acessar assim que confirmarem o e-mail.</small>
            </span>
          </label>
        </div>
      </section>
      <footer class="console-footer">
        <span>AS ALTERAÇÕES FICAM REGISTRADAS NA AUDITORIA</span>
        <button
          type="submit"
          class="console-btn console-btn--primary"
          [disabled]="!store.loaded() || console.busy()"
        >
          {{ console.busy() ? 'Salvando…' : 'Salvar controles globais' }}
        </button>
      </footer>
    </form>
  `,
})
export class GeneralPanelComponent {
  protected readonly store = inject(ConsoleSettingsStore);
  protected readonly readParts = ['core'];
  protected readonly readFailures = {
    core: 'Não foi possível carregar as configurações da plataforma.',
  };
  protected readonly console = inject(ConsoleStore);

  protected set(
    field: 'platformName' | 'defaultLanguage' | 'version' | 'environment',
    event: Event,
  ): void {
    const value = (event.target as HTMLInputElement | HTMLSelectElement).value;
    this.store.patchGeneral({ [field]: value } as Partial<GeneralValues>);
  }
}
