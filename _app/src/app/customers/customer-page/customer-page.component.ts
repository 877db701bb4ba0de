import { ChangeDetectionStrategy, Component, inject } from '@angular/core';
import { DecimalFieldScope } from '../../shared/forms';
import { takeUntilDestroyed } from '@angular/core/rxjs-interop';
import { NgTemplateOutlet } from '@angular/common';
import { ActivatedRoute, RouterLink } from '@angular/router';
import { ButtonComponent } from '../../shared/components/button/button.component';
import { formatDateTime } from '../../shared/format/date';
import { RegistryLoadErrorComponent } from '../../shared/registry/registry-load-error.component';
import { ReadNoticeComponent } from '../../shared/edit-session';
import { RegistryTabStripComponent } from '../../shared/registry/registry-tab-strip.component';
import { CustomerFormComponent } from '../form/customer-form.component';
import { statusLabel, statusTone } from '../registry/customer-registry';
import { historyActionLabel, historyEntityLabel } from '../customer-words';
import { CustomerPrivacyTabComponent } from './customer-privacy-tab.component';
import { CustomerRecordStore } from './customer-record.store';
import { CustomerRelatedTabComponent } from './customer-related-tab.component';

type Row = Record<string, unknown>;

/** One customer's full page, and the page that creates a customer when the layout is large. */
@Component({
  selector: 'app-customer-page',
  changeDetection: ChangeDetectionStrategy.OnPush,
  providers: [DecimalFieldScope, CustomerRecordStore],
  imports: [
    ButtonComponent,
    NgTemplateOutlet,
    RegistryTabStripComponent,
    CustomerFormComponent,
    CustomerPrivacyTabComponent,
    CustomerRelatedTabComponent,
    ReadNoticeComponent,
    RegistryLoadErrorComponent,
    RouterLink,
  ],
  templateUrl: './customer-page.component.html',
  styleUrls: ['./record-list.css', './customer-page.component.css'],
})
export class CustomerPageComponent {
  protected readonly store = inject(CustomerRecordStore);
  protected readonly statusLabel = statusLabel;
  protected readonly statusTone = statusTone;
  protected readonly actionLabel = historyActionLabel;

  constructor() {
    inject(ActivatedRoute)
      .paramMap.pipe(takeUntilDestroyed())
      .subscribe((params) => this.store.applyRoute(params.get('id'), params.get('section')));
  }

  protected auditLine(row: Row): string {
    const entity = historyEntityLabel(row['entity'] ?? row['entity_type']);
    const at = formatDateTime(row['created_at'], '');
    return `${this.store.auditAuthor(row)} · ${entity} · ${at}`;
  }
}
