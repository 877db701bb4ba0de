import { ChangeDetectionStrategy, Component, computed, inject } from '@angular/core';

import { FormFieldComponent } from '../../shared/components/form-field/form-field.component';
import { CustomFieldInputComponent } from '../../shared/custom-fields/custom-field-input.component';
import { fieldOptions } from './supplier-fields';
import { SupplierRecordStore } from './supplier-record.store';

const wide = new Set(['TEXTAREA', 'FILE', 'MULTISELECT', 'READONLY']);

/** The organization's own supplier fields, in the stored layout's order. */
@Component({
  selector: 'app-supplier-custom-fields',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [CustomFieldInputComponent, FormFieldComponent],
  template: `
    <section class="form-section">
      <h2>Campos personalizados</h2>
      <p class="field-hint">Campos definidos pela organização para complementar o cadastro.</p>
      @if (store.customFieldsLoading()) {
        <p class="field-hint">Carregando campos personalizados…</p>
      } @else {
        <div class="form-grid cols-2">
          @for (field of fields(); track field.id) {
            <app-form-field
              [label]="field.name"
              [fieldId]="field.inputId"
              [required]="field.required"
              [full]="field.full"
              [help]="field.description"
            >
              <app-custom-field-input
                [type]="field.type"
                [options]="field.options"
                [inputId]="field.inputId"
                [required]="field.required"
                [disabled]="!store.canWrite() || field.type === 'READONLY'"
                emptyOptionLabel="Selecione…"
                checkboxLabel="Sim"
                switchLabel="Ativo"
                [value]="field.value"
                (valueChange)="store.setCustomValue(field.id, $event)"
              />
            </app-form-field>
          } @empty {
            <p class="field-hint">Nenhum campo personalizado está ativo para fornecedores.</p>
          }
        </div>
      }
    </section>
  `,
})
export class SupplierCustomFieldsComponent {
  protected readonly store = inject(SupplierRecordStore);
  protected readonly fields = computed(() => {
    const values = this.store.customValues();
    return this.store.orderedFields().map((definition) => {
      const id = definition.id ?? 0;
      const type = String(definition.field_type ?? 'TEXT').toUpperCase();
      return {
        id,
        inputId: `supplier-custom-${id}`,
        name: definition.name,
        description: definition.description ?? '',
        type,
        required: definition.is_required === true,
        full: wide.has(type),
        options: fieldOptions(definition),
        value: values[String(id)] ?? null,
      };
    });
  });
}
