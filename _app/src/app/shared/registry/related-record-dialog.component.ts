import { ChangeDetectionStrategy, Component, input, output } from '@angular/core';
import { DialogActionsComponent } from '../components/dialog/dialog-actions.component';
import { DialogComponent } from '../components/dialog/dialog.component';
import { FormFieldComponent } from '../components/form-field/form-field.component';
import {
  RelatedField,
  RelatedValues,
  relatedDisplayValue,
  relatedInputValue,
} from './related-record';

let nextFormId = 0;

/**
 * The add/edit dialog of a record's sub-records (contacts, addresses, identifiers…), drawn from a
 * field list. The caller holds the values and decides when it closes: a failed save keeps it
 * open with what was typed. The browser's own required-field check is off; the caller checks.
 */
@Component({
  selector: 'app-related-record-dialog',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [DialogActionsComponent, DialogComponent, FormFieldComponent],
  template: `
    <app-dialog
      [open]="open()"
      [title]="title()"
      [description]="description()"
      [maxWidth]="maxWidth()"
      [closeOnBackdrop]="!busy()"
      [busy]="busy()"
      (closed)="cancelled.emit()"
    >
      <form class="related-form" [id]="formId()" novalidate (submit)="onSubmit($event)">
        @for (field of fields(); track field.key) {
          @let id = formId() + '-' + field.key;
          @if (field.type === 'checkbox') {
            <label class="related-form__check" [class.related-form__full]="field.full">
              <input
                type="checkbox"
                [id]="id"
                [checked]="values()[field.key] === true"
                [disabled]="busy()"
                (change)="write(field, $any($event.target).checked)"
              />
              {{ field.label }}
            </label>
          } @else {
            <app-form-field
              [label]="field.label"
              [fieldId]="id"
              [required]="!!field.required"
              [full]="!!field.full || field.type === 'textarea'"
            >
              <!-- A picker is a select that must hold one of its options: no empty choice. -->
              @switch (field.type === 'picker' ? 'select' : field.type) {
                @case ('select') {
                  <select
                    [id]="id"
                    [required]="!!field.required"
                    [disabled]="busy()"
                    (change)="write(field, $any($event.target).value)"
                  >
                    @if (field.type === 'select') {
                      <option value="" [selected]="shown(field) === ''">—</option>
                    }
                    @for (option of field.options ?? []; track option.value) {
                      <option
                        [value]="option.value"
                        [selected]="shown(field) === '' + option.value"
                      >
                        {{ option.label }}
                      </option>
                    }
                  </select>
                }
                @case ('boolean') {
                  <select
                    [id]="id"
                    [disabled]="busy()"
                    (change)="write(field, $any($event.target).value)"
                  >
                    <option value="false" [selected]="shown(field) === 'false'">Não</option>
                    <option value="true" [selected]="shown(field) === 'true'">Sim</option>
                  </select>
                }
                @case ('textarea') {
                  <textarea
                    [id]="id"
                    [rows]="field.rows ?? 3"
                    [required]="!!field.required"
                    [placeholder]="field.placeholder ?? ''"
                    [value]="shown(field)"
                    [disabled]="busy()"
                    (input)="write(field, $any($event.target).value)"
                  ></textarea>
                }
                @default {
                  <input
                    [id]="id"
                    [type]="field.type"
                    [required]="!!field.required"
                    [attr.min]="field.min ?? null"
                    [placeholder]="field.placeholder ?? ''"
                    [value]="shown(field)"
                    [disabled]="busy()"
                    (input)="write(field, $any($event.target).value)"
                  />
                }
              }
            </app-form-field>
          }
        }
      </form>
      <div dialog-footer>
        <app-dialog-actions
          [busy]="busy()"
          [confirmLabel]="saveLabel()"
          [busyLabel]="busyLabel()"
          [cancelLabel]="cancelLabel()"
          confirmType="submit"
          [form]="formId()"
          (cancelled)="cancelled.emit()"
        />
      </div>
    </app-dialog>
  `,
  styles: `
    .related-form {
      display: grid;
      grid-template-columns: repeat(2, minmax(0, 1fr));
      gap: 14px 16px;
    }
    .related-form__full {
      grid-column: 1 / -1;
    }
    .related-form__check {
      display: flex;
      align-items: center;
      gap: 8px;
      font-size: var(--text-sm, 0.875rem);
    }
    @media (max-width: 560px) {
      .related-form {
        grid-template-columns: 1fr;
      }
    }
  `,
})
export class RelatedRecordDialogComponent {
  readonly open = input(false);
  readonly title = input('');
  readonly description = input('');
  readonly fields = input.required<readonly RelatedField[]>();
  readonly values = input<RelatedValues>({});
  readonly busy = input(false);
  readonly maxWidth = input('620px');
  readonly formId = input(`related-form-${++nextFormId}`);
  readonly cancelLabel = input('Cancelar');
  readonly saveLabel = input('Salvar');
  readonly busyLabel = input('Salvando…');
  readonly valueChange = output<{ key: string; value: unknown }>();
  readonly submitted = output<void>();
  /** Cancel, close button, Escape or backdrop: the caller closes (ignored by it while saving). */
  readonly cancelled = output<void>();

  protected shown(field: RelatedField): string {
    return relatedDisplayValue(field, this.values()[field.key]);
  }

  protected write(field: RelatedField, raw: string | boolean): void {
    this.valueChange.emit({ key: field.key, value: relatedInputValue(field, raw) });
  }

  protected onSubmit(event: Event): void {
    event.preventDefault();
    if (!this.busy()) this.submitted.emit();
  }
}
