import { ChangeDetectionStrategy, Component } from '@angular/core';
import { GlyphComponent } from './glyph.component';
import { ICON_PATHS } from './icon-paths';

// Fixed glyphs of the sign-in forms: one drawing each, with a finer stroke.

const GLYPH = `<svg stroke-width="1.6" [attr.width]="size" [attr.height]="size" [appGlyph]="paths"></svg>`;
const GLYPH_STYLE = `:host { display: inline-flex; line-height: 0; }`;
const HOST = { 'aria-hidden': 'true' };

@Component({
  selector: 'app-mail-icon',
  imports: [GlyphComponent],
  template: GLYPH,
  styles: GLYPH_STYLE,
  host: HOST,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class MailIconComponent {
  protected readonly paths = ICON_PATHS['mail'];
  protected readonly size = 24;
}

@Component({
  selector: 'app-lock-icon',
  imports: [GlyphComponent],
  template: GLYPH,
  styles: GLYPH_STYLE,
  host: HOST,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class LockIconComponent {
  protected readonly paths = ICON_PATHS['lock'];
  protected readonly size = 24;
}

@Component({
  selector: 'app-user-icon',
  imports: [GlyphComponent],
  template: GLYPH,
  styles: GLYPH_STYLE,
  host: HOST,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class UserIconComponent {
  protected readonly paths = ICON_PATHS['user'];
  protected readonly size = 24;
}

@Component({
  selector: 'app-phone-icon',
  imports: [GlyphComponent],
  template: GLYPH,
  styles: GLYPH_STYLE,
  host: HOST,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class PhoneIconComponent {
  protected readonly paths = ICON_PATHS['phone'];
  protected readonly size = 24;
}

@Component({
  selector: 'app-arrow-icon',
  imports: [GlyphComponent],
  template: GLYPH,
  styles: GLYPH_STYLE,
  host: HOST,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class ArrowIconComponent {
  protected readonly paths = ICON_PATHS['arrow-right'];
  protected readonly size = 14;
}
