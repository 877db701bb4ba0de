import { Component, computed, signal } from '@angular/core';
import { TestBed } from '@angular/core/testing';

import { SyncService } from '../../core/offline/sync.service';
import { SyncQueueItem } from '../../core/offline/sync-queue-item';
import { ToastService } from '../../core/toast/toast.service';
import { SyncButtonVariant, SyncStatusButtonComponent } from './sync-status-button.component';

function queueItem(
  id: string,
  resource: string,
  extra: Partial<SyncQueueItem> = {},
): SyncQueueItem {
  return {
    id,
    resource,
    method: 'PATCH',
    label: `Registro ${id}`,
    createdAt: Date.UTC(2026, 11, 16, 13, 5),
    attempts: 0,
    ...extra,
  };
}

class FakeSync {
  readonly syncBusy = signal(false);
  readonly queue = signal<SyncQueueItem[]>([]);
  readonly statusLabel = computed(() => 'Tudo atualizado');
  readonly statusDescription = computed(() => 'Seus dados estão sincronizados.');
  readonly retry = vi.fn(async () => ({ sent: this.queue().length, failed: 0 }));
  readonly discard = vi.fn((id: string) => this.queue.update((q) => q.filter((i) => i.id !== id)));
  getModuleItems(resource: string) {
    return this.queue().filter((i) => i.resource === resource);
  }
}

@Component({
  imports: [SyncStatusButtonComponent],
  template: `<app-sync-status-button
      [variant]="variant()"
      [resource]="resource()"
      [itemCount]="itemCount()"
    />
    <p class="outside">fora</p>`,
})
class HostComponent {
  readonly variant = signal<SyncButtonVariant>('pill');
  readonly resource = signal<string | undefined>(undefined);
  readonly itemCount = signal<number | undefined>(undefined);
}

describe('sync status button', () => {
  let sync: FakeSync;
  let toasts: {
    success: ReturnType<typeof vi.fn>;
    error: ReturnType<typeof vi.fn>;
    info: ReturnType<typeof vi.fn>;
  };

  function setup(items: SyncQueueItem[] = []) {
    sync = new FakeSync();
    sync.queue.set(items);
    toasts = { success: vi.fn(), error: vi.fn(), info: vi.fn() };
    TestBed.configureTestingModule({
      providers: [
        { provide: SyncService, useValue: sync },
        { provide: ToastService, useValue: toasts },
      ],
    });
    const fixture = TestBed.createComponent(HostComponent);
    fixture.detectChanges();
    const el = fixture.nativeElement as HTMLElement;
    const $ = <T extends Element = HTMLElement>(s: string) => el.querySelector(s) as T | null;
    const $$ = (s: string) => Array.from(el.querySelectorAll<HTMLElement>(s));
    const render = async () => {
      await fixture.whenStable();
      fixture.detectChanges();
    };
    const open = async () => {
      $<HTMLButtonElement>('.sync-trigger')!.click();
      await render();
    };
    return { fixture, host: fixture.componentInstance, el, $, $$, render, open };
  }

  it('counts only its resource, while "Sincronizar agora" sends the whole queue', async () => {
    const t = setup([
      queueItem('a', 'customers'),
      queueItem('b', 'storage'),
      queueItem('c', 'customers'),
    ]);
    t.host.resource.set('customers');
    t.host.itemCount.set(42);
    await t.render();
    expect(t.$('.sync-trigger')!.getAttribute('aria-label')).toBe('Sincronização: 2 pendente(s)');
    await t.open();
    expect(t.$('h3')!.textContent).toBe('Clientes & CRM');
    expect(t.$$('dd').map((d) => d.textContent)).toEqual(['42', '2', '0']);
    expect(t.$$('.queue-item')).toHaveLength(2);
    t.$('.sync-now')!.click();
    await t.render();
    expect(sync.retry).toHaveBeenCalledTimes(1);
    expect(toasts.success).toHaveBeenCalledWith('3 alteração(ões) sincronizadas com sucesso!');
  });

  it('offline: tone offline, retry disabled even with nothing pending', async () => {
    const t = setup();
    window.dispatchEvent(new Event('offline'));
    await t.render();
    const trigger = t.$('.sync-trigger')!;
    expect(trigger.classList).toContain('tone-offline');
    expect(trigger.textContent).toContain('Offline');
    await t.open();
    expect(t.$<HTMLButtonElement>('.sync-now button')!.disabled).toBe(true);
    expect(t.$('.queue-empty')!.textContent).toBe('Nenhuma alteração aguardando envio no momento.');
  });

  it.each([
    [[], null],
    [[queueItem('a', 'x'), queueItem('b', 'y')], '2'],
  ])('icon variant with %j queued shows badge %s and no text', async (items, badge) => {
    const t = setup(items);
    t.host.variant.set('icon');
    await t.render();
    expect(t.$('.sync-badge')?.textContent ?? null).toBe(badge);
    expect(t.$('.sync-text')).toBeNull();
  });

  it('shows an error per item, with the attempts only from the second one', async () => {
    const t = setup([
      queueItem('once', 'customers', {
        attempts: 1,
        lastError: 'Customer not found',
        method: 'POST',
      }),
      queueItem('twice', 'customers', {
        attempts: 2,
        lastError: 'Customer not found',
        method: 'DELETE',
      }),
    ]);
    await t.open();
    const rows = t.$$('.queue-item');
    expect(rows.map((r) => r.classList.contains('failed'))).toEqual([true, true]);
    expect(rows.map((r) => r.querySelector('.op')!.textContent)).toEqual(['Criação', 'Exclusão']);
    expect(rows[0].querySelector('.op')!.getAttribute('data-method')).toBe('POST');
    expect(rows[0].querySelector('time')!.textContent).toBe('16/12, 10:05');
    expect(rows[0].querySelector('.item-error')!.textContent).toContain(
      'Registro não encontrado no servidor',
    );
    expect(rows[0].querySelector('.attempts')).toBeNull();
    expect(rows[1].querySelector('.attempts')!.textContent).toBe('2 tentativas');
  });

  it('discards one change only after confirmation; closing cancels a pending discard', async () => {
    const t = setup([queueItem('a', 'customers'), queueItem('b', 'customers')]);
    await t.open();
    t.$$('.discard')[1].click();
    await t.render();
    expect(t.$('.discard-card')!.textContent).toContain('A alteração em Registro b será removida');
    t.$('.discard-backdrop')!.click();
    await t.render();
    expect(t.$('.discard-card')).toBeNull();
    expect(sync.discard).not.toHaveBeenCalled();

    t.$$('.discard')[1].click();
    await t.render();
    t.$('app-dialog-actions app-button:last-child button')!.click();
    await t.render();
    expect(sync.discard).toHaveBeenCalledWith('b');
    expect(toasts.success).toHaveBeenCalledWith(
      'Alteração em "Registro b" descartada deste dispositivo.',
    );
    expect(t.$$('.queue-item')).toHaveLength(1);

    t.$$('.discard')[0].click();
    await t.render();
    t.$('.outside')!.click();
    await t.render();
    expect(t.$('.sync-popover')).toBeNull();
    await t.open();
    expect(t.$('.discard-card')).toBeNull();
  });
});
