import {
  ChangeDetectionStrategy,
  Component,
  computed,
  effect,
  input,
  output,
  signal,
  untracked,
} from '@angular/core';
import { DialogActionsComponent } from '../components/dialog/dialog-actions.component';
import { DialogComponent } from '../components/dialog/dialog.component';
import { FormFieldComponent } from '../components/form-field/form-field.component';
import { DecimalFieldComponent, DecimalFieldScope } from '../forms';
import { CustomFieldDraft, draftFrom, emptyDefinition, submission } from './custom-field-draft';
import { CustomFieldDefinition, customFieldTypes, isSelectionType } from './custom-field-types';

let dialogCounter = 0;

/** Creates or edits one custom field definition; the parent saves and closes. */
@Component({
  selector: 'app-custom-field-dialog',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [
    DialogActionsComponent,
    DialogComponent,
    FormFieldComponent,
    DecimalFieldComponent,
    DecimalFieldScope,
  ],
  templateUrl: './custom-field-dialog.component.html',
  styleUrl: './custom-field-dialog.component.css',
})
export class CustomFieldDialogComponent {
  readonly open = input(false);
  readonly field = input<CustomFieldDefinition | null>(null);
  readonly busy = input(false);
  readonly showScope = input(false);
  readonly title = input('Campos do cadastro');
  readonly error = input('');
  readonly closed = output<void>();
  readonly submitted = output<CustomFieldDefinition>();

  protected readonly types = customFieldTypes;
  protected readonly uid = `cfd-${++dialogCounter}`;
  protected readonly draft = signal<CustomFieldDraft>({
    field: emptyDefinition(false),
    optionsText: '',
  });
  protected readonly editing = computed(() => !!this.field());
  protected readonly heading = computed(() => (this.editing() ? 'Editar campo' : 'Novo campo'));
  protected readonly description = computed(
    () =>
      `Definição reutilizável no cadastro. Os valores são preenchidos em ${this.title().toLowerCase()}. ` +
      'Os campos passam a valer em todos os registros.',
  );
  protected readonly selection = computed(() => isSelectionType(this.draft().field.field_type));

  constructor() {
    effect(() => {
      if (!this.open()) return;
      const field = this.field();
      const scope = this.showScope();
      untracked(() => this.draft.set(draftFrom(field, scope)));
    });
  }

  protected set<K extends keyof CustomFieldDefinition>(
    key: K,
    value: CustomFieldDefinition[K],
  ): void {
    this.draft.update((d) => ({ ...d, field: { ...d.field, [key]: value } }));
  }

  protected setOptions(optionsText: string): void {
    this.draft.update((d) => ({ ...d, optionsText }));
  }

  protected submit(event?: Event): void {
    event?.preventDefault();
    if (this.busy()) return;
    const field = submission(this.draft(), this.showScope());
    if (field) this.submitted.emit(field);
  }

  protected onDialogOpenChange(open: boolean): void {
    if (!open) this.closed.emit();
  }

  protected text(event: Event): string {
    return (event.target as HTMLInputElement).value;
  }

  protected checked(event: Event): boolean {
    return (event.target as HTMLInputElement).checked;
  }
}
