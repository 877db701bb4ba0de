import { WritableSignal, inject } from '@angular/core';
import { takeUntilDestroyed } from '@angular/core/rxjs-interop';
import { CustomerCustomField } from '../core/api/customer.models';
import { CustomersApiService } from '../core/api/customers-api.service';
import { FormLayoutDocument } from '../shared/form-layout/form-layout.models';
import { RecordId } from '../core/api/api-envelopes';
import { EditSession } from '../shared/edit-session';
import { CustomerFormLayoutService } from './customer-form-layout.service';
import { CustomerFormField } from './customer-form-layout';
import {
  CustomerFormModel,
  CustomerFormSources,
  customValuesFrom,
  readCustomerField,
  writeCustomerField,
} from './customer-form.model';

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

/**
 * The reader and writer the customer form is drawn with, over a page's form, custom values and
 * typed document. `edited` hears the key of each field and custom value the user changes.
 */
export function customerFormAccess(
  form: WritableSignal<CustomerFormModel> | WritableSignal<CustomerFormModel | null>,
  customValues: WritableSignal<Record<string, unknown>>,
  identifierValue: WritableSignal<string>,
  edited: (key: string) => void = () => undefined,
) {
  const held = form as WritableSignal<CustomerFormModel | null>;
  const sources: CustomerFormSources = {
    form: () => held(),
    customValues: () => customValues(),
    identifierValue: () => identifierValue(),
    setFormField: (key, value) => {
      edited(key);
      held.update((f) => (f ? { ...f, [key]: value } : f));
    },
    setCustomValue: (key, value) => {
      edited(key);
      customValues.update((values) => ({ ...values, [key]: value }));
    },
    setIdentifier: (value) => identifierValue.set(value),
  };
  return {
    sources,
    valueOf: (field: CustomerFormField) => readCustomerField(field, sources),
    setValueOf: (field: CustomerFormField, value: unknown) =>
      writeCustomerField(field, value, sources),
  };
}

/**
 * Reads a customer's stored custom values into `values` as `part` of `session`; what the user
 * typed before they answered stays as typed.
 */
export function readCustomerValues<P extends string>(
  session: EditSession<P>,
  part: P,
  api: CustomersApiService,
  id: RecordId,
  values: WritableSignal<Record<string, unknown>>,
): void {
  session.read(
    part,
    () => api.listCustomerCustomFields(id),
    (answer) => values.set(session.keepEdits(customValuesFrom(answer?.data), values())),
  );
}
