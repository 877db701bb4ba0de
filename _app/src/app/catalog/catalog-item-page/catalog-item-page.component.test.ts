import { TestBed } from '@angular/core/testing';
import { Location as Location_ } from '@angular/common';
import { RouterTestingHarness } from '@angular/router/testing';
import { I18nService } from '../../core/i18n/i18n.service';
import { signInToCatalog } from '../catalog-testing';
import { CatalogItemPageComponent } from './catalog-item-page.component';

async function open(record: object, permissions: string[], answerSideLists = true) {
  const http = signInToCatalog(permissions, [
    {
      path: 'u/:u/org/:o/products/:id/:section',
      component: CatalogItemPageComponent,
      data: { catalogKind: 'product' },
    },
  ]);
  TestBed.inject(I18nService).setLocale('pt-BR');
  const harness = await RouterTestingHarness.create();
  const component = await harness.navigateByUrl(
    '/u/0/org/0/products/5/general',
    CatalogItemPageComponent,
  );
  http.expectOne('/api/v1/catalog/categories').flush({ data: [] });
  http.expectOne('/api/v1/catalog/units').flush({ data: [] });
  http.expectOne('/api/v1/catalog/custom-fields').flush({ data: [] });
  http
    .expectOne((r) => r.url === '/api/v1/settings/organization' || r.url.includes('settings'))
    .flush({ data: [] });
  http
    .expectOne('/api/v1/products/5')
    .flush({ data: { id: 5, name: 'Farinha', stock_quantity: 3, ...record } });
  if (answerSideLists) for (const r of http.match(() => true)) r.flush({ data: [] });
  await harness.fixture.whenStable();
  return { http, harness, component, el: harness.routeNativeElement as HTMLElement };
}

describe('catalog item page', () => {
  it('changes tab without reading or refilling, and keeps the edits', async () => {
    const { http, harness, component, el } = await open({}, ['products.read', 'products.update']);
    component.patch({ name: 'Farinha fina' });
    const commercial = [...el.querySelectorAll<HTMLButtonElement>('[role=tab]')].find(
      (b) => b.textContent?.trim() === 'Comercial',
    )!;
    commercial.click();
    await harness.fixture.whenStable();
    expect(TestBed.inject(Location_).path()).toBe('/u/0/org/0/products/5/commercial');
    http.match((r) => r.url.includes('settings')).forEach((r) => r.flush({ data: [] }));
    http.expectNone('/api/v1/products/5');
    expect(component.form().name).toBe('Farinha fina');
    expect(component.tab()).toBe('commercial');
  });

  it('shows none of the side lists of a record it no longer shows', async () => {
    const { http, harness, component } = await open({}, ['products.read'], false);
    const forFive = http.match((r) => r.url.startsWith('/api/v1/products/5/'));
    expect(forFive.length).toBeGreaterThan(0);
    await harness.navigateByUrl('/u/0/org/0/products/6/general');
    http.match((r) => r.url.includes('settings')).forEach((r) => r.flush({ data: [] }));
    http.expectOne('/api/v1/products/6').flush({ data: { id: 6, name: 'Açúcar' } });
    for (const r of http.match((r) => !r.url.startsWith('/api/v1/products/5/'))) {
      r.flush({ data: [] });
    }
    // The first record's answers arrive last.
    const late = [{ id: 1, type: 'in', quantity: 9, supplier_id: 1, action: 'de 5' }];
    for (const r of forFive) if (!r.cancelled) r.flush({ data: late });
    await harness.fixture.whenStable();
    expect(component.record()?.id).toBe(6);
    expect([component.movements(), component.itemSuppliers(), component.auditEvents()]).toEqual([
      [],
      [],
      [],
    ]);
  });

  it('shows an archived record read-only', async () => {
    const { el } = await open({ is_archived: true }, [
      'products.read',
      'products.update',
      'products.stock.manage',
    ]);
    const inputs = [
      ...el.querySelectorAll<HTMLInputElement>('form input, form select, form textarea'),
    ];
    expect(inputs.length).toBeGreaterThan(0);
    expect(inputs.every((i) => i.disabled)).toBe(true);
    expect(el.querySelector('.page-form-footer')).toBeNull();
    expect(el.textContent).toContain('Restaurar');
  });
});
