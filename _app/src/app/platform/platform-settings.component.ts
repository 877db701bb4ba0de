import { ChangeDetectionStrategy, Component } from '@angular/core';

@Component({
  selector: 'app-platform-settings',
  changeDetection: ChangeDetectionStrategy.OnPush,
  template: `<section class="page-placeholder"><h1>Administração da plataforma</h1></section>`,
})
export class PlatformSettingsComponent {}
