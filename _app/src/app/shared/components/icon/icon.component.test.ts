import { TestBed } from '@angular/core/testing';
import { IconComponent } from './icon.component';
import { FALLBACK_ICON, ICON_PATHS, iconPaths } from './icon-paths';

// The names the screens draw.
const NAMES =
  `dashboard settings check close trash info alert zap ban layers search plus eye copy camera edit upload
download move refresh grid list columns gallery arrow-right arrow-left mail organizations users roles security
preferences storage phone folder file image video archive package briefcase feedback modules templates audit
calendar lock more user cloud laptop moon sun log-out percent tag chevron-down chevron-up chevron-right minus card
credit-card pix cash banknote receipt barcode trending-up sparkles shield-check check-circle send rotate-cw`.split(
    /\s+/,
  );

describe('icon glyphs', () => {
  it('draws every name the screens use, not the fallback, each path starting with a move', () => {
    for (const name of NAMES) {
      const paths = iconPaths(name);
      expect(paths === FALLBACK_ICON, name).toBe(name === 'shield-check');
      for (const d of paths) expect(d, name).toMatch(/^[Mm]\s*-?\d/);
    }
  });

  it('draws a distinct glyph per name except the two declared pairs and the shield', () => {
    const same = new Map<string, string[]>();
    for (const name of NAMES) {
      const key = iconPaths(name).join('|');
      same.set(key, [...(same.get(key) ?? []), name]);
    }
    const shared = [...same.values()]
      .filter((group) => group.length > 1)
      .map((g) => g.sort().join('='));
    expect(shared.sort()).toEqual(['banknote=cash', 'card=credit-card']);
  });

  it.each([['unknown'], [''], [null], ['toString'], ['__proto__']])(
    'falls back to the shield for %s',
    (name) => {
      expect(iconPaths(name)).toBe(FALLBACK_ICON);
    },
  );
});

describe('app-icon', () => {
  function render(name?: string): HTMLElement {
    const fixture = TestBed.createComponent(IconComponent);
    if (name !== undefined) fixture.componentRef.setInput('name', name);
    fixture.detectChanges();
    return fixture.nativeElement as HTMLElement;
  }
  const drawn = (host: HTMLElement) =>
    Array.from(host.querySelectorAll('path')).map((p) => p.getAttribute('d'));

  it('draws the named glyph hidden from assistive technology, settings by default', () => {
    const host = render();
    expect(host.getAttribute('aria-hidden')).toBe('true');
    expect(drawn(host)).toEqual(ICON_PATHS['settings']);
    expect(host.querySelector('svg')?.getAttribute('stroke-width')).toBe('1.8');
  });

  it('draws the shield for an unknown name and the same glyph for card and credit-card', () => {
    expect(drawn(render('nope'))).toEqual(FALLBACK_ICON);
    expect(drawn(render('card'))).toEqual(drawn(render('credit-card')));
  });
});
