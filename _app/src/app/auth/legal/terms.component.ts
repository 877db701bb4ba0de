import { ChangeDetectionStrategy, Component } from '@angular/core';

import { LegalPageComponent } from './legal-page.component';

@Component({
  selector: 'app-terms',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [LegalPageComponent],
  template: `<app-legal-page kind="terms" />`,
})
export class TermsComponent {}
