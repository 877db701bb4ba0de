import { ChangeDetectionStrategy, Component, ViewEncapsulation, input } from '@angular/core';
import { ColumnPreference } from './column-preference';
import { RegistryMenus } from './registry-menus';

export interface RegistryColumnOption {
  key: string;
  label: string;
}

/** The toolbar's "Colunas" button and panel: a box per column, the count and "Restaurar". */
@Component({
  selector: 'app-registry-columns-menu',
  changeDetection: ChangeDetectionStrategy.OnPush,
  encapsulation: ViewEncapsulation.None,
  host: { class: 'dropdown', 'data-registry-menu': 'columns' },
  styleUrl: './registry-menus.css',
  template: `
    <button
      type="button"
      class="outline-action"
      [class.active]="menus().isOpen('columns')"
      [attr.aria-expanded]="menus().isOpen('columns')"
      (click)="menus().toggle('columns')"
    >
      <ng-content />{{ label() }}
    </button>
    @if (menus().isOpen('columns')) {
      <div class="dropdown-panel" role="group" [attr.aria-label]="label()">
        <div class="registry-menu__head">
          <strong class="registry-menu__title"
            >{{ heading() }} ({{ columns().visible().length }}/{{ max() }})</strong
          >
          <button type="button" class="filters-clear" (click)="columns().restore()">
            {{ restoreLabel() }}
          </button>
        </div>
        @for (column of options(); track column.key) {
          <label [class.locked]="!columns().canToggle(column.key)">
            <input
              type="checkbox"
              class="checkbox"
              [checked]="columns().isVisible(column.key)"
              [disabled]="!columns().canToggle(column.key)"
              (change)="columns().toggle(column.key)"
            />
            {{ column.label }}
          </label>
        }
      </div>
    }
  `,
})
export class RegistryColumnsMenuComponent {
  readonly menus = input.required<RegistryMenus>();
  readonly columns = input.required<ColumnPreference>();
  readonly options = input.required<readonly RegistryColumnOption[]>();
  /** Most columns shown at once, for the "(visible/max)" count. */
  readonly max = input.required<number>();
  readonly label = input('Colunas');
  readonly heading = input('COLUNAS');
  readonly restoreLabel = input('Restaurar');
}
