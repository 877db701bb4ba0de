import { TestBed } from '@angular/core/testing';

import { ICON_PATHS } from '../../shared/components/icon/icon-paths';
import { NavigationIconComponent } from './navigation-icon.component';

describe('app-navigation-icon', () => {
  it.each([
    ['a kit name', 'dashboard', ICON_PATHS['dashboard']],
    ['a menu name drawn with a kit glyph', 'clients', ICON_PATHS['users']],
    ['a kit name the menu does not offer', 'mail', null],
    ['no name', undefined, null],
  ])('%s draws its glyph at 18 px, or nothing', (_case, name, paths) => {
    const fixture = TestBed.createComponent(NavigationIconComponent);
    fixture.componentRef.setInput('name', name);
    fixture.detectChanges();
    const svg = (fixture.nativeElement as HTMLElement).querySelector('svg');
    if (paths === null) return expect(svg).toBeNull();
    expect([svg?.getAttribute('width'), svg?.getAttribute('viewBox')]).toEqual(['18', '0 0 24 24']);
    expect(Array.from(svg!.querySelectorAll('path'), (p) => p.getAttribute('d'))).toEqual(paths);
  });
});
