import { ChangeDetectionStrategy, Component, computed, input } from '@angular/core';

import { GlyphComponent } from '../../shared/components/icon/glyph.component';
import { navigationIconPaths } from './navigation-icons';

/** A menu icon, inline; an unknown name draws nothing. */
@Component({
  selector: 'app-navigation-icon',
  changeDetection: ChangeDetectionStrategy.OnPush,
  host: { 'aria-hidden': 'true' },
  imports: [GlyphComponent],
  template: `@if (paths().length) {
    <svg width="18" height="18" [appGlyph]="paths()"></svg>
  }`,
  styles: `
    :host {
      display: inline-flex;
      width: 18px;
      height: 18px;
      flex: none;
    }
  `,
})
export class NavigationIconComponent {
  readonly name = input<string | undefined>();
  protected readonly paths = computed(() => navigationIconPaths(this.name()));
}
