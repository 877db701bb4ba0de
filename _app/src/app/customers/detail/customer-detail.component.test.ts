import { Component, signal } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { describe, expect, it } from 'vitest';
import { CustomerRow } from '../customer-list.logic';
import { setupCustomers } from '../customers-testing';
import { CustomerDetailComponent } from './customer-detail.component';

@Component({
  imports: [CustomerDetailComponent],
  template: `<app-customer-detail [customer]="customer()" />`,
})
class Host {
  readonly customer = signal<CustomerRow | null>(null);
}

describe('app-customer-detail', () => {
  it('drops the answers for a customer no longer shown', async () => {
    const { http } = setupCustomers(['customers.read', 'customers.notes.read']);
    const fixture = TestBed.createComponent(Host);
    fixture.componentInstance.customer.set({ id: 1, display_name: 'A' });
    fixture.detectChanges();
    const forA = http.match((r) => r.url.startsWith('/api/v1/customers/1/'));
    expect(forA.map((r) => r.request.url)).toContain('/api/v1/customers/1/notes');
    expect(forA.map((r) => r.request.url)).not.toContain('/api/v1/customers/1/audit');

    fixture.componentInstance.customer.set({ id: 2, display_name: 'B' });
    fixture.detectChanges();
    expect(forA.every((r) => r.cancelled)).toBe(true);
    for (const req of http.match((r) => r.url.startsWith('/api/v1/customers/2/'))) {
      req.flush({
        data: req.request.url.endsWith('contacts') ? [{ name: 'Contato B', email: 'b@x' }] : [],
      });
    }
    fixture.detectChanges();
    await fixture.whenStable();
    const el = document.body;
    [...el.querySelectorAll<HTMLButtonElement>('[role="tab"]')]
      .find((b) => b.textContent?.trim() === 'Contatos')!
      .click();
    fixture.detectChanges();
    expect(el.textContent).toContain('Contato B');
    expect(
      [...el.querySelectorAll('[role="tab"]')].map((t) => t.textContent?.trim()),
    ).not.toContain('Histórico');
  });
});
