import { Injectable, inject } from '@angular/core';
import { Observable, catchError, map, of, switchMap } from 'rxjs';
import { OrganizationSettingsApiService } from '../core/api/organization-settings-api.service';
import { FormLayoutDocument } from '../shared/form-layout/form-layout.models';
import {
  customerFormLayoutKey,
  customerFormLayoutModule,
  normalizeCustomerLayout,
} from './customer-form-layout';

/** The organization's customer form layout; loading never fails (the built-in layout stands in). */
@Injectable({ providedIn: 'root' })
export class CustomerFormLayoutService {
  private readonly settings = inject(OrganizationSettingsApiService);

  load(scope?: string | null): Observable<FormLayoutDocument> {
    const plain = () =>
      this.settings.read<FormLayoutDocument>(customerFormLayoutModule, customerFormLayoutKey());
    const stored = scope
      ? this.settings
          .read<FormLayoutDocument>(customerFormLayoutModule, customerFormLayoutKey(scope))
          .pipe(switchMap((found) => (found ? of(found) : plain())))
      : plain();
    return stored.pipe(
      map((found) => normalizeCustomerLayout(found)),
      catchError(() => of(normalizeCustomerLayout(null))),
    );
  }

  save(document: FormLayoutDocument, scope?: string | null): Observable<unknown> {
    return this.settings.save(customerFormLayoutModule, customerFormLayoutKey(scope), document);
  }
}
