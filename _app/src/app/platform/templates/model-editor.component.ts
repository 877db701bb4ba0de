import {
  ChangeDetectionStrategy,
  Component,
  DestroyRef,
  afterNextRender,
  computed,
  inject,
  input,
  model,
  output,
  signal,
} from '@angular/core';
import { ConsoleDialogComponent } from '../console/console-dialog.component';
import { BusinessType, DataModelStatus } from '../platform.models';
import { ModelFieldComponent } from './model-field.component';
import {
  Domain,
  EditorField,
  EditorSection,
  ModelDraft,
  addSection,
  modelStatusLabels,
  newField,
} from './template-values';

const FIRST_SECTIONS = 2;
const SECTIONS_PER_FRAME = 2;

/** The model editor: catalog data, status and the sections of typed fields. */
@Component({
  selector: 'app-model-editor',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [ConsoleDialogComponent, ModelFieldComponent],
  template: `
    @let d = draft();
    <app-console-dialog
      [open]="true"
      [busy]="busy()"
      maxWidth="960px"
      [title]="editing() ? 'Editar modelo' : 'Novo modelo'"
      description="Defina o catálogo, o estado de publicação e os campos reutilizáveis."
      confirmLabel="Salvar modelo"
      form="model-editor-form"
      (closed)="dismissed.emit()"
    >
      <form
        id="model-editor-form"
        class="dialog-form"
        (submit)="$event.preventDefault(); save.emit()"
      >
        <div class="console-grid">
          <label class="console-field"
            >Tipo de atuação
            <select
              name="business_type_id"
              (change)="patch({ business_type_id: +$any($event.target).value })"
            >
              <option value="0" [selected]="d.business_type_id === 0">Selecione um tipo</option>
              @for (t of typeChoices(); track t.id) {
                <option [value]="t.id" [selected]="t.id === d.business_type_id">
                  {{ t.name }}
                </option>
              }
            </select>
          </label>
          <label class="console-field"
            >Módulo
            <select name="domain_key" (change)="patch({ domain_key: $any($event.target).value })">
              @for (m of domains(); track m.key) {
                <option [value]="m.key" [selected]="m.key === d.domain_key">{{ m.name }}</option>
              }
            </select>
          </label>
          <label class="console-field"
            >Código
            <input
              name="code"
              placeholder="customer-onboarding"
              [value]="d.code"
              (input)="patch({ code: $any($event.target).value })"
            />
          </label>
          <label class="console-field"
            >Nome
            <input
              name="name"
              placeholder="Cadastro de cliente"
              [value]="d.name"
              (input)="patch({ name: $any($event.target).value })"
            />
          </label>
          <label class="console-field"
            >Status
            <select name="status" (change)="patch({ status: $any($event.target).value })">
              @for (s of statuses; track s) {
                <option [value]="s" [selected]="s === d.status">{{ statusLabels[s] }}</option>
              }
            </select>
          </label>
        </div>
        <label class="console-field"
          >Descrição
          <textarea
            name="description"
            rows="2"
            placeholder="Explique quando este modelo deve ser usado."
            [value]="d.description"
            (input)="patch({ description: $any($event.target).value })"
          ></textarea>
        </label>

        <div class="model-structure">
          <div class="panel-head">
            <div>
              <span class="console-caption">ESTRUTURA DO MODELO</span>
              <h3>Seções e campos</h3>
              <p>Monte o formulário que ficará disponível para as organizações.</p>
            </div>
            <button type="button" class="console-btn" (click)="sections(addSection(d.sections))">
              Adicionar seção
            </button>
          </div>
          @for (section of shownSections(); track section.uid; let s = $index) {
            <section class="model-section">
              <div class="model-section__head">
                <label class="console-field"
                  >Nome da seção
                  <input
                    [name]="'sectionName' + s"
                    placeholder="Dados principais"
                    [value]="section.name"
                    (input)="editSection(s, { name: $any($event.target).value })"
                  />
                </label>
                <label class="console-field"
                  >Chave
                  <input
                    [name]="'sectionKey' + s"
                    placeholder="main"
                    [value]="section.key"
                    (input)="editSection(s, { key: $any($event.target).value })"
                  />
                </label>
                <button
                  type="button"
                  class="console-btn"
                  [attr.aria-label]="'Remover seção ' + section.name"
                  (click)="removeSection(s)"
                >
                  Remover
                </button>
              </div>
              <div role="group" aria-label="Campos da seção">
                @for (field of section.fields; track field.uid; let f = $index) {
                  <app-model-field
                    [field]="field"
                    [s]="s"
                    [f]="f"
                    (changed)="editField(s, f, $event)"
                    (removed)="removeField(s, f)"
                  />
                }
              </div>
              <div>
                <button type="button" class="console-btn" (click)="addField(s)">
                  Adicionar campo
                </button>
              </div>
            </section>
          } @empty {
            <p class="model-structure__empty">
              Inclua uma seção para começar a configurar os campos do modelo.
            </p>
          }
        </div>
      </form>
    </app-console-dialog>
  `,
  styles: `
    .model-structure {
      display: grid;
      gap: 12px;
    }
    .model-structure h3 {
      margin: 2px 0;
    }
    .model-structure__empty {
      margin: 0;
      padding: 18px;
      border: 1px dashed var(--line);
      border-radius: 12px;
      color: var(--muted);
      text-align: center;
    }
    .model-section {
      display: grid;
      gap: 8px;
      padding: 14px;
      border: 1px solid var(--line);
      border-radius: 14px;
    }
    .model-section__head {
      display: grid;
      grid-template-columns: minmax(0, 1fr) minmax(0, 1fr) auto;
      align-items: end;
      gap: 10px;
    }
  `,
})
export class ModelEditorComponent {
  readonly draft = model.required<ModelDraft>();
  readonly types = input<readonly BusinessType[]>([]);
  readonly domains = input<readonly Domain[]>([]);
  readonly editing = input(false);
  /** The business type the model had when the editor opened, shown even when inactive. */
  readonly currentTypeId = input<number | null>(null);
  readonly busy = input(false);
  readonly save = output<void>();
  readonly dismissed = output<void>();

