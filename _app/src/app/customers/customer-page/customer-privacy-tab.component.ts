import { ChangeDetectionStrategy, Component, inject } from '@angular/core';
import { classificationLabel, consentStatusLabel, purposeLabel } from '../customer-words';
import { CustomerRecordStore } from './customer-record.store';

/** The record's privacy tab: the holder's consents, how the data is handled, export and closing. */
@Component({
  selector: 'app-customer-privacy-tab',
  changeDetection: ChangeDetectionStrategy.OnPush,
  templateUrl: './customer-privacy-tab.component.html',
  styleUrls: ['./record-list.css', './record-tab.css', './customer-privacy-tab.component.css'],
})
export class CustomerPrivacyTabComponent {
  protected readonly store = inject(CustomerRecordStore);
  protected readonly classificationLabel = classificationLabel;
  protected readonly consentLabel = consentStatusLabel;
  protected readonly purposeLabel = purposeLabel;
  protected readonly dash = (value: unknown) =>
    value === null || value === undefined || value === '' ? '—' : String(value);
}
