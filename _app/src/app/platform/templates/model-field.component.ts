import { ChangeDetectionStrategy, Component, input, output, signal } from '@angular/core';
import { DataModelFieldType } from '../platform.models';
import { EditorField, changeFieldType, formatOptions, parseOptions } from './template-values';

/** One field of a model section. Drawn again only when its own record changes. */
@Component({
  selector: 'app-model-field',
  changeDetection: ChangeDetectionStrategy.OnPush,
  template: `
    @let fd = field();
    @let id = s() + '-' + f();
    <div class="model-field">
      <label class="console-field"
        >Chave
        <input
          [name]="'fieldKey' + id"
          [id]="'fieldKey' + id"
          placeholder="full_name"
          [value]="fd.key"
          (input)="set('key', $event)"
        />
      </label>
      <label class="console-field"
        >Rótulo
        <input
          [name]="'fieldLabel' + id"
          [id]="'fieldLabel' + id"
          placeholder="Nome completo"
          [value]="fd.label"
          (input)="set('label', $event)"
        />
      </label>
      <label class="console-field"
        >Tipo
        <select
          [name]="'fieldType' + id"
          [id]="'fieldType' + id"
          [value]="fd.type"
          (change)="retype($event)"
        >
          <option value="text">Texto</option>
          <option value="textarea">Texto longo</option>
          <option value="number">Número</option>
          <option value="date">Data</option>
          <option value="email">E-mail</option>
          <option value="phone">Telefone</option>
          <option value="boolean">Sim ou não</option>
          <option value="select">Seleção</option>
          <option value="multiselect">Múltipla seleção</option>
          <option value="file">Arquivo (S3)</option>
        </select>
      </label>
      <div class="model-field__checks">
        <label class="console-check"
          ><input
            type="checkbox"
            [name]="'fieldRequired' + id"
            [checked]="fd.required"
            (change)="check('required', $event)"
          />
          Obrigatório</label
        >
        <label class="console-check"
          ><input
            type="checkbox"
            [name]="'fieldShared' + id"
            [checked]="fd.shared"
            (change)="check('shared', $event)"
          />
          Compartilhado</label
        >
      </div>
      <button
        type="button"
        class="console-btn"
        [attr.aria-label]="'Remover campo ' + fd.label"
        (click)="removed.emit()"
      >
        Remover
      </button>
      @if (fd.type === 'select' || fd.type === 'multiselect') {
        <label class="console-field model-field__wide"
          >Opções
          <input
            [name]="'fieldOptions' + id"
            placeholder="Ativo:active, Inativo:inactive"
            [value]="optionsText() ?? format(fd.options)"
            (focus)="optionsText.set(format(fd.options))"
            (input)="typeOptions($event)"
            (blur)="optionsText.set(null)"
          />
          <small>Separe por vírgula; use rótulo:valor quando necessário.</small>
        </label>
      }
      @if (fd.type === 'file') {
        <label class="console-field model-field__wide"
          >Formatos aceitos
          <input
            [name]="'fieldAccept' + id"
            placeholder="application/pdf,image/*"
            [value]="fd.accept ?? ''"
            (input)="fileSetting('accept', $event)"
          />
        </label>
        <label class="console-check"
          ><input
            type="checkbox"
            [name]="'fieldMultiple' + id"
            [checked]="fd.multiple"
            (change)="fileSetting('multiple', $event)"
          />
          Permitir vários arquivos</label
        >
        <p class="model-field__note">
          Os arquivos deste campo serão armazenados no S3 configurado para a organização.
        </p>
      }
    </div>
  `,
  styles: `
    .model-field {
      display: grid;
      grid-template-columns: minmax(0, 1fr) minmax(0, 1fr) 150px auto auto;
      align-items: end;
      gap: 8px 10px;
      padding: 10px 0;
      border-top: 1px solid var(--line);
    }
    .model-field__checks {
      display: grid;
      gap: 4px;
    }
    .model-field__wide {
      grid-column: 1 / 4;
    }
    .model-field__note {
      grid-column: 1 / -1;
      margin: 0;
      font-size: var(--text-xs);
      color: var(--muted);
    }
    @media (max-width: 720px) {
      .model-field {
        grid-template-columns: minmax(0, 1fr);
      }
      .model-field__wide {
        grid-column: auto;
      }
    }
  `,
})
export class ModelFieldComponent {
  readonly field = input.required<EditorField>();
  readonly s = input.required<number>();
  readonly f = input.required<number>();
  readonly changed = output<EditorField>();
  readonly removed = output<void>();

  protected readonly format = formatOptions;
  /** The options text as typed, kept while the input has focus; null shows the options. */
  protected readonly optionsText = signal<string | null>(null);

  protected set(member: 'key' | 'label', event: Event): void {
    this.changed.emit({ ...this.field(), [member]: (event.target as HTMLInputElement).value });
  }

  protected check(member: 'required' | 'shared', event: Event): void {
    this.changed.emit({ ...this.field(), [member]: (event.target as HTMLInputElement).checked });
  }

  protected retype(event: Event): void {
    const type = (event.target as HTMLSelectElement).value as DataModelFieldType;
    this.changed.emit(changeFieldType(this.field(), type));
  }

  protected typeOptions(event: Event): void {
    const text = (event.target as HTMLInputElement).value;
    this.optionsText.set(text);
    this.changed.emit({ ...this.field(), options: parseOptions(text) });
  }

  protected fileSetting(member: 'accept' | 'multiple', event: Event): void {
    const target = event.target as HTMLInputElement;
    const value = member === 'accept' ? target.value : target.checked;
    this.changed.emit({ ...this.field(), [member]: value, storage: 's3' });
  }
}
