import {
  ChangeDetectionStrategy,
  Component,
  TemplateRef,
  computed,
  inject,
  signal,
  viewChild,
} from '@angular/core';
import { apiErrorText } from '../../core/i18n/api-error-message';
import { ToastService } from '../../core/toast/toast.service';
import { DataTableComponent } from '../../shared/components/data-table/data-table.component';
import {
  DataTableCellContext,
  DataTableColumn,
} from '../../shared/components/data-table/data-table.models';
import { DialogComponent } from '../../shared/components/dialog/dialog.component';
import { DialogActionsComponent } from '../../shared/components/dialog/dialog-actions.component';
import { IconComponent } from '../../shared/components/icon/icon.component';
import { SkeletonComponent } from '../../shared/components/skeleton/skeleton.component';
import { StatusBadgeComponent } from '../../shared/module-kit/status-badge.component';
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

/** The catalog of business types and the data models organizations receive. */
@Component({
  selector: 'app-console-templates',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [
    DialogActionsComponent,
    DataToolbarComponent,
    DataTableComponent,
    DialogComponent,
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
    .cell-main {
      display: flex;
      align-items: center;
      gap: 10px;
    }
    .cell-main > span:last-child {
      display: grid;
    }
    .cell-main small {
      color: var(--muted);
    }
    .console-avatar {
      display: grid;
      place-items: center;
      width: 34px;
      height: 34px;
      border-radius: 10px;
      background: var(--paper);
      color: var(--purple-ink);
      font-size: var(--text-xs);
      font-weight: 800;
    }
    .console-error {
      display: grid;
      justify-items: center;
      gap: 8px;
      padding: 28px;
      border: 1px dashed var(--danger);
      border-radius: 14px;
    }
    .console-error__mark {
      display: grid;
      place-items: center;
      width: 34px;
      height: 34px;
      border-radius: 50%;
      background: var(--danger-fill);
      color: #fff;
      font-weight: 800;
    }
    .dialog-actions {
      display: flex;
      justify-content: flex-end;
      gap: 10px;
    }
    .dialog-form {
      display: grid;
      gap: 12px;
    }
  `,
})
export class TemplatesPanelComponent {
  private readonly api = inject(PlatformAdminService);
  private readonly toast = inject(ToastService);
  protected readonly store = inject(TemplateCatalogStore);

  private readonly nameCell =
    viewChild.required<TemplateRef<DataTableCellContext<never>>>('nameCell');
  private readonly statusCell =
    viewChild.required<TemplateRef<DataTableCellContext<never>>>('statusCell');
  private readonly actionsCell =
    viewChild.required<TemplateRef<DataTableCellContext<never>>>('actionsCell');
  protected readonly columns = computed<DataTableColumn<DataModel>[]>(() => [
    { key: 'name', header: 'Modelo', width: '50%', cellTemplate: this.nameCell() },
    { key: 'status', header: 'Status', width: '22%', cellTemplate: this.statusCell() },
    {
      key: 'actions',
      header: 'Ações',
      width: '28%',
      align: 'right',
      cellTemplate: this.actionsCell(),
    },
  ]);
  protected readonly modelMenu: RowMenuEntry[] = [action('edit', 'Editar modelo')];

  protected readonly modelDraft = signal<ModelDraft | null>(null);
  protected readonly selectedModel = signal<DataModel | null>(null);
  protected readonly modelBusy = signal(false);
  protected readonly typeDraft = signal<TypeDraft | null>(null);
  protected readonly typeBusy = signal(false);

  protected setSearch(event: Event): void {
    this.store.search.set((event.target as HTMLInputElement).value);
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
    this.modelBusy.set(true);
    request.subscribe({
      next: () => {
        this.modelBusy.set(false);
        this.modelDraft.set(null);
        this.toast.success('Modelo salvo.');
        this.store.load();
      },
      error: (error) => {
        this.modelBusy.set(false);
        this.toast.error(apiErrorText(error, 'Não foi possível salvar o modelo.'));
      },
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
    const value = (event.target as HTMLInputElement).value;
    this.typeDraft.update((d) => (d ? { ...d, [field]: value } : d));
  }

  protected typeActive(event: Event): void {
    const active = (event.target as HTMLSelectElement).value === 'true';
    this.typeDraft.update((d) => (d ? { ...d, is_active: active } : d));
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
    this.typeBusy.set(true);
    request.subscribe({
      next: () => {
        this.typeBusy.set(false);
        this.typeDraft.set(null);
        this.toast.success('Tipo de atuação salvo.');
        this.store.load();
      },
      error: (error) => {
        this.typeBusy.set(false);
        this.toast.error(apiErrorText(error, 'Não foi possível salvar o tipo de atuação.'));
      },
    });
  }
}
