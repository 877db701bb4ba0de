import { Observable, tap } from 'rxjs';
import { DataResponse, RecordId } from '../core/api/api-envelopes';
import { CustomFieldValue } from '../core/api/custom-field.models';
import { Customer } from '../core/api/customer.models';
import { CustomersApiService } from '../core/api/customers-api.service';
import { ToastService } from '../core/toast/toast.service';
import {
  SaveRecordOutcome,
  answerId,
  saveRecordThenValues,
} from '../shared/registry/save-record-then-values';
import { readCustomerApiError } from './customer-form.model';

/**
 * Saves a customer (an update with an id, else a create), then its custom values. A refused
 * part is shown with the API's message; the caller says what a success means.
 */
export function saveCustomer(
  api: CustomersApiService,
  toast: ToastService,
  id: RecordId | undefined,
  body: Partial<Customer>,
  values: CustomFieldValue[],
): Observable<SaveRecordOutcome<DataResponse<Customer>>> {
  const record = id !== undefined ? api.update(id, body) : api.create(body);
  return saveRecordThenValues(
    record,
    (answer) => (id !== undefined ? Number(id) : answerId(answer)),
    (saved) => (values.length > 0 ? api.saveCustomerCustomFields(saved, values) : null),
  ).pipe(
    tap((outcome) => {
      if (outcome.kind !== 'saved') toast.error(readCustomerApiError(outcome.error));
    }),
  );
}
