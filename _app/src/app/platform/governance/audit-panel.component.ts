import {
  ChangeDetectionStrategy,
  Component,
  TemplateRef,
  computed,
  inject,
  signal,
  viewChild,
} from '@angular/core';
import type { AuditEntry } from '../../core/api/audit.models';
import {
  DataTableCellContext,
  DataTableColumn,
} from '../../shared/components/data-table/data-table.models';
import { DialogComponent } from '../../shared/components/dialog/dialog.component';
import { consoleDateTime } from '../console/console-dates';
import { ConsoleState } from '../console/console-state';
import { ListPanelComponent } from '../console/list-panel.component';
import { RowMenuComponent } from '../console/row-menu.component';
import { RowMenuEntry, action } from '../console/row-menu';
import { GovernanceLists } from './governance-lists';
import { filterByText } from './user-values';

/** The platform's event trail, read only. */
@Component({
  selector: 'app-console-audit',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [ListPanelComponent, DialogComponent, RowMenuComponent],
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
      <span class="cell-main">
        <span class="console-avatar" aria-hidden="true">{{
          (e.action ?? '').slice(0, 2).toUpperCase()
        }}</span>
        <span
          ><strong>{{ e.action }}</strong
          ><small
            >{{ e.module_name || 'plataforma' }} · {{ e.entity_type || 'registro' }}</small
          ></span
        >
      </span>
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

    <app-dialog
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
      <div dialog-footer class="dialog-actions">
        <button type="button" class="console-btn" (click)="viewed.set(null)">Fechar</button>
      </div>
    </app-dialog>
  `,
})
export class AuditPanelComponent {
  protected readonly state = inject(ConsoleState);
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

  private readonly actionCell =
    viewChild.required<TemplateRef<DataTableCellContext<never>>>('actionCell');
  private readonly dateCell =
    viewChild.required<TemplateRef<DataTableCellContext<never>>>('dateCell');
  private readonly actionsCell =
    viewChild.required<TemplateRef<DataTableCellContext<never>>>('actionsCell');
  protected readonly columns = computed<DataTableColumn<AuditEntry>[]>(() => [
    { key: 'action', header: 'Evento', width: '40%', cellTemplate: this.actionCell() },
    { key: 'created_at', header: 'Data', width: '25%', cellTemplate: this.dateCell() },
    {
      key: 'actions',
      header: 'Ações',
      width: '35%',
      align: 'right',
      cellTemplate: this.actionsCell(),
    },
  ]);
}
