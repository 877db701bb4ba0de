import { provideHttpClient } from '@angular/common/http';
import { HttpTestingController, provideHttpClientTesting } from '@angular/common/http/testing';
import { TestBed } from '@angular/core/testing';
import { CatalogDetailComponent } from './catalog-detail.component';
import { customValueRows } from './catalog-detail';

describe('catalog summary drawer', () => {
  it('ignores late answers for the item shown before', async () => {
    TestBed.configureTestingModule({
      providers: [provideHttpClient(), provideHttpClientTesting()],
    });
    const http = TestBed.inject(HttpTestingController);
    const fixture = TestBed.createComponent(CatalogDetailComponent);
    fixture.componentRef.setInput('item', { id: 1, name: 'A' });
    fixture.detectChanges();
    const forA = http.match(() => true);
    expect(forA).toHaveLength(5);
    fixture.componentRef.setInput('item', { id: 2, name: 'B' });
    fixture.detectChanges();
    const forB = http.match(() => true);
    expect(forB.map((r) => r.request.url)).toContain('/api/v1/products/2/audit');

    // Showing B cancels what A still waited for: none of its answers can land.
    expect(forA.map((r) => r.cancelled)).toEqual([true, true, true, true, true]);
    const view = fixture.componentInstance as unknown as {
      loading(): boolean;
      audit(): unknown[];
    };
    expect(view.loading()).toBe(true);
    expect(view.audit()).toEqual([]);
    for (const r of forB) r.flush({ data: [] });
    expect(view.loading()).toBe(false);
    expect(view.audit()).toEqual([]);
  });

  it('lists known, non-empty custom values as text', () => {
    const rows = customValueRows(
      [
        { id: 1, code: 'a', name: 'Ativo', field_type: 'BOOLEAN' },
        { id: 2, code: 'b', name: 'Cores', field_type: 'MULTISELECT' },
        { id: 3, code: 'c', name: 'Nota', field_type: 'TEXT' },
      ],
      [
        { custom_field_id: 1, value: false },
        { custom_field_id: 2, value: ['azul', 'verde'] },
        { custom_field_id: 3, value: '  ' },
        { custom_field_id: 8, value: 'sem definição' },
      ],
      'Sim',
      'Não',
    );
    expect(rows).toEqual([
      { name: 'Ativo', text: 'Não' },
      { name: 'Cores', text: 'azul, verde' },
    ]);
  });
});
