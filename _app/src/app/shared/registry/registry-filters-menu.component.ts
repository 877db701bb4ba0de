import {
  ChangeDetectionStrategy,
  Component,
  ViewEncapsulation,
  input,
  output,
} from '@angular/core';
import { RegistryMenus } from './registry-menus';

/**
 * The toolbar's "Filtros" button with its count; the caller's filters fill the panel, above
 * "Limpar filtros" (off while no filter is set).
 */
@Component({
  selector: 'app-registry-filters-menu',
  changeDetection: ChangeDetectionStrategy.OnPush,
  encapsulation: ViewEncapsulation.None,
  host: { class: 'filters', 'data-registry-menu': 'filters' },
  styleUrl: './registry-menus.css',
  template: `
    <button
      type="button"
      class="outline-action"
      [class.active]="menus().isOpen('filters')"
      [attr.aria-expanded]="menus().isOpen('filters')"
      (click)="menus().toggle('filters')"
    >
      {{ label() }}
      @if (count() > 0) {
        <span class="filters-badge">{{ count() }}</span>
      }
    </button>
    @if (menus().isOpen('filters')) {
      <div class="filters-panel" role="group" [attr.aria-label]="panelLabel()">
        <ng-content />
        <button
          type="button"
          class="filters-clear"
          [disabled]="count() === 0"
          (click)="cleared.emit()"
        >
          {{ clearLabel() }}
        </button>
      </div>
    }
  `,
})
export class RegistryFiltersMenuComponent {
  readonly menus = input.required<RegistryMenus>();
  /** Active filters, shown as a badge when there are any. */
  readonly count = input(0);
  readonly label = input('Filtros ⌄');
  readonly panelLabel = input('Filtros');
  readonly clearLabel = input('Limpar filtros');
  readonly cleared = output<void>();
}
