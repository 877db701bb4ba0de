import {
  ChangeDetectionStrategy,
  Component,
  computed,
  inject,
  signal,
  viewChild,
} from '@angular/core';
import { ToastService } from '../../core/toast/toast.service';
import { DataTableComponent } from '../../shared/components/data-table/data-table.component';
import { DataTableColumn } from '../../shared/components/data-table/data-table.models';
import { IconComponent } from '../../shared/components/icon/icon.component';
import { SkeletonComponent } from '../../shared/components/skeleton/skeleton.component';
import { StatusBadgeComponent } from '../../shared/module-kit/status-badge.component';
import { ConsoleCell, actionsColumn } from '../console/console-cell';
import { ConsoleDialogComponent } from '../console/console-dialog.component';
import { ConsoleErrorComponent } from '../console/console-error.component';
import { closeThenLoad, consoleWriter, setDraftField, typedValue } from '../console/console-write';
import { NameCellComponent } from '../console/name-cell.component';
import { RowMenuComponent } from '../console/row-menu.component';
import { RowMenuEntry, action } from '../console/row-menu';
import { DataToolbarComponent } from '../widgets/data-toolbar.component';
import { PlatformAdminService } from '../platform-admin.service';
import { BusinessType, BusinessTypeBody, DataModel } from '../platform.models';
import { ModelEditorComponent } from './model-editor.component';
import { TemplateCatalogStore } from './template-catalog.store';
import {
  ModelDraft,
  modelBody,
  modelDraftOf,
  modelProblem,
  newModelDraft,
} from './template-values';

interface TypeDraft extends BusinessTypeBody {
  id: number | null;
}

/** What the toolbar and the error block say in each view of the catalog. */
const viewTexts = {
  models: {
    toolbar: 'Busca e ações de modelos',
    total: 'modelos',
    search: 'Buscar modelo',
    searchName: 'model_search',
    create: 'Novo modelo',
    error: 'Modelos indisponíveis',
  },
  types: {
    toolbar: 'Busca e ações de tipos de atuação',
    total: 'tipos',
    search: 'Catálogo de tipos',
    searchName: 'type_search',
    create: 'Novo tipo',
    error: 'Tipos indisponíveis',
  },
};

/** The catalog of business types and the data models organizations receive. */
@Component({
  selector: 'app-console-templates',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [
    DataToolbarComponent,
    DataTableComponent,
    ConsoleDialogComponent,
    ConsoleErrorComponent,
    NameCellComponent,
    IconComponent,
    SkeletonComponent,
    StatusBadgeComponent,
    RowMenuComponent,
    ModelEditorComponent,
  ],
  templateUrl: './templates-panel.component.html',
  styles: `
    :host {
      display: grid;
      gap: 16px;
    }
    .catalog-switch {
      display: inline-flex;
      gap: 4px;
      padding: 4px;
      border: 1px solid var(--line);
      border-radius: 12px;
      background: var(--card);
      justify-self: start;
    }
    .catalog-switch button {
      padding: 8px 14px;
      border: 0;
      border-radius: 9px;
      background: none;
      color: var(--ink);
      font: inherit;
      font-weight: 600;
      cursor: pointer;
    }
    .catalog-switch button.active {
      background: var(--purple);
      color: #fff;
    }
    .catalog-empty {
      display: grid;
      justify-items: center;
      gap: 8px;
      padding: 32px;
      border: 1px dashed var(--line);
      border-radius: 14px;
      text-align: center;
    }
    .catalog-empty p {
      margin: 0;
      color: var(--muted);
    }
    .type-cards {
      display: grid;
      grid-template-columns: repeat(auto-fill, minmax(260px, 1fr));
      gap: 12px;
    }
    .type-card {
      display: grid;
      gap: 6px;
      padding: 16px;
      border: 1px solid var(--line);
      border-radius: 14px;
      background: var(--card);
    }
    .type-card p {
      margin: 0;
      color: var(--muted);
      font-size: var(--text-sm);
    }
    .type-card footer {
      display: flex;
      justify-content: space-between;
      align-items: center;
    }
  `,
})
export class TemplatesPanelComponent {
  private readonly api = inject(PlatformAdminService);
  private readonly toast = inject(ToastService);
  private readonly write = consoleWriter();
  protected readonly store = inject(TemplateCatalogStore);
  protected readonly texts = computed(() => viewTexts[this.store.view()]);
  /** All the models, but only the types that match the search. */
  protected readonly total = computed(() =>
    this.store.view() === 'models' ? this.store.models().length : this.store.shownTypes().length,
  );

