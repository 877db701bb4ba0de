import { ChangeDetectionStrategy, Component, computed, input } from '@angular/core';
import { GlyphComponent } from './glyph.component';
import { iconPaths } from './icon-paths';

/** A named line glyph at 1em in the current text colour. */
@Component({
  selector: 'app-icon',
  changeDetection: ChangeDetectionStrategy.OnPush,
  host: { 'aria-hidden': 'true', class: 'app-icon' },
  imports: [GlyphComponent],
  template: `<svg width="1em" height="1em" [appGlyph]="paths()"></svg>`,
  styles: `
    :host {
      display: inline-flex;
      line-height: 0;
    }
    svg {
      display: block;
    }
  `,
})
export class IconComponent {
  readonly name = input<string>('settings');
  protected readonly paths = computed(() => iconPaths(this.name()));
}
