import { ChangeDetectionStrategy, Component } from '@angular/core';

@Component({
  selector: 'app-storage',
  changeDetection: ChangeDetectionStrategy.OnPush,
  template: `<section class="page-placeholder"><h1>Armazenamento</h1></section>`,
})
export class StorageComponent {}
