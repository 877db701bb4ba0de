import { WritableSignal, inject } from '@angular/core';
import { takeUntilDestroyed } from '@angular/core/rxjs-interop';
import { CustomerCustomField } from '../core/api/customer.models';
import { CustomersApiService } from '../core/api/customers-api.service';
import { FormLayoutDocument } from '../shared/form-layout/form-layout.models';
import { CustomerFormLayoutService } from './customer-form-layout.service';

/**
 * Reads what the customer form is drawn from: the organization's layout and the custom-field
 * definitions. Call it in a constructor; the reads end with the caller.
 */
export function loadCustomerFormContext(into: {
  layout: WritableSignal<FormLayoutDocument>;
  customFields: WritableSignal<CustomerCustomField[]>;
}): void {
  inject(CustomerFormLayoutService)
    .load()
    .pipe(takeUntilDestroyed())
    .subscribe((layout) => into.layout.set(layout));
  inject(CustomersApiService)
    .listResource<CustomerCustomField>('custom-fields', 1, 100)
    .pipe(takeUntilDestroyed())
    .subscribe({
      next: (answer) => into.customFields.set(Array.isArray(answer?.data) ? answer.data : []),
      // Without definitions the form shows its built-in fields.
      error: () => undefined,
    });
}
