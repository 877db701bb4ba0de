import { provideHttpClient } from '@angular/common/http';
import { provideHttpClientTesting } from '@angular/common/http/testing';
import { TestBed } from '@angular/core/testing';
import { provideRouter } from '@angular/router';

import { App } from './app';

describe('the skip link', () => {
  function render(withMain: boolean) {
    TestBed.configureTestingModule({
      providers: [provideRouter([]), provideHttpClient(), provideHttpClientTesting()],
    });
    const fixture = TestBed.createComponent(App);
    fixture.detectChanges();
    const main = document.createElement('main');
    main.id = 'conteudo-principal';
    main.scrollIntoView = vi.fn();
    if (withMain) document.body.appendChild(main);
    const link = (fixture.nativeElement as HTMLElement).querySelector<HTMLAnchorElement>(
      '.skip-link',
    )!;
    const click = new MouseEvent('click', { bubbles: true, cancelable: true });
    link.dispatchEvent(click);
    main.remove();
    return { click, main };
  }

  it.each([
    ['a page with the main region', true],
    ['a page without it (sign-in, legal, not found)', false],
  ])('never follows its address on %s', (_name, withMain) => {
    const { click, main } = render(withMain);
    expect(click.defaultPrevented).toBe(true);
    expect(main.scrollIntoView).toHaveBeenCalledTimes(withMain ? 1 : 0);
  });
});
