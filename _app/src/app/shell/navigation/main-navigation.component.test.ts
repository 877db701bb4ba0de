import { provideHttpClient } from '@angular/common/http';
import { HttpTestingController, provideHttpClientTesting } from '@angular/common/http/testing';
import { Component } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { Router, provideRouter } from '@angular/router';
import { beforeEach, describe, expect, it, vi } from 'vitest';

import { I18nService } from '../../core/i18n/i18n.service';
import { AuthStore } from '../../core/session/auth-store';
import { signInForTest } from '../../core/session/session-testing';
import { MainNavigationComponent } from './main-navigation.component';

@Component({ selector: 'app-page', template: 'page' })
class Page {}

@Component({ selector: 'app-not-found', template: 'not found' })
class NotFound {}

describe('MainNavigationComponent', () => {
  let http: HttpTestingController;

  beforeEach(() => {
    TestBed.resetTestingModule();
    TestBed.configureTestingModule({
      providers: [
        provideRouter([
          { path: 'u/0/org/0/customers', component: Page },
          { path: '**', component: NotFound },
        ]),
        provideHttpClient(),
        provideHttpClientTesting(),
      ],
    });
    http = TestBed.inject(HttpTestingController);
    TestBed.inject(I18nService).setLocale('pt-BR');
    const store = TestBed.inject(AuthStore);
    signInForTest(store, [{ id: '10', name: 'Org', isOwner: false }]);
  });

  async function render() {
    const fixture = TestBed.createComponent(MainNavigationComponent);
    fixture.detectChanges();
    await fixture.whenStable();
    return fixture;
  }

  // The first count is taken on a later turn of the event loop.
  async function answerCounters(totals: Record<string, number | 'fail'>) {
    for (const [path, total] of Object.entries(totals)) {
      const req = await vi.waitFor(() => http.expectOne((r) => r.url === `/api/v1/${path}`));
      expect(req.request.params.get('page')).toBe('1');
      expect(req.request.params.get('limit')).toBe('1');
      expect(req.request.params.get('status')).toBe('active');
      if (total === 'fail') req.flush(null, { status: 500, statusText: 'Error' });
      else req.flush({ data: [], pagination: { total, total_pages: 1 } });
    }
  }

  it('shows the stored menu, completed, with counters (a failed one shows no pill)', async () => {
    TestBed.inject(AuthStore).setPermissionsAndModules(['customers.read', 'products.read'], []);
    const fixture = await render();
    const settings = http.expectOne((r) => r.url === '/api/v1/settings/platform');
    expect(settings.request.params.toString()).toBe('module=system&limit=10');
    settings.flush({
      data: [
        {
          key: 'navigation_menu',
          value: {
            groups: [
              {
                label: 'CADASTRO',
                items: [
                  { id: 'crm', label: 'CRM', route: '{base}/coming-soon', icon: 'relationship' },
                ],
              },
            ],
          },
        },
      ],
    });
    await answerCounters({ customers: 4, products: 'fail', services: 3 });
    fixture.detectChanges();
    await fixture.whenStable();

    const el: HTMLElement = fixture.nativeElement;
    const entries = [...el.querySelectorAll('a.item')].map((a) => [
      a.getAttribute('aria-label'),
      a.getAttribute('href'),
      a.querySelector('.count')?.textContent ?? null,
    ]);
    // Without suppliers.read the suppliers entry of the completed registry is left out.
    expect(entries.filter(([label]) => label !== 'Estoque')).toEqual([
      ['CRM', '/u/0/org/0/coming-soon/crm', null],
      ['Clientes', '/u/0/org/0/customers', '4'],
      ['Produtos', '/u/0/org/0/products', null],
      ['Serviços', '/u/0/org/0/services', '3'],
    ]);
  });

  it.each<[string, string[], string[]]>([
    ['a stock viewer', ['inventory.read', 'products.read'], ['products', 'services']],
    ['a customer reader', ['customers.read'], ['customers']],
  ])('counts for %s only the lists it may read', async (_, permissions, asked) => {
    TestBed.inject(AuthStore).setPermissionsAndModules(permissions, []);
    await render();
    http.expectOne((r) => r.url === '/api/v1/settings/platform').flush({ data: [] });
    await answerCounters(Object.fromEntries(asked.map((path) => [path, 1])));
    for (const path of ['customers', 'suppliers', 'products', 'services'].filter(
      (p) => !asked.includes(p),
    ))
      http.expectNone((r) => r.url === `/api/v1/${path}`);
  });

  it('a failed settings request keeps the built-in menu; sales is shown disabled for ROOT only', async () => {
    const fixture = await render();
    http
      .expectOne((r) => r.url === '/api/v1/settings/platform')
      .flush(null, { status: 403, statusText: 'Forbidden' });
    fixture.detectChanges();
    await fixture.whenStable();

    const el: HTMLElement = fixture.nativeElement;
    expect([...el.querySelectorAll('.group-label')].map((h) => h.textContent)).toEqual([
      'SEU NEGÓCIO',
      'CADASTRO',
      'ADMINISTRAÇÃO',
    ]);
    const sales = el.querySelector('.item.disabled')!;
    expect(sales.tagName).toBe('SPAN');
    expect(sales.getAttribute('aria-label')).toBe(
      'Vendas: disponível apenas para ROOT durante o desenvolvimento',
    );
    expect(sales.getAttribute('title')).toBe(
      'Vendas — disponível apenas para ROOT durante o desenvolvimento',
    );
    expect(sales.querySelector('.status.beta')?.textContent).toBe('DEV');
  });

  it('a stored route is followed through the router and an unknown one shows the not-found page', async () => {
    const fixture = await render();
    http
      .expectOne((r) => r.url === '/api/v1/settings/platform')
      .flush({
        data: [
          {
            key: 'navigation_menu',
            value: {
              groups: [
                {
                  label: 'X',
                  items: [
                    { id: 'away', label: 'Fora', route: '//elsewhere.example/x', icon: 'flag' },
                  ],
                },
              ],
            },
          },
        ],
      });
    fixture.detectChanges();
    await fixture.whenStable();

    const link = [...fixture.nativeElement.querySelectorAll('a.item')].find((a) =>
      a.textContent.includes('Fora'),
    ) as HTMLAnchorElement;
    expect(link.getAttribute('href')).toBe('/elsewhere.example/x');
    link.click();
    await fixture.whenStable();
    expect(TestBed.inject(Router).url).toBe('/elsewhere.example/x');
  });
});
