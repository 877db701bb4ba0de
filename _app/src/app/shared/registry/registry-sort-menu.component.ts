import {
  ChangeDetectionStrategy,
  Component,
  ViewEncapsulation,
  input,
  output,
} from '@angular/core';
import { RegistryMenus, SortChoice } from './registry-menus';

/** The toolbar's "Ordenar" button and its list of orders; the caller applies the choice. */
@Component({
  selector: 'app-registry-sort-menu',
  changeDetection: ChangeDetectionStrategy.OnPush,
  encapsulation: ViewEncapsulation.None,
  host: { class: 'dropdown', 'data-registry-menu': 'sort' },
  styleUrl: './registry-menus.css',
  template: `
    <button
      type="button"
      class="outline-action"
      [class.active]="menus().isOpen('sort')"
      [attr.aria-expanded]="menus().isOpen('sort')"
      (click)="menus().toggle('sort')"
    >
      <ng-content />{{ label() }}
    </button>
    @if (menus().isOpen('sort')) {
      <div class="dropdown-panel" role="menu" [attr.aria-label]="label()">
        @if (heading()) {
          <strong class="registry-menu__title">{{ heading() }}</strong>
        }
        @for (choice of choices(); track choice.key) {
          <button
            type="button"
            role="menuitemradio"
            class="registry-menu__choice"
            [attr.aria-checked]="choice.key === current()"
            (click)="chosen.emit(choice.key)"
          >
            {{ choice.label }}
          </button>
        }
      </div>
    }
  `,
})
export class RegistrySortMenuComponent {
  readonly menus = input.required<RegistryMenus>();
  readonly choices = input.required<readonly SortChoice[]>();
  readonly current = input.required<string>();
  readonly label = input('Ordenar');
  /** Above the list; empty for none. */
  readonly heading = input('ORDENAR POR');
  readonly chosen = output<string>();
}
