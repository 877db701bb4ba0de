import { ChangeDetectionStrategy, Component, input } from '@angular/core';

@Component({
  selector: 'app-workspace-picker',
  changeDetection: ChangeDetectionStrategy.OnPush,
  template: ``,
})
export class WorkspacePickerComponent {
  readonly collapsed = input(false);
}
