import { ChangeDetectionStrategy, Component, input, output } from '@angular/core';

@Component({
  selector: 'app-create-organization-modal',
  changeDetection: ChangeDetectionStrategy.OnPush,
  template: ``,
})
export class CreateOrganizationModalComponent {
  readonly isOpen = input(false);
  readonly closed = output<void>();
}
