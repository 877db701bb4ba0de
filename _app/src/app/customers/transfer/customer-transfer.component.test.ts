import { Component, signal } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { setupCustomers } from '../customers-testing';
import { CustomerTransferComponent } from './customer-transfer.component';

@Component({
  imports: [CustomerTransferComponent],
  template: `@if (shown()) {
    <app-customer-transfer
      mode="import"
      (completed)="completed = completed + 1"
      (closed)="closed = closed + 1"
    />
  }`,
})
class Host {
  readonly shown = signal(true);
  completed = 0;
  closed = 0;
}

function start() {
  vi.useFakeTimers();
  const env = setupCustomers(['customers.read']);
  const fixture = TestBed.createComponent(Host);
  fixture.detectChanges();
  const dialog = fixture.debugElement.children[0].componentInstance as CustomerTransferComponent;
  const internals = dialog as unknown as {
    file: { set(f: File): void };
    submit(): void;
    step(): string;
    close(): void;
  };
  internals.file.set(new File(['a;b\n1;2\n'], 'base.csv', { type: 'text/csv' }));
  internals.submit();
  env.http
    .expectOne({ method: 'POST', url: '/api/v1/customers/imports' })
    .flush({ id: 42, status: 'pending' });
  const statuses = () => env.http.match('/api/v1/customers/imports/42');
  return { ...env, fixture, internals, statuses };
}

describe('app-customer-transfer polling', () => {
  afterEach(() => vi.useRealTimers());

  it('polls every 2 s, drops an unanswered poll, stops on a final status and cannot close while running', () => {
    const { fixture, internals, statuses, toasts } = start();
    vi.advanceTimersByTime(1999);
    expect(statuses()).toHaveLength(0);
    vi.advanceTimersByTime(1);
    const [unanswered] = statuses();
    vi.advanceTimersByTime(2000);
    expect(unanswered.cancelled).toBe(true);
    internals.close();
    expect([internals.step(), fixture.componentInstance.closed]).toEqual(['running', 0]);
    statuses()[0].flush({
      id: 42,
      status: 'completed',
      total_records: 5,
      success_records: 3,
      error_records: 2,
    });
    expect(internals.step()).toBe('done');
    expect(toasts()).toContain('warning: Importação concluída: 3 de 5 registros.');
    expect(fixture.componentInstance.completed).toBe(1);
    vi.advanceTimersByTime(10_000);
    expect(statuses()).toHaveLength(0);
  });

  it('gives up a job whose figures have not moved for 5 minutes', () => {
    const { internals, statuses, toasts } = start();
    // The first answer moves the job from pending to processing; nothing moves after it.
    for (let t = 0; t < 150; t++) {
      vi.advanceTimersByTime(2000);
      statuses().forEach((r) =>
        r.flush({ id: 42, status: 'processing', total_records: 10, processed_records: 4 }),
      );
    }
    expect(internals.step()).toBe('running');
    vi.advanceTimersByTime(2000);
    expect(internals.step()).toBe('failed');
    expect(toasts()).toContain('error: Falha ao acompanhar a importação.');
    internals.close();
  });

  it('stops polling when the dialog goes away', () => {
    const { fixture, statuses } = start();
    fixture.componentInstance.shown.set(false);
    fixture.detectChanges();
    vi.advanceTimersByTime(6000);
    expect(statuses()).toHaveLength(0);
  });
});
