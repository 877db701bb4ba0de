import '../../i18n/modules/products.copy';
import { ChangeDetectionStrategy, Component, computed, inject, input, output } from '@angular/core';
import { CustomFieldDefinition, CustomFieldValueData } from '../core/api/custom-field.models';
import { I18nService } from '../core/i18n/i18n.service';
import { CustomFieldInputComponent } from '../shared/custom-fields/custom-field-input.component';
import { catalogControlType, catalogFieldOptions } from './catalog-rules';

/** One custom field of a catalog form: its label, hint and control. */
@Component({
  selector: 'app-catalog-field-control',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [CustomFieldInputComponent],
  host: { '[class.field-full]': 'type() === "TEXTAREA"', class: 'catalog-field' },
  template: `
    @let id = 'catalog-field-' + field().id;
    <label class="field-label" [attr.for]="type() === 'BOOLEAN' ? null : id">
      {{ field().name }}
      @if (field().is_required) {
        <span class="required-mark" aria-hidden="true">*</span>
      }
    </label>
    <app-custom-field-input
      [type]="type()"
      [options]="options()"
      [inputId]="id"
      [label]="type() === 'BOOLEAN' ? t('form.yes') : field().name"
      [required]="!!field().is_required"
      [disabled]="disabled()"
      [value]="value() ?? null"
      (valueChange)="changed.emit($event)"
    />
    @if (field().description) {
      <small class="field-hint">{{ field().description }}</small>
    }
  `,
  styles: `
    :host {
      display: grid;
      gap: 6px;
      align-content: start;
    }
    .field-label {
      font-size: var(--text-sm);
      font-weight: 600;
    }
    .required-mark {
      color: var(--danger);
      margin-left: 2px;
    }
  `,
})
export class CatalogFieldControlComponent {
  readonly field = input.required<CustomFieldDefinition>();
  readonly value = input<CustomFieldValueData | undefined>(null);
  readonly disabled = input(false);
  readonly changed = output<CustomFieldValueData>();

  protected readonly t = inject(I18nService).copy('products');
  protected readonly type = computed(() => catalogControlType(this.field().field_type));
  protected readonly options = computed(() => catalogFieldOptions(this.field()));
}
