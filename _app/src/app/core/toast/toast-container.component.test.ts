import { TestBed } from '@angular/core/testing';

import { ToastContainerComponent } from './toast-container.component';
import { ToastService } from './toast.service';

describe('app-toast-container', () => {
  beforeEach(() => TestBed.resetTestingModule());

  it('renders toasts in order in a polite live region and closes one on its button', async () => {
    const fixture = TestBed.createComponent(ToastContainerComponent);
    const toasts = TestBed.inject(ToastService);
    toasts.show('Saved', { title: 'Done', tone: 'success', duration: 0 });
    toasts.show('Broken', { tone: 'error', duration: 0 });
    await fixture.whenStable();

    const root: HTMLElement = fixture.nativeElement;
    const region = root.querySelector('.toast-region')!;
    expect(region.getAttribute('aria-live')).toBe('polite');
    expect(region.getAttribute('aria-atomic')).toBe('true');

    const cards = [...root.querySelectorAll<HTMLElement>('[role="alert"]')];
    expect(cards.map((c) => [...c.classList].sort().join(' '))).toEqual([
      'success toast-card',
      'error toast-card',
    ]);
    expect(cards[0].querySelector('strong')?.textContent).toBe('Done');
    expect(cards[1].querySelector('strong')).toBeNull();
    expect(cards[1].textContent).toContain('Broken');

    const close = cards[0].querySelector<HTMLButtonElement>('button')!;
    expect(close.getAttribute('aria-label')).toBe('Fechar notificação');
    expect(close.textContent?.trim()).toBe('×');
    close.click();
    await fixture.whenStable();
    expect(toasts.toasts().map((t) => t.message)).toEqual(['Broken']);
    expect(root.querySelectorAll('[role="alert"]').length).toBe(1);
  });
});
