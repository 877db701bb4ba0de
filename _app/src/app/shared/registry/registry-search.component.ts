import {
  ChangeDetectionStrategy,
  Component,
  ElementRef,
  input,
  output,
  viewChild,
} from '@angular/core';

/** A list's search box: every keystroke reports the text. The caller's content is its glyph. */
@Component({
  selector: 'app-registry-search',
  changeDetection: ChangeDetectionStrategy.OnPush,
  host: { class: 'toolbar-search' },
  template: `
    <label class="registry-search">
      <ng-content />
      <span class="sr-only">{{ label() }}</span>
      <input
        #box
        type="search"
        [attr.name]="name()"
        [placeholder]="placeholder()"
        [value]="value()"
        (input)="searched.emit(box.value)"
      />
    </label>
  `,
  styles: `
    .registry-search {
      display: flex;
      flex: 1;
      align-items: center;
      gap: 8px;
      min-width: 0;
    }
  `,
})
export class RegistrySearchComponent {
  /** The box's accessible name. */
  readonly label = input.required<string>();
  readonly placeholder = input('');
  readonly value = input('');
  readonly name = input<string | null>(null);
  readonly searched = output<string>();

  private readonly box = viewChild.required<ElementRef<HTMLInputElement>>('box');

  focus(): void {
    this.box().nativeElement.focus();
  }
}
