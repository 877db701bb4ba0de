import { ChangeDetectionStrategy, Component } from '@angular/core';

import { LegalPageComponent } from './legal-page.component';

@Component({
  selector: 'app-privacy',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [LegalPageComponent],
  template: `<app-legal-page kind="privacy" />`,
})
export class PrivacyComponent {}
