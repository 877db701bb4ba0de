import {
  ChangeDetectionStrategy,
  Component,
  TemplateRef,
  computed,
  inject,
  viewChild,
} from '@angular/core';

import { DataTableComponent } from '../../shared/components/data-table/data-table.component';
import {
  DataTableCellContext,
  DataTableColumn,
} from '../../shared/components/data-table/data-table.models';
import { IconComponent } from '../../shared/components/icon/icon.component';
import { ResourceConfirmDialogComponent } from '../../shared/components/resource-confirm-dialog/resource-confirm-dialog.component';
import { RosterFigure, RosterHeadComponent } from '../shared/roster-head.component';
import { SettingsContext } from '../shared/settings-context';
import { Role } from '../shared/settings.models';
import { RoleDialogComponent } from './role-dialog.component';
import { RolesStore } from './roles.store';

const figures: RosterFigure<keyof ReturnType<RolesStore['metrics']>>[] = [
  { label: 'TOTAL DE PAPÉIS', metric: 'total', note: 'NESTA ORGANIZAÇÃO' },
  { label: 'DO SISTEMA', metric: 'system', note: 'PADRÃO PROTEGIDO' },
  { label: 'PERSONALIZADOS', metric: 'custom', note: 'GESTÃO CUSTOMIZADA' },
  { label: 'CATÁLOGO DE PERMISSÕES', metric: 'catalogue', note: 'AÇÕES DISPONÍVEIS' },
];

type Cell = TemplateRef<DataTableCellContext<Role>>;

@Component({
  selector: 'app-settings-roles',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [
    DataTableComponent,
    IconComponent,
    ResourceConfirmDialogComponent,
    RoleDialogComponent,
    RosterHeadComponent,
  ],
  templateUrl: './roles-panel.component.html',
  styleUrls: ['../shared/settings-panel.css', './roles-panel.component.css'],
})
export class RolesPanelComponent {
  protected readonly state = inject(RolesStore);
  protected readonly ctx = inject(SettingsContext);
  protected readonly figures = figures;

  private readonly nameCell = viewChild.required<Cell>('nameCell');
  private readonly countCell = viewChild.required<Cell>('countCell');
  private readonly typeCell = viewChild.required<Cell>('typeCell');
  private readonly actionsCell = viewChild.required<Cell>('actionsCell');

  protected readonly columns = computed<DataTableColumn<Role>[]>(() => [
    { key: 'name', header: 'Papel', width: '40%', cellTemplate: this.nameCell() },
    {
      key: 'permissions_count',
      header: 'Permissões',
      width: '22%',
      cellTemplate: this.countCell(),
    },
    { key: 'is_system', header: 'Tipo', width: '18%', cellTemplate: this.typeCell() },
    {
      key: 'actions',
      header: 'Ações',
      width: '20%',
      align: 'right',
      cellTemplate: this.actionsCell(),
    },
  ]);

  protected readonly deleteText = computed(
    () =>
      `Tem certeza que deseja excluir o papel "${this.state.roleToDelete()?.name ?? ''}" permanentemente?`,
  );

  protected search(event: Event): void {
    this.state.roleSearchQuery.set((event.target as HTMLInputElement).value);
  }
}
