import { Component, signal } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { I18nService } from '../../core/i18n/i18n.service';
import { StockMovementInput, Warehouse } from '../../core/api/catalog.models';
import { CatalogStatsComponent } from './catalog-stats.component';
import { CatalogStockMovementComponent } from './catalog-stock-movement.component';
import { coveragePercent, statCells } from './catalog-stats';
import { checkMovement, defaultWarehouseId, emptyMovementForm } from './stock-movement';

beforeEach(() => TestBed.inject(I18nService).setLocale('pt-BR'));

describe('statistics strip', () => {
  it.each([
    [3, 10, 30],
    [2, 3, 67],
    [5, 0, 0],
    [0, 0, 0],
  ])('coverage of %i active over %i rows is %i %%', (active, rows, percent) => {
    expect(coveragePercent(active, rows)).toBe(percent);
  });

  it('shows placeholders for figures not read, never a 0 or 0%', () => {
    const cells = statCells('product', {
      total: 3,
      active: null,
      lowStock: null,
      categories: null,
      coverageRows: null,
    });
    expect(cells.map((c) => c.value)).toEqual(['3', '—', '—', '—', '—']);
  });

  it('divides by the rows counted, else by the total', () => {
    const onPage = statCells('product', {
      total: 200,
      active: 15,
      lowStock: 2,
      categories: 4,
      coverageRows: 20,
    });
    expect(onPage.at(-1)?.value).toBe('75%');
    const whole = statCells('product', { total: 20, active: 15, lowStock: 2, categories: 4 });
    expect(whole.at(-1)?.value).toBe('75%');
  });

  it.each([
    ['product', 'stats.active.default', '2', 'stats.categoriesTitle.default'],
    ['service', 'stats.active.default', '—', 'stats.categoriesTitle.default'],
    ['stock', 'stats.active.stock', '2', 'stats.categoriesTitle.stock'],
    ['supplier', 'stats.active.supplier', '2', 'stats.categoriesTitle.supplier'],
  ] as const)('%s cells read their group keys', (kind, active, attention, categories) => {
    const cells = statCells(kind, { total: 9, active: 3, lowStock: 2, categories: 1 });
    expect(cells.map((c) => c.labelKey)).toEqual([
      'stats.baseTotal',
      active,
      `stats.attentionTitle.${kind}`,
      categories,
      expect.stringMatching(/^stats\.coverageTitle\./),
    ]);
    expect(cells[2].value).toBe(attention);
  });

  it('renders the five cells with the dictionary texts', () => {
    const fixture = TestBed.createComponent(CatalogStatsComponent);
    fixture.componentRef.setInput('total', 4);
    fixture.componentRef.setInput('active', 1);
    fixture.componentRef.setInput('kind', 'stock');
    fixture.detectChanges();
    const el: HTMLElement = fixture.nativeElement;
    expect(el.querySelectorAll('.stats__cell')).toHaveLength(5);
    expect(el.textContent).toContain('ESTOQUE REGULAR');
    expect(el.textContent).toContain('25%');
    expect(el.querySelector('section')?.getAttribute('aria-label')).not.toContain('stats.');
  });
});

describe('stock movement rules', () => {
  const form = (type: 'in' | 'out' | 'adjustment', quantity: number | null) => ({
    ...emptyMovementForm([]),
    type,
    quantity,
    reason: '  Quebra ',
  });

  it.each([
    ['in', null, 'stock.quantityError'],
    ['in', 0, 'stock.quantityError'],
    ['in', NaN, 'stock.quantityError'],
    ['out', -2, 'stock.positiveError'],
    ['in', -0.5, 'stock.positiveError'],
  ] as const)('%s of %j is refused', (type, quantity, key) => {
    expect(checkMovement(form(type, quantity))).toEqual({ ok: false, errorKey: key });
  });

  it.each([
    ['adjustment', -2, -2],
    ['out', 0.001, 0.001],
    ['in', 12.5, 12.5],
  ] as const)('%s of %j is sent as is', (type, quantity, sent) => {
    const check = checkMovement(form(type, quantity));
    expect(check).toEqual({
      ok: true,
      movement: {
        movement_type: type,
        quantity: sent,
        reason: 'Quebra',
        note: '',
        warehouse_id: null,
      },
    });
  });

  it('preselects the default active warehouse, else the first active one', () => {
    const w = (id: number, is_default = false, is_active = true): Warehouse => ({
      id,
      is_default,
      is_active,
    });
    expect(defaultWarehouseId([w(1), w(2, true)])).toBe(2);
    expect(defaultWarehouseId([w(1, false, false), w(2, true, false), w(3)])).toBe(3);
    expect(defaultWarehouseId([w(1, true, false)])).toBeNull();
    expect(defaultWarehouseId([])).toBeNull();
  });
});

@Component({
  imports: [CatalogStockMovementComponent],
  template: `<app-catalog-stock-movement
    [open]="open()"
    [item]="{ id: 1, name: 'Pão' }"
    [warehouses]="warehouses"
    (submitted)="sent.push($event)"
  />`,
})
class MovementHost {
  readonly open = signal(false);
  readonly warehouses: Warehouse[] = [
    { id: 1, name: 'Loja', is_active: true },
    { id: 2, name: 'Fábrica', is_active: true, is_default: true },
    { id: 3, name: 'Velho', is_active: false, is_default: true },
  ];
  readonly sent: StockMovementInput[] = [];
}

describe('stock movement dialog', () => {
  const query = <T extends Element>(s: string) => document.querySelector(s) as T;
  const type = (selector: string, value: string, event = 'input') => {
    const el = query<HTMLInputElement>(selector);
    el.value = value;
    el.dispatchEvent(new Event(event));
  };

  it('shows its message in the dialog, sends the movement and resets on each opening', async () => {
    const fixture = TestBed.createComponent(MovementHost);
    fixture.componentInstance.open.set(true);
    await fixture.whenStable();
    expect(document.body.textContent).toContain('Registro para Pão.');
    const options = [...document.querySelectorAll('select[name=warehouse_id] option')];
    expect(options.map((o) => o.textContent?.trim())).toEqual(['Loja', 'Fábrica']);

    type('select[name=movement_type]', 'out', 'change');
    type('input[name=quantity]', '-2');
    query<HTMLFormElement>('#stock-movement-form').requestSubmit();
    await fixture.whenStable();
    expect(query('[role=alert]').textContent).toContain(
      'Entradas e saídas usam quantidade positiva.',
    );
    expect(fixture.componentInstance.sent).toEqual([]);

    type('input[name=quantity]', '3');
    await fixture.whenStable();
    expect(query('[role=alert]')).toBeNull();
    query<HTMLFormElement>('#stock-movement-form').requestSubmit();
    expect(fixture.componentInstance.sent).toEqual([
      { movement_type: 'out', quantity: 3, reason: '', note: '', warehouse_id: 2 },
    ]);

    fixture.componentInstance.open.set(false);
    await fixture.whenStable();
    fixture.componentInstance.open.set(true);
    await fixture.whenStable();
    expect(query<HTMLSelectElement>('select[name=movement_type]').value).toBe('in');
    expect(query<HTMLInputElement>('input[name=quantity]').value).toBe('');
  });
});
