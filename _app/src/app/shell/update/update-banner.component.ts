import { ChangeDetectionStrategy, Component } from '@angular/core';

@Component({
  selector: 'app-update-banner',
  changeDetection: ChangeDetectionStrategy.OnPush,
  template: ``,
})
export class UpdateBannerComponent {}
