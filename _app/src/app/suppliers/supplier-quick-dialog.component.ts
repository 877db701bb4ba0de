import { ChangeDetectionStrategy, Component, inject } from '@angular/core';

import type { SupplierInput } from '../core/api/supplier.models';
import { DialogActionsComponent } from '../shared/components/dialog/dialog-actions.component';
import { DialogComponent } from '../shared/components/dialog/dialog.component';
import { FormFieldComponent } from '../shared/components/form-field/form-field.component';
import { DecimalFieldComponent, DecimalFieldScope } from '../shared/forms';
import { SupplierListStore } from './supplier-list.store';

type TextField = Exclude<keyof SupplierInput, 'payment_terms_days'>;

/** The list page's dialog to create a supplier or edit its commercial data. */
@Component({
  selector: 'app-supplier-quick-dialog',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [DialogActionsComponent, DialogComponent, FormFieldComponent, DecimalFieldComponent],
  providers: [DecimalFieldScope],
  template: `
    @let form = store.form();
    <app-dialog
      [open]="store.dialogOpen()"
      (openChange)="!$event && store.closeDialog()"
      [title]="store.editing() ? 'Editar fornecedor' : 'Novo fornecedor'"
      description="Dados comerciais usados nas próximas etapas de compras."
      maxWidth="720px"
      [busy]="store.busy()"
    >
      <form
        id="supplier-form"
        class="form-grid cols-2"
        novalidate
        (submit)="$event.preventDefault(); numberFields.holdsSave() || store.save()"
      >
        <app-form-field label="Razão social" fieldId="supplier-legal-name" [required]="true">
          <input
            id="supplier-legal-name"
            [value]="form.legal_name"
            (input)="text('legal_name', $event)"
          />
        </app-form-field>
        <app-form-field label="Nome fantasia" fieldId="supplier-trade-name">
          <input
            id="supplier-trade-name"
            [value]="form.trade_name"
            (input)="text('trade_name', $event)"
          />
        </app-form-field>
        <app-form-field label="Documento fiscal" fieldId="supplier-tax-id">
          <input id="supplier-tax-id" [value]="form.tax_id" (input)="text('tax_id', $event)" />
        </app-form-field>
        <app-form-field label="E-mail comercial" fieldId="supplier-email">
          <input
            id="supplier-email"
            type="email"
            [value]="form.email"
            (input)="text('email', $event)"
          />
        </app-form-field>
        <app-form-field label="Telefone" fieldId="supplier-phone">
          <input id="supplier-phone" [value]="form.phone" (input)="text('phone', $event)" />
        </app-form-field>
        <app-form-field label="Prazo de pagamento (dias)" fieldId="supplier-terms">
          <app-decimal-field
            inputId="supplier-terms"
            [decimals]="0"
            [min]="0"
            [value]="form.payment_terms_days"
            (valueChange)="days($event)"
          />
        </app-form-field>
        <app-form-field label="Website" fieldId="supplier-website" [full]="true">
          <input
            id="supplier-website"
            type="url"
            [value]="form.website"
            (input)="text('website', $event)"
          />
        </app-form-field>
        <app-form-field label="Situação" fieldId="supplier-status">
          <select id="supplier-status" (change)="text('status', $event)">
            <option value="active" [selected]="form.status === 'active'">Ativo</option>
            <option value="inactive" [selected]="form.status === 'inactive'">Inativo</option>
          </select>
        </app-form-field>
        <app-form-field label="Observações" fieldId="supplier-notes" [full]="true">
          <textarea
            id="supplier-notes"
            rows="3"
            [value]="form.notes"
            (input)="text('notes', $event)"
          ></textarea>
        </app-form-field>
      </form>
      <div dialog-footer>
        <app-dialog-actions
          [busy]="store.busy()"
          confirmLabel="Salvar fornecedor"
          confirmType="submit"
          form="supplier-form"
          (cancelled)="store.closeDialog()"
        />
      </div>
    </app-dialog>
  `,
})
export class SupplierQuickDialogComponent {
  protected readonly store = inject(SupplierListStore);
  protected readonly numberFields = inject(DecimalFieldScope);

  protected text(field: TextField, event: Event): void {
    this.store.updateForm(field, (event.target as HTMLInputElement).value);
  }

  /** Kept as a number: empty or not a number is 0. */
  protected days(value: number | null): void {
    this.store.updateForm('payment_terms_days', value ?? 0);
  }
}
