import { ChangeDetectionStrategy, Component } from '@angular/core';

/** A row's last cell: its action buttons side by side, as narrow as they are. */
@Component({
  // On the row's own cell, so the row keeps its columns.
  // eslint-disable-next-line @angular-eslint/component-selector
  selector: 'td[appRegistryRowActions]',
  changeDetection: ChangeDetectionStrategy.OnPush,
  host: { class: 'row-actions-cell' },
  template: `<div class="row-actions"><ng-content /></div>`,
})
export class RegistryRowActionsComponent {}
