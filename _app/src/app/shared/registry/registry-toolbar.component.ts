import { ChangeDetectionStrategy, Component, input, output, viewChild } from '@angular/core';
import { RegistrySearchComponent } from './registry-search.component';

/**
 * The bar over a registry table: the search box, then the caller's menus and buttons. An element
 * marked `registryGlyph` goes in front of the search text.
 */
@Component({
  selector: 'app-registry-toolbar',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [RegistrySearchComponent],
  host: { class: 'customers-toolbar' },
  template: `
    <app-registry-search
      [label]="searchLabel()"
      [placeholder]="placeholder()"
      [name]="searchName()"
      [value]="search()"
      (searched)="searched.emit($event)"
    >
      <ng-content select="[registryGlyph]" />
    </app-registry-search>
    <div class="toolbar-actions">
      <ng-content />
    </div>
  `,
})
export class RegistryToolbarComponent {
  readonly searchLabel = input.required<string>();
  readonly placeholder = input('');
  readonly searchName = input<string | null>(null);
  readonly search = input('');
  readonly searched = output<string>();

  private readonly box = viewChild.required(RegistrySearchComponent);

  focusSearch(): void {
    this.box().focus();
  }
}
