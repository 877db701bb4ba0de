import { ChangeDetectionStrategy, Component, computed, input } from '@angular/core';
import { RegistrySelection } from './registry-selection';

/** The header cell's box: ticks the whole page, or clears it when all is ticked. */
@Component({
  // On the table's own cell, so the header keeps its columns.
  // eslint-disable-next-line @angular-eslint/component-selector
  selector: 'th[appRegistrySelectAll]',
  changeDetection: ChangeDetectionStrategy.OnPush,
  host: { class: 'col-select', scope: 'col' },
  template: `
    <input
      type="checkbox"
      class="checkbox"
      [attr.aria-label]="label()"
      [attr.title]="title()"
      [checked]="selection().state() === 'all'"
      [indeterminate]="selection().state() === 'some'"
      [disabled]="selection().rowIds().length === 0"
      (change)="selection().togglePage()"
    />
  `,
})
export class RegistrySelectAllComponent {
  readonly selection = input.required<RegistrySelection<number>>();
  readonly label = input.required<string>();
  /** The hint while the whole page is ticked; none by default. */
  readonly clearTitle = input<string | null>(null);
  protected readonly title = computed(() => {
    const clear = this.clearTitle();
    if (clear === null) return null;
    return this.selection().state() === 'all' ? clear : this.label();
  });
}

/** A row's box in the selection. */
@Component({
  // On the table's own cell, so the row keeps its columns.
  // eslint-disable-next-line @angular-eslint/component-selector
  selector: 'td[appRegistrySelectRow]',
  changeDetection: ChangeDetectionStrategy.OnPush,
  host: { class: 'col-select' },
  template: `
    <input
      type="checkbox"
      class="checkbox"
      [attr.aria-label]="label()"
      [checked]="selection().has(rowId())"
      (change)="selection().toggle(rowId())"
    />
  `,
})
export class RegistrySelectRowComponent {
  readonly selection = input.required<RegistrySelection<number>>();
  readonly rowId = input.required<number>();
  readonly label = input.required<string>();
}
