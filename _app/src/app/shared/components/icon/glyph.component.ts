import { ChangeDetectionStrategy, Component, input } from '@angular/core';

/**
 * The frame every line glyph is drawn in: a 24 by 24 grid, stroked in the current text colour
 * with round caps and joins. The page's `<svg>` gives the size (and may set its own stroke width).
 */
@Component({
  // On the page's own `<svg>`, so the drawing needs no wrapper element around it.
  // eslint-disable-next-line @angular-eslint/component-selector
  selector: 'svg[appGlyph]',
  changeDetection: ChangeDetectionStrategy.OnPush,
  host: {
    viewBox: '0 0 24 24',
    fill: 'none',
    stroke: 'currentColor',
    'stroke-width': '1.8',
    'stroke-linecap': 'round',
    'stroke-linejoin': 'round',
    focusable: 'false',
  },
  template: `@for (d of appGlyph(); track $index) {
    <svg:path [attr.d]="d" />
  }`,
})
export class GlyphComponent {
  /** The path data of the drawing. */
  readonly appGlyph = input.required<readonly string[]>();
}
