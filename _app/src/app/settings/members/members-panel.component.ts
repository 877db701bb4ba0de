import {
  ChangeDetectionStrategy,
  Component,
  TemplateRef,
  computed,
  inject,
  viewChild,
} from '@angular/core';

import { Member } from '../../core/api/member.models';
import { DataTableComponent } from '../../shared/components/data-table/data-table.component';
import {
  DataTableCellContext,
  DataTableColumn,
} from '../../shared/components/data-table/data-table.models';
import { IconComponent } from '../../shared/components/icon/icon.component';
import { PaginationComponent } from '../../shared/components/pagination/pagination.component';
import { ResourceConfirmDialogComponent } from '../../shared/components/resource-confirm-dialog/resource-confirm-dialog.component';
import { StatusBadgeComponent } from '../../shared/module-kit/status-badge.component';
import { RosterFigure, RosterHeadComponent } from '../shared/roster-head.component';
import { SettingsContext } from '../shared/settings-context';
import { AddMemberDialogComponent } from './add-member-dialog.component';
import { MemberRolesDialogComponent } from './member-roles-dialog.component';
import {
  isActive,
  isAdminRole,
  isOwner,
  memberDisplayName,
  memberInitials,
  shownMemberRoles,
} from './member-identity';
import { MembersStore } from './members.store';

const figures: RosterFigure<keyof ReturnType<MembersStore['metrics']>>[] = [
  { label: 'MEMBROS ATIVOS', metric: 'active', note: 'ACESSO LIBERADO' },
  { label: 'ADMINISTRADORES', metric: 'admins', note: 'GESTÃO & OPERAÇÃO' },
  { label: 'SUSPENSOS / PENDENTES', metric: 'inactive', note: 'RESTRIÇÃO TEMPORÁRIA' },
  { label: 'TOTAL DE PESSOAS', metric: 'total', note: 'NA ORGANIZAÇÃO' },
];

type Cell = TemplateRef<DataTableCellContext<Member>>;

@Component({
  selector: 'app-settings-members',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [
    DataTableComponent,
    PaginationComponent,
    IconComponent,
    StatusBadgeComponent,
    ResourceConfirmDialogComponent,
    AddMemberDialogComponent,
    MemberRolesDialogComponent,
    RosterHeadComponent,
  ],
  templateUrl: './members-panel.component.html',
  styleUrls: ['../shared/settings-panel.css', './members-panel.component.css'],
})
export class MembersPanelComponent {
  protected readonly state = inject(MembersStore);
  protected readonly ctx = inject(SettingsContext);
  protected readonly figures = figures;
  protected readonly displayName = memberDisplayName;
  protected readonly initials = memberInitials;
  protected readonly isOwner = isOwner;
  protected readonly isActive = isActive;
  protected readonly isAdminRole = isAdminRole;

  private readonly memberCell = viewChild.required<Cell>('memberCell');
  private readonly statusCell = viewChild.required<Cell>('statusCell');
  private readonly rolesCell = viewChild.required<Cell>('rolesCell');
  private readonly actionsCell = viewChild.required<Cell>('actionsCell');

  protected readonly columns = computed<DataTableColumn<Member>[]>(() => [
    { key: 'member', header: 'Pessoa', width: '36%', cellTemplate: this.memberCell() },
    { key: 'status', header: 'Status', width: '16%', cellTemplate: this.statusCell() },
    { key: 'roles', header: 'Acessos / Papéis', width: '32%', cellTemplate: this.rolesCell() },
    {
      key: 'actions',
      header: 'Ações',
      width: '16%',
      align: 'right',
      cellTemplate: this.actionsCell(),
    },
  ]);

  protected shownRoles(m: Member) {
    return shownMemberRoles(m.roles, this.state.roles());
  }

  protected removeText(): string {
    const m = this.state.memberToRemove();
    return `Tem certeza que deseja remover ${m ? memberDisplayName(m) : 'este membro'} permanentemente da organização?`;
  }

  protected copy(event: Event, email: string): void {
    event.stopPropagation();
    void this.state.copyEmail(email);
  }
}