  protected readonly statuses: DataModelStatus[] = ['draft', 'published', 'archived'];
  protected readonly statusLabels = modelStatusLabels;
  protected readonly addSection = addSection;
  /** A large model is drawn a few sections per frame, so the editor opens at once. */
  private readonly revealed = signal(FIRST_SECTIONS);
  protected readonly shownSections = computed(() => {
    const sections = this.draft().sections;
    return sections.length <= this.revealed() ? sections : sections.slice(0, this.revealed());
  });

  constructor() {
    let frame = 0;
    inject(DestroyRef).onDestroy(() => cancelAnimationFrame(frame));
    afterNextRender(() => {
      const reveal = () => {
        if (this.revealed() >= this.draft().sections.length) {
          this.revealed.set(Number.POSITIVE_INFINITY);
          return;
        }
        this.revealed.update((n) => n + SECTIONS_PER_FRAME);
        frame = requestAnimationFrame(reveal);
      };
      frame = requestAnimationFrame(reveal);
    });
  }

  protected readonly typeChoices = computed(() =>
    this.types().filter((t) => t.is_active || (this.editing() && t.id === this.currentTypeId())),
  );

  protected patch(change: Partial<ModelDraft>): void {
    this.draft.update((d) => ({ ...d, ...change }));
  }

  protected sections(sections: EditorSection[]): void {
    this.patch({ sections });
  }

  private mapSection(s: number, fn: (section: EditorSection) => EditorSection): void {
    this.sections(this.draft().sections.map((section, i) => (i === s ? fn(section) : section)));
  }

  protected editSection(s: number, change: Partial<EditorSection>): void {
    this.mapSection(s, (section) => ({ ...section, ...change }));
  }

  protected removeSection(s: number): void {
    this.sections(this.draft().sections.filter((_, i) => i !== s));
  }

  protected addField(s: number): void {
    this.mapSection(s, (section) => ({ ...section, fields: [...section.fields, newField()] }));
  }

  protected editField(s: number, f: number, field: EditorField): void {
    this.mapSection(s, (section) => ({
      ...section,
      fields: section.fields.map((x, j) => (j === f ? field : x)),
    }));
  }

  protected removeField(s: number, f: number): void {
    this.mapSection(s, (section) => ({
      ...section,
      fields: section.fields.filter((_, j) => j !== f),
    }));
  }
}
