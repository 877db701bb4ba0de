import '../../../i18n/modules/products.copy';
import { ChangeDetectionStrategy, Component, inject, input, output } from '@angular/core';
import { CatalogCategory, CatalogKind, CatalogUnit } from '../../core/api/catalog.models';
import { CustomFieldDefinition, CustomFieldValueData } from '../../core/api/custom-field.models';
import { Supplier } from '../../core/api/supplier.models';
import { I18nService } from '../../core/i18n/i18n.service';
import { DialogActionsComponent } from '../../shared/components/dialog/dialog-actions.component';
import { DialogComponent } from '../../shared/components/dialog/dialog.component';
import { CatalogFieldControlComponent } from '../catalog-field-control.component';
import { ToastService } from '../../core/toast/toast.service';
import { DecimalFieldScope } from '../../shared/forms';
import { CatalogItemFieldsComponent } from '../item-form/catalog-item-fields.component';
import { ItemForm } from './products-page';
import { EditSession, ReadNoticeComponent } from '../../shared/edit-session';

/** The quick create/edit form of the catalog list. The page loads and saves. */
@Component({
  selector: 'app-catalog-quick-form',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [
    DialogComponent,
    DialogActionsComponent,
    CatalogFieldControlComponent,
    CatalogItemFieldsComponent,
    ReadNoticeComponent,
  ],
  providers: [DecimalFieldScope],
  templateUrl: './catalog-quick-form.component.html',
  styleUrl: './catalog-quick-form.component.css',
})
export class CatalogQuickFormComponent {
  readonly open = input(false);
  readonly kind = input<CatalogKind>('product');
  readonly editing = input(false);
  readonly form = input.required<ItemForm>();
  readonly categories = input<readonly CatalogCategory[]>([]);
  readonly suppliers = input<readonly Supplier[]>([]);
  readonly units = input<readonly CatalogUnit[]>([]);
  readonly fields = input<readonly CustomFieldDefinition[]>([]);
  readonly values = input<Readonly<Record<number, CustomFieldValueData | undefined>>>({});
  /** Definitions or this item's values are still loading. */
  readonly preparing = input(false);
  /** The page's reads of this item's custom values: a failed one shows with a retry. */
  readonly session = input<EditSession<'values'> | null>(null);
  readonly busy = input(false);
  readonly formChange = output<Partial<ItemForm>>();
  readonly valueChange = output<{ id: number; value: CustomFieldValueData }>();
  readonly submitted = output<void>();
  readonly closed = output<void>();

  protected readonly t = inject(I18nService).copy('products');
  private readonly numberFields = inject(DecimalFieldScope);
  private readonly toast = inject(ToastService);

  protected patch(change: Partial<ItemForm>): void {
    this.formChange.emit(change);
  }

  protected idOrNull(value: string): number | null {
    return value === '' ? null : Number(value);
  }

  protected submit(event: Event): void {
    event.preventDefault();
    if (this.numberFields.hasErrors()) {
      this.toast.error(this.t('page.numbersInvalid'));
      return;
    }
    this.submitted.emit();
  }

  protected close(): void {
    if (this.busy()) return;
    this.closed.emit();
  }
}
