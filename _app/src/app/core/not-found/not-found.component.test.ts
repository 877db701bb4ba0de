import { TestBed } from '@angular/core/testing';
import { provideRouter } from '@angular/router';
import { RouterTestingHarness } from '@angular/router/testing';

import { NotFoundComponent, notFoundHomeUrl } from './not-found.component';

describe('notFoundHomeUrl', () => {
  it.each([
    ['authenticated', 2, 1, '/u/2/org/1/dashboard'],
    ['authenticated', 0, null, '/auth/login'],
    ['anonymous', 0, 0, '/auth/login'],
    ['unknown', 0, null, '/auth/login'],
  ] as const)('%s, user %i, organization %j -> %s', (status, user, org, url) => {
    expect(notFoundHomeUrl(status, user, org)).toBe(url);
  });
});

describe('the not-found page', () => {
  it('shows the address of each unknown path, also when one follows another', async () => {
    TestBed.configureTestingModule({
      providers: [provideRouter([{ path: '**', component: NotFoundComponent }])],
    });
    const harness = await RouterTestingHarness.create('/nada/aqui');
    const path = () => harness.routeNativeElement?.querySelector('.not-found-path')?.textContent;
    expect(path()).toBe('/nada/aqui');
    await harness.navigateByUrl('/outra?x=1');
    expect(path()).toBe('/outra?x=1');
  });
});