  private readonly nameCell = viewChild.required<ConsoleCell>('nameCell');
  private readonly statusCell = viewChild.required<ConsoleCell>('statusCell');
  private readonly actionsCell = viewChild.required<ConsoleCell>('actionsCell');
  protected readonly columns = computed<DataTableColumn<DataModel>[]>(() => [
    { key: 'name', header: 'Modelo', width: '50%', cellTemplate: this.nameCell() },
    { key: 'status', header: 'Status', width: '22%', cellTemplate: this.statusCell() },
    actionsColumn('28%', this.actionsCell()),
  ]);
  protected readonly modelMenu: RowMenuEntry[] = [action('edit', 'Editar modelo')];

  protected readonly modelDraft = signal<ModelDraft | null>(null);
  protected readonly selectedModel = signal<DataModel | null>(null);
  protected readonly modelBusy = signal(false);
  protected readonly typeDraft = signal<TypeDraft | null>(null);
  protected readonly typeBusy = signal(false);

  protected setSearch(event: Event): void {
    this.store.search.set(typedValue(event));
  }

  protected openNew(): void {
    if (this.store.view() === 'models') this.openNewModel();
    else this.openNewType();
  }

  protected openNewModel(): void {
    this.selectedModel.set(null);
    this.modelDraft.set(newModelDraft(this.store.businessTypes(), this.store.domains()));
  }

  protected editModel(model: DataModel): void {
    this.selectedModel.set(model);
    this.modelDraft.set(modelDraftOf(model));
  }

  protected saveModel(): void {
    const draft = this.modelDraft();
    if (!draft || this.modelBusy()) return;
    const problem = modelProblem(draft);
    if (problem) {
      this.toast.error(problem);
      return;
    }
    const selected = this.selectedModel();
    const body = modelBody(draft);
    const request =
      selected?.id !== undefined && selected !== null
        ? this.api.updateModel(selected.id, body)
        : this.api.createModel(body);
    this.write(this.modelBusy, request, {
      success: 'Modelo salvo.',
      failure: 'Não foi possível salvar o modelo.',
      done: closeThenLoad(this.modelDraft, this.store),
    });
  }

  protected openNewType(): void {
    this.typeDraft.set({ id: null, code: '', name: '', description: '', is_active: true });
  }

  protected editType(type: BusinessType): void {
    this.typeDraft.set({
      id: type.id,
      code: type.code,
      name: type.name,
      description: type.description ?? '',
      is_active: type.is_active,
    });
  }

  protected typeField(field: 'code' | 'name' | 'description', event: Event): void {
    setDraftField(this.typeDraft, field, typedValue(event));
  }

  protected typeActive(event: Event): void {
    setDraftField(this.typeDraft, 'is_active', typedValue(event) === 'true');
  }

  protected saveType(): void {
    const d = this.typeDraft();
    if (!d || this.typeBusy()) return;
    if (!d.code.trim() || !d.name.trim()) {
      this.toast.error('Informe código e nome do tipo de atuação.');
      return;
    }
    const body: BusinessTypeBody = {
      code: d.code,
      name: d.name,
      description: d.description,
      is_active: d.is_active,
    };
    const request =
      d.id === null ? this.api.createBusinessType(body) : this.api.updateBusinessType(d.id, body);
    this.write(this.typeBusy, request, {
      success: 'Tipo de atuação salvo.',
      failure: 'Não foi possível salvar o tipo de atuação.',
      done: closeThenLoad(this.typeDraft, this.store),
    });
  }
}
