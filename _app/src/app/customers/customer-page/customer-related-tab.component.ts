import { ChangeDetectionStrategy, Component, inject } from '@angular/core';
import { ResourceConfirmDialogComponent } from '../../shared/components/resource-confirm-dialog/resource-confirm-dialog.component';
import { RelatedRecordDialogComponent } from '../../shared/registry/related-record-dialog.component';
import { relatedRowTexts } from './customer-page.logic';
import { CustomerRecordStore } from './customer-record.store';

/** A tab of the record's related records (categories, identifiers, addresses…) and its dialogs. */
@Component({
  selector: 'app-customer-related-tab',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [RelatedRecordDialogComponent, ResourceConfirmDialogComponent],
  templateUrl: './customer-related-tab.component.html',
  styleUrls: ['./record-list.css', './record-tab.css'],
})
export class CustomerRelatedTabComponent {
  protected readonly store = inject(CustomerRecordStore);
  protected readonly rowTexts = relatedRowTexts;
}
