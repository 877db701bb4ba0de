import {
  ChangeDetectionStrategy,
  Component,
  computed,
  inject,
  signal,
  viewChild,
} from '@angular/core';
import { apiErrorText } from '../../core/i18n/api-error-message';
import { ToastService } from '../../core/toast/toast.service';
import { DataTableColumn } from '../../shared/components/data-table/data-table.models';
import { ConsoleCell, actionsColumn } from '../console/console-cell';
import { consoleDate, consoleDateTime } from '../console/console-dates';
import { ConsoleDialogComponent } from '../console/console-dialog.component';
import { ConsoleState } from '../console/console-state';
import { consoleWriter } from '../console/console-write';
import { ListPanelComponent } from '../console/list-panel.component';
import { NameCellComponent } from '../console/name-cell.component';
import { RowMenuComponent } from '../console/row-menu.component';
import { RowMenuEntry, action, divider } from '../console/row-menu';
import { PlatformAdminService } from '../platform-admin.service';
import { PlatformOrganization } from '../platform.models';
import { GovernanceLists } from './governance-lists';

interface OrganizationEditor {
  id: PlatformOrganization['id'] | null;
  name: string;
  slug: string;
}

/** Workspaces of the whole platform: create, edit, delete. */
@Component({
  selector: 'app-console-organizations',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [ListPanelComponent, ConsoleDialogComponent, NameCellComponent, RowMenuComponent],
  templateUrl: './organizations-panel.component.html',
})
export class OrganizationsPanelComponent {
  private readonly api = inject(PlatformAdminService);
  private readonly toast = inject(ToastService);
  private readonly write = consoleWriter();
  protected readonly state = inject(ConsoleState);
  protected readonly lists = inject(GovernanceLists);
  protected readonly list = this.lists.organizations;
  protected readonly date = consoleDate;
  protected readonly dateTime = consoleDateTime;

  private readonly nameCell = viewChild.required<ConsoleCell>('nameCell');
  private readonly createdCell = viewChild.required<ConsoleCell>('createdCell');
  private readonly actionsCell = viewChild.required<ConsoleCell>('actionsCell');
  protected readonly columns = computed<DataTableColumn<PlatformOrganization>[]>(() => [
    { key: 'name', header: 'Organização', width: '47%', cellTemplate: this.nameCell() },
    { key: 'created_at', header: 'Criada em', width: '25%', cellTemplate: this.createdCell() },
    actionsColumn('28%', this.actionsCell()),
  ]);

  protected readonly viewed = signal<PlatformOrganization | null>(null);
  protected readonly editor = signal<OrganizationEditor | null>(null);
  protected readonly editorBusy = signal(false);
  protected readonly deleting = signal<PlatformOrganization | null>(null);
  protected readonly deleteBusy = signal(false);

  protected search(text: string): void {
    this.lists.organizationSearch.set(text);
    this.list.load(1);
  }

  protected menuFor(): RowMenuEntry[] {
    const offline = !this.state.online();
    return [
      action('view', 'Ver organização'),
      action('edit', 'Editar organização', { disabled: offline }),
      divider,
      action('delete', 'Excluir organização', { disabled: offline, danger: true }),
    ];
  }

  protected choose(id: string, org: PlatformOrganization): void {
    if (id === 'view') this.viewed.set(org);
    else if (id === 'edit')
      this.editor.set({ id: org.id, name: org.name ?? '', slug: org.slug ?? '' });
    else if (id === 'delete') this.deleting.set(org);
  }

  protected openNew(): void {
    this.editor.set({ id: null, name: '', slug: '' });
  }

  protected editField(field: 'name' | 'slug', event: Event): void {
    const value = (event.target as HTMLInputElement).value;
    this.editor.update((e) => (e ? { ...e, [field]: value } : e));
  }

  protected save(): void {
    const e = this.editor();
    if (!e || this.editorBusy()) return;
    if (!this.state.online()) {
      this.toast.error('Reconecte-se para alterar organizações.');
      return;
    }
    const body = { name: e.name.trim(), slug: e.slug.trim().toLowerCase() };
    if (!body.name || !body.slug) {
      this.toast.error('Informe o nome e o identificador da organização.');
      return;
    }
    const creating = e.id === null;
    const request = creating
      ? this.api.createOrganization(body)
      : this.api.updateOrganization(e.id!, body);
    this.write(this.editorBusy, request, {
      success: creating ? 'Organização criada.' : 'Organização atualizada.',
      failure: (error) =>
        (error as { error?: { error?: unknown } })?.error?.error === 'slug_already_taken'
          ? 'Este identificador já está em uso.'
          : apiErrorText(error, 'Não foi possível salvar a organização.'),
      done: () => {
        this.editor.set(null);
        this.list.load(creating ? 1 : this.list.page());
      },
    });
  }

  protected confirmDelete(): void {
    const org = this.deleting();
    if (!org || this.deleteBusy()) return;
    if (!this.state.online()) {
      this.toast.error('Reconecte-se para excluir organizações.');
      return;
    }
    this.write(this.deleteBusy, this.api.deleteOrganization(org.id), {
      success: 'Organização excluída.',
      failure: 'Não foi possível excluir a organização.',
      done: () => {
        this.deleting.set(null);
        this.list.load();
      },
    });
  }
}
