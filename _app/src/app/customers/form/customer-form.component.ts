import { ChangeDetectionStrategy, Component, input } from '@angular/core';
import { FormFieldComponent } from '../../shared/components/form-field/form-field.component';
import { DecimalFieldComponent, storedNumber } from '../../shared/forms';
import { CustomerFormField, CustomerFormTab } from '../customer-form-layout';

/**
 * Draws one tab of a resolved customer form; values live with the caller. Its number fields report
 * to the `DecimalFieldScope` of the caller's form.
 */
@Component({
  selector: 'app-customer-form',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [DecimalFieldComponent, FormFieldComponent],
  template: `
    @if (activeTab(); as tab) {
      @for (section of tab.sections; track section.id) {
        <section class="customer-form-section">
          <h3>{{ section.name }}</h3>
          @if (section.description) {
            <p class="customer-form-section__description">{{ section.description }}</p>
          }
          <div class="customer-form-grid" [style.--columns]="columnsOf(section.columns)">
            @for (field of section.fields; track field.id) {
              <app-form-field
                [label]="field.label"
                [fieldId]="field.id"
                [required]="field.required"
                [full]="field.width === 'full'"
              >
                @switch (field.type) {
                  @case ('SELECT') {
                    <select
                      [id]="field.id"
                      [required]="field.required"
                      [disabled]="readonly()"
                      (change)="write(field, $any($event.target).value)"
                    >
                      <option value="" [selected]="text(field) === ''">—</option>
                      @for (option of field.options; track option.value) {
                        <option [value]="option.value" [selected]="text(field) === option.value">
                          {{ option.label }}
                        </option>
                      }
                    </select>
                  }
                  @case ('NUMBER') {
                    <app-decimal-field
                      [inputId]="field.id"
                      [decimals]="field.decimals ?? 0"
                      [optional]="true"
                      [value]="numberOf(field)"
                      [required]="field.required"
                      [disabled]="readonly()"
                      (valueChange)="write(field, $event)"
                    />
                  }
                  @case ('BOOLEAN') {
                    <select
                      [id]="field.id"
                      [disabled]="readonly()"
                      (change)="write(field, $any($event.target).value === 'true')"
                    >
                      <option value="false" [selected]="!truthy(field)">Não</option>
                      <option value="true" [selected]="truthy(field)">Sim</option>
                    </select>
                  }
                  @default {
                    @if (field.inputType === 'textarea') {
                      <textarea
                        [id]="field.id"
                        rows="3"
                        [required]="field.required"
                        [readOnly]="readonly()"
                        [value]="text(field)"
                        (input)="write(field, $any($event.target).value)"
                      ></textarea>
                    } @else {
                      <input
                        [id]="field.id"
                        [type]="field.inputType || 'text'"
                        [required]="field.required"
                        [readOnly]="readonly()"
                        [value]="text(field)"
                        (input)="write(field, $any($event.target).value)"
                      />
                    }
                  }
                }
              </app-form-field>
            }
          </div>
        </section>
      } @empty {
        <p class="customer-form-empty">Nenhuma seção cadastrada no layout.</p>
      }
    }
  `,
  styleUrl: '../customer-inputs.css',
  styles: `
    :host {
      display: grid;
      gap: 18px;
    }
    .customer-form-section {
      display: grid;
      gap: 10px;
    }
    h3 {
      margin: 0;
      font-size: var(--text-base);
    }
    .customer-form-section__description {
      margin: -6px 0 0;
      color: var(--muted);
      font-size: var(--text-sm);
    }
    .customer-form-grid {
      display: grid;
      grid-template-columns: repeat(var(--columns, 2), minmax(0, 1fr));
      gap: 14px 16px;
    }
    .customer-form-empty {
      margin: 0;
      color: var(--muted);
    }
    @media (max-width: 720px) {
      .customer-form-grid {
        grid-template-columns: 1fr;
      }
    }
  `,
})
export class CustomerFormComponent {
  readonly tabs = input<readonly CustomerFormTab[]>([]);
  readonly activeTab = input<CustomerFormTab | null>(null);
  readonly readonly = input(false);
  readonly readValue = input.required<(field: CustomerFormField) => unknown>();
  readonly writeValue = input.required<(field: CustomerFormField, value: unknown) => void>();

  protected columnsOf(columns: number): number {
    return Math.min(4, Math.max(1, Math.floor(columns) || 2));
  }

  protected text(field: CustomerFormField): string {
    const value = this.readValue()(field);
    return value === null || value === undefined ? '' : String(value);
  }

  protected numberOf(field: CustomerFormField): number | null {
    return storedNumber(this.readValue()(field));
  }

  protected truthy(field: CustomerFormField): boolean {
    const value = this.readValue()(field);
    return value === true || value === 'true';
  }

  protected write(field: CustomerFormField, value: unknown): void {
    this.writeValue()(field, value);
  }
}
