import { TestBed } from '@angular/core/testing';
import { HttpTestingController } from '@angular/common/http/testing';
import { signInToCatalog } from '../catalog-testing';
import { StockComponent } from './stock.component';

function setup(permissions: string[]) {
  const http = signInToCatalog(permissions);
  const fixture = TestBed.createComponent(StockComponent);
  return { fixture, http, el: fixture.nativeElement as HTMLElement };
}

const buttons = (el: HTMLElement) =>
  [...el.querySelectorAll('button')].map((b) => b.textContent?.trim() ?? '');

describe('stock page', () => {
  afterEach(() => TestBed.inject(HttpTestingController).verify());

  it('follows every page of active products by name and shows one row per product', async () => {
    const { fixture, http, el } = setup(['products.read']);
    fixture.detectChanges();
    const first = http.expectOne((r) => r.url === '/api/v1/products');
    expect(first.request.params.toString()).toBe('page=1&limit=100&status=active&sort=name');
    first.flush({
      data: [{ id: 1, name: 'Pão', stock_quantity: 4, minimum_stock: 5 }],
      pagination: { total: 2, total_pages: 2 },
    });
    const second = http.expectOne((r) => r.url === '/api/v1/products');
    expect(second.request.params.get('page')).toBe('2');
    second.flush({
      data: [{ id: 2, name: 'Bolo', stock_quantity: 0 }],
      pagination: { total: 2, total_pages: 2 },
    });
    await fixture.whenStable();
    expect(el.querySelectorAll('tbody tr')).toHaveLength(2);
    expect(el.textContent).toContain('2 itens visíveis');
    expect(el.textContent).toContain('ESTOQUE BAIXO');
    expect(el.textContent).toContain('SEM SALDO');
    // Neither the inventory areas nor the movement buttons without their permissions.
    expect(buttons(el)).not.toContain('Movimentar');
    expect(buttons(el).some((b) => b.startsWith('Inventários'))).toBe(false);
  });

  it('with inventory.read alone shows counts and warehouses but no write button', async () => {
    const { fixture, http, el } = setup(['products.read', 'inventory.read']);
    fixture.detectChanges();
    http
      .expectOne((r) => r.url === '/api/v1/products')
      .flush({ data: [], pagination: { total: 0, total_pages: 1 } });
    http.expectOne('/api/v1/inventory/warehouses').flush({
      data: [{ id: 1, name: 'Loja', code: 'LJ', is_default: true, is_active: true }],
    });
    http.expectOne('/api/v1/inventory/counts').flush({
      data: [
        {
          id: 3,
          name: 'Inventário 1',
          status: 'draft',
          warehouse_name: 'Loja',
          total_items: 2,
          counted_items: 1,
        },
      ],
    });
    await fixture.whenStable();
    const tab = (label: string) =>
      [...el.querySelectorAll<HTMLButtonElement>('[role=tab]')].find((b) =>
        b.textContent?.includes(label),
      )!;
    tab('Depósitos').click();
    await fixture.whenStable();
    expect(el.textContent).toContain('Loja');
    expect(buttons(el)).not.toContain('Novo depósito');
    expect(buttons(el)).not.toContain('Editar');
    tab('Inventários').click();
    await fixture.whenStable();
    expect(buttons(el)).not.toContain('Nova contagem');
    el.querySelector<HTMLButtonElement>('.stock-count-row')!.click();
    http.expectOne('/api/v1/inventory/counts/3').flush({
      data: {
        id: 3,
        name: 'Inventário 1',
        status: 'draft',
        items: [
          { catalog_item_id: 1, item_name: 'Pão', expected_quantity: 4, counted_quantity: null },
        ],
      },
    });
    await fixture.whenStable();
    const all = [...document.querySelectorAll('button')].map((b) => b.textContent?.trim());
    expect(all).toContain('Fechar');
    expect(all).not.toContain('Salvar rascunho');
    expect(all).not.toContain('Concluir inventário');
  });

  it('shows the count opened last when an earlier one answers late', async () => {
    const { fixture, http } = setup(['products.read', 'inventory.read']);
    fixture.detectChanges();
    http
      .expectOne((r) => r.url === '/api/v1/products')
      .flush({ data: [], pagination: { total: 0, total_pages: 1 } });
    http.expectOne('/api/v1/inventory/warehouses').flush({ data: [] });
    http.expectOne('/api/v1/inventory/counts').flush({ data: [] });
    const page = fixture.componentInstance;
    const sheet = (id: number, name: string) => ({
      data: { id, name, status: 'draft', items: [] },
    });
    page.openCount(1);
    page.openCount(2);
    const a = http.expectOne('/api/v1/inventory/counts/1');
    http.expectOne('/api/v1/inventory/counts/2').flush(sheet(2, 'Contagem B'));
    expect(a.cancelled).toBe(true);
    expect(page.selectedCount()?.name).toBe('Contagem B');

    // A count closed before its answer stays closed.
    page.openCount(1);
    page.closeCount();
    expect(http.expectOne('/api/v1/inventory/counts/1').cancelled).toBe(true);
    expect(page.selectedCount()).toBeNull();
  });
});
