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
  readonly customer = signal<CustomerRow | null>({ id: 3, display_name: 'C' });
}

describe('app-customer-detail while loading', () => {
  it('keeps the tabs loading until the sub-records have come, not only the custom values', () => {
    const { http } = setupCustomers(['customers.read']);
    const fixture = TestBed.createComponent(Host);
    fixture.detectChanges();
    const all = http.match((r) => r.url.startsWith('/api/v1/customers/3'));
    const isList = (url: string) =>
      /\/(identifiers|addresses|contacts|types|tags|relationships)$/.test(url);
    for (const req of all.filter((r) => !isList(r.request.url))) req.flush({ data: [] });
    fixture.detectChanges();
    const text = () => document.body.textContent ?? '';
    expect(text()).toContain('Carregando registros…');

    for (const req of all.filter((r) => isList(r.request.url))) req.flush({ data: [] });
    fixture.detectChanges();
    expect(text()).not.toContain('Carregando registros…');
    expect(text()).toContain('Nome exibido');
  });
});
