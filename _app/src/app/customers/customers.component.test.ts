import { TestBed } from '@angular/core/testing';
import { describe, expect, it } from 'vitest';
import { CustomersComponent } from './customers.component';
import { setupCustomers } from './customers-testing';

const page = (rows: object[], total = rows.length) => ({
  data: rows,
  pagination: { total, total_pages: 1 },
});

describe('app-customers', () => {
  it('a newer search cancels the older list and its enrichment; the newest answer wins', async () => {
    const { http, settle } = setupCustomers(['customers.read']);
    const fixture = TestBed.createComponent(CustomersComponent);
    fixture.detectChanges();
    const lists = () => http.match((r) => r.url === '/api/v1/customers');
    lists()[0].flush(page([]));
    settle();

    const page$ = fixture.componentInstance;
    page$.onSearch('ma');
    const [first] = lists();
    first.flush(page([{ id: 1, display_name: 'Maria' }]));
    const hydrateOfFirst = http.match((r) => r.url.startsWith('/api/v1/customers/1/'));
    expect(hydrateOfFirst).toHaveLength(3);
    page$.onSearch('mar');
    expect(hydrateOfFirst.every((r) => r.cancelled)).toBe(true);
    const [second] = lists();
    expect(second.request.params.get('search')).toBe('mar');
    second.flush(page([{ id: 2, display_name: 'Mariana' }]));
    for (const req of http.match((r) => r.url.startsWith('/api/v1/customers/2/'))) {
      req.flush({
        data: req.request.url.endsWith('contacts')
          ? [{ name: 'C', email: 'c@x', is_primary: true }]
          : [],
      });
    }
    await fixture.whenStable();
    expect(page$.rows().map((r) => [r.id, r.primaryContact?.email, r.enriching])).toEqual([
      [2, 'c@x', false],
    ]);
    http.verify();
  });

  it('Ctrl+K opens the customers palette only, and the palette keys choose actions', async () => {
    const { settle } = setupCustomers(['customers.read']);
    const fixture = TestBed.createComponent(CustomersComponent);
    fixture.detectChanges();
    settle();
    let frameSaw = 0;
    const frame = () => frameSaw++;
    window.addEventListener('keydown', frame);
    const key = new KeyboardEvent('keydown', {
      key: 'K',
      ctrlKey: true,
      cancelable: true,
      bubbles: true,
    });
    window.dispatchEvent(key);
    window.removeEventListener('keydown', frame);
    expect([key.defaultPrevented, frameSaw, fixture.componentInstance.commandOpen()]).toEqual([
      true,
      0,
      true,
    ]);

    fixture.detectChanges();
    await fixture.whenStable();
    const el = fixture.nativeElement as HTMLElement;
    const input = el.querySelector<HTMLInputElement>('app-customer-command input')!;
    await vi.waitFor(() => expect(document.activeElement).toBe(input));
    input.dispatchEvent(new KeyboardEvent('keydown', { key: 'ArrowUp' }));
    fixture.detectChanges();
    expect(input.getAttribute('aria-activedescendant')).toBe('customer-command-option-3');
    input.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter' }));
    fixture.detectChanges();
    expect([
      fixture.componentInstance.commandOpen(),
      fixture.componentInstance.transferMode(),
    ]).toEqual([false, 'export']);
  });

  it('opens the record page instead of the dialog for a heavy layout', async () => {
    const { http, settle } = setupCustomers(['customers.read', 'customers.create']);
    const fixture = TestBed.createComponent(CustomersComponent);
    fixture.detectChanges();
    const layout = http.expectOne((r) => r.url === '/api/v1/settings/organization');
    layout.flush({
      data: [
        {
          key: 'customer_form_layout',
          module_name: 'customers',
          value: { tabs: [1, 2, 3].map((i) => ({ id: `t${i}`, name: `T${i}`, sections: [] })) },
        },
      ],
    });
    settle();
    const router = TestBed.inject((await import('@angular/router')).Router);
    fixture.componentInstance.openCreate();
    await fixture.whenStable();
    expect(fixture.componentInstance.dialogOpen()).toBe(false);
    expect(router.url).toBe('/u/0/org/0/customers/new/customers');
  });
});
