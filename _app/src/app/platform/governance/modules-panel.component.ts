import { ChangeDetectionStrategy, Component, computed, signal, viewChild } from '@angular/core';
import { DataTableColumn } from '../../shared/components/data-table/data-table.models';
import { StatusBadgeComponent } from '../../shared/module-kit/status-badge.component';
import { ConsoleCell, actionsColumn } from '../console/console-cell';
import { closeThenLoad } from '../console/console-write';
import { consolePanelKit } from '../console/panel-kit';
import { GovernancePanel } from './governance-panel';
import { RowMenuEntry, action, divider } from '../console/row-menu';
import { PlatformModule } from '../platform.models';
import { filterByText } from './user-values';

/** Switches a module on or off for the whole platform. */
@Component({
  selector: 'app-console-modules',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [consolePanelKit, StatusBadgeComponent],
  template: `
    <app-console-list-panel
      caption="PLATAFORMA / MÓDULOS"
      title="Capacidades globais sob controle."
      text="Ative ou suspenda módulos para toda a plataforma."
      offlineNote=" O catálogo e o estado dos módulos não são mantidos no navegador."
      errorTitle="Módulos indisponíveis"
      [list]="list"
      toolbarLabel="Busca e ações de módulos"
      totalLabel="módulos"
      searchLabel="Buscar módulo"
      searchName="module_search"
      searchPlaceholder="Nome, chave ou tipo"
      [search]="lists.moduleSearch()"
      (searchChange)="lists.moduleSearch.set($event)"
      trackBy="key"
      [columns]="columns()"
      [rows]="rows()"
      emptyMessage="Nenhum módulo encontrado."
    >
    </app-console-list-panel>

    <ng-template #nameCell let-m>
      <app-console-name-cell [name]="m.name">
        {{ m.key }} · {{ m.type || 'business' }} · v{{ m.version }}
      </app-console-name-cell>
    </ng-template>
    <ng-template #statusCell let-m><app-status-badge [status]="m.status ?? ''" /></ng-template>
    <ng-template #actionsCell let-m>
      <app-row-menu
        [menuId]="'module-' + m.key"
        [label]="'Abrir ações de ' + m.name"
        [entries]="menuFor(m)"
        (choose)="choose($event, m)"
      />
    </ng-template>

    <app-console-dialog
      [open]="viewed() !== null"
      title="Detalhes do módulo"
      description="Consulta somente de leitura do catálogo global."
      (closed)="viewed.set(null)"
    >
      @if (viewed(); as m) {
        <dl class="console-details">
          <div>
            <dt>Nome</dt>
            <dd>{{ m.name }}</dd>
          </div>
          <div>
            <dt>Chave</dt>
            <dd>{{ m.key }}</dd>
          </div>
          <div>
            <dt>Versão</dt>
            <dd>{{ m.version }}</dd>
          </div>
          <div>
            <dt>Tipo</dt>
            <dd>{{ m.type || 'business' }}</dd>
          </div>
          <div>
            <dt>Status</dt>
            <dd><app-status-badge [status]="m.status ?? ''" /></dd>
          </div>
          <div class="wide">
            <dt>Descrição</dt>
            <dd>{{ m.description || 'Não informada' }}</dd>
          </div>
        </dl>
      }
    </app-console-dialog>

    <app-console-dialog
      [open]="switching() !== null"
      [title]="switchingOff() ? 'Desativar módulo' : 'Ativar módulo'"
      description="A alteração será aplicada globalmente e registrada na auditoria."
      [busy]="busy()"
      confirmLabel="Confirmar"
      (confirmed)="confirmSwitch()"
      (closed)="switching.set(null)"
    >
      <p>
        Deseja {{ switchingOff() ? 'desativar' : 'ativar' }}
        <strong>{{ switching()?.name }}</strong> para a plataforma?
      </p>
    </app-console-dialog>
  `,
})
export class ModulesPanelComponent extends GovernancePanel {
  protected readonly list = this.lists.modules;
  protected readonly rows = computed(() =>
    filterByText(this.list.rows(), this.lists.moduleSearch(), (m) => [
      m.name,
      m.key,
      m.type,
      m.status,
      m.description,
    ]),
  );

  private readonly nameCell = viewChild.required<ConsoleCell>('nameCell');
  private readonly statusCell = viewChild.required<ConsoleCell>('statusCell');
  private readonly actionsCell = viewChild.required<ConsoleCell>('actionsCell');
  protected readonly columns = computed<DataTableColumn<PlatformModule>[]>(() => [
    { key: 'name', header: 'Módulo', width: '48%', cellTemplate: this.nameCell() },
    { key: 'status', header: 'Status', width: '22%', cellTemplate: this.statusCell() },
    actionsColumn('30%', this.actionsCell()),
  ]);

  protected readonly viewed = signal<PlatformModule | null>(null);
  protected readonly switching = signal<PlatformModule | null>(null);
  protected readonly switchingOff = computed(() => this.switching()?.status === 'active');
  protected readonly busy = signal(false);

  protected menuFor(m: PlatformModule): RowMenuEntry[] {
    const offline = !this.state.online();
    const last =
      m.key === 'sales'
        ? action('reserved', 'Reservado ao ROOT', { disabled: true })
        : action('switch', m.status === 'active' ? 'Desativar módulo' : 'Ativar módulo', {
            disabled: offline,
          });
    return [action('view', 'Ver módulo'), divider, last];
  }

  protected choose(id: string, m: PlatformModule): void {
    if (id === 'view') this.viewed.set(m);
    else if (id === 'switch' && m.key !== 'sales') this.switching.set(m);
  }

  protected confirmSwitch(): void {
    const m = this.switching();
    if (!m || this.busy() || m.key === 'sales') return;
    const status = m.status === 'active' ? 'inactive' : 'active';
    this.write(this.busy, this.api.setModuleStatus(m.key, status), {
      success: `Módulo ${status === 'active' ? 'ativado' : 'desativado'}.`,
      failure: 'Não foi possível atualizar o módulo.',
      done: closeThenLoad(this.switching, this.list),
    });
  }
}
