import { ChangeDetectionStrategy, Component, computed, signal, viewChild } from '@angular/core';
import { readApiError } from '../../core/api/api-error';
import { apiErrorText } from '../../core/i18n/api-error-message';
import { DataTableColumn } from '../../shared/components/data-table/data-table.models';
import { ConsoleCell, actionsColumn } from '../console/console-cell';
import { consoleDate, consoleDateTime } from '../console/console-dates';
import { closeThenLoad, setDraftField, typedValue } from '../console/console-write';
import { consolePanelKit } from '../console/panel-kit';
import { GovernancePanel } from './governance-panel';
import { RowMenuEntry, recordMenu } from '../console/row-menu';
import { PlatformOrganization } from '../platform.models';

interface OrganizationEditor {
  id: PlatformOrganization['id'] | null;
  name: string;
  slug: string;
}

/** Workspaces of the whole platform: create, edit, delete. */
@Component({
  selector: 'app-console-organizations',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [consolePanelKit],
  templateUrl: './organizations-panel.component.html',
})
export class OrganizationsPanelComponent extends GovernancePanel {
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
    return recordMenu(
      this.state.online(),
      'Ver organização',
      'Editar organização',
      'Excluir organização',
    );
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
    setDraftField(this.editor, field, typedValue(event));
  }

  protected save(): void {
    const e = this.editor();
    if (!e || this.editorBusy() || !this.online('Reconecte-se para alterar organizações.')) return;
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
        readApiError(error).error === 'slug_already_taken'
          ? 'Este identificador já está em uso.'
          : apiErrorText(error, 'Não foi possível salvar a organização.'),
      done: closeThenLoad(this.editor, this.list, creating ? 1 : undefined),
    });
  }

  protected confirmDelete(): void {
    const org = this.deleting();
    if (!org || this.deleteBusy() || !this.online('Reconecte-se para excluir organizações.'))
      return;
    this.write(this.deleteBusy, this.api.deleteOrganization(org.id), {
      success: 'Organização excluída.',
      failure: 'Não foi possível excluir a organização.',
      done: closeThenLoad(this.deleting, this.list),
    });
  }
}
