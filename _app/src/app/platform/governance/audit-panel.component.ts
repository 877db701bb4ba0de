import {
  ChangeDetectionStrategy,
  Component,
  computed,
  inject,
  signal,
  viewChild,
} from '@angular/core';
import type { AuditEntry } from '../../core/api/audit.models';
import { DataTableColumn } from '../../shared/components/data-table/data-table.models';
import { ConsoleCell, actionsColumn } from '../console/console-cell';
import { consoleDateTime } from '../console/console-dates';
import { consolePanelKit } from '../console/panel-kit';
import { RowMenuEntry, action } from '../console/row-menu';
import { GovernanceLists } from './governance-lists';
import { filterByText } from './user-values';

/** The platform's event trail, read only. */
@Component({
  selector: 'app-console-audit',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [consolePanelKit],
  template: `
    <app-console-list-panel
      caption="PLATAFORMA / AUDITORIA"
      title="Movimentos críticos, rastreáveis."
      text="Consulte os eventos globais registrados pela plataforma."
      offlineNote=" Por privacidade e integridade, eventos de auditoria não ficam armazenados no navegador."
      errorTitle="Auditoria indisponível"
      [list]="list"
      toolbarLabel="Busca e ações da auditoria"
      totalLabel="eventos"
      searchLabel="Buscar evento"
      searchName="audit_search"
      searchPlaceholder="Ação, módulo ou entidade"
      [search]="lists.auditSearch()"
      (searchChange)="lists.auditSearch.set($event)"
      [columns]="columns()"
      [rows]="rows()"
      emptyMessage="Nenhum evento de auditoria encontrado."
    >
    </app-console-list-panel>

    <ng-template #actionCell let-e>
      <app-console-name-cell [name]="e.action">
        {{ e.module_name || 'plataforma' }} · {{ e.entity_type || 'registro' }}
      </app-console-name-cell>
    </ng-template>
    <ng-template #dateCell let-e>{{ dateTime(e.created_at, '') }}</ng-template>
    <ng-template #actionsCell let-e>
      <app-row-menu
        [menuId]="'audit-' + (e.id ?? e.created_at)"
        label="Abrir ações do evento de auditoria"
        [entries]="menu"
        (choose)="viewed.set(e)"
      />
    </ng-template>

    <app-console-dialog
      [open]="viewed() !== null"
      title="Evento de auditoria"
      description="Registro somente de leitura, preservado para rastreabilidade."
      (closed)="viewed.set(null)"
    >
      @if (viewed(); as e) {
        <dl class="console-details">
          <div>
            <dt>Ação</dt>
            <dd>{{ e.action }}</dd>
          </div>
          <div>
            <dt>Escopo</dt>
            <dd>{{ e.scope }}</dd>
          </div>
          <div>
            <dt>Módulo</dt>
            <dd>{{ e.module_name || 'Não informado' }}</dd>
          </div>
          <div>
            <dt>Entidade</dt>
            <dd>{{ e.entity_type || 'Registro' }} · {{ e.entity_id || 'Não informado' }}</dd>
          </div>
          <div>
            <dt>Data e hora</dt>
            <dd>{{ dateTime(e.created_at, '', true) }}</dd>
          </div>
          <div>
            <dt>Origem</dt>
            <dd>{{ e.ip_address || 'Não registrada' }}</dd>
          </div>
        </dl>
      }
    </app-console-dialog>
  `,
})
export class AuditPanelComponent {
  protected readonly lists = inject(GovernanceLists);
  protected readonly list = this.lists.audit;
  protected readonly dateTime = consoleDateTime;
  protected readonly menu: RowMenuEntry[] = [action('view', 'Ver evento')];
  protected readonly viewed = signal<AuditEntry | null>(null);
  protected readonly rows = computed(() =>
    filterByText(this.list.rows(), this.lists.auditSearch(), (e) => [
      e.action,
      e.module_name,
      e.entity_type,
      e.entity_id,
    ]),
  );

  private readonly actionCell = viewChild.required<ConsoleCell>('actionCell');
  private readonly dateCell = viewChild.required<ConsoleCell>('dateCell');
  private readonly actionsCell = viewChild.required<ConsoleCell>('actionsCell');
  protected readonly columns = computed<DataTableColumn<AuditEntry>[]>(() => [
    { key: 'action', header: 'Evento', width: '40%', cellTemplate: this.actionCell() },
    { key: 'created_at', header: 'Data', width: '25%', cellTemplate: this.dateCell() },
    actionsColumn('35%', this.actionsCell()),
  ]);
}
