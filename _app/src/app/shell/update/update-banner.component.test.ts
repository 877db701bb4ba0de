import { TestBed } from '@angular/core/testing';

import { DesktopUpdateInfo } from './desktop-update.service';
import { UpdateBannerComponent } from './update-banner.component';

interface Globals {
  __DESKTOP_INTERNALS__?: { invoke: (cmd: string, args?: unknown) => Promise<unknown> };
}

const offered: DesktopUpdateInfo = {
  available: true,
  current_version: '0.1.0',
  version: '0.2.0',
  body: '<img src=x onerror="alert(1)"> Correções',
  date: '2026-12-01 10:00:00.0 +00:00:00',
};

describe('update banner', () => {
  let calls: string[];
  let answers: Record<string, () => Promise<unknown>>;

  function inHost(): void {
    (window as Globals).__DESKTOP_INTERNALS__ = {
      invoke: (cmd) => {
        calls.push(cmd);
        return answers[cmd]();
      },
    };
  }

  async function mount() {
    const fixture = TestBed.createComponent(UpdateBannerComponent);
    fixture.detectChanges();
    const el = fixture.nativeElement as HTMLElement;
    const settle = async () => {
      await vi.advanceTimersByTimeAsync(0);
      fixture.detectChanges();
    };
    return { fixture, el, settle };
  }

  beforeEach(() => {
    vi.useFakeTimers();
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    calls = [];
    answers = { check_for_updates: () => Promise.resolve(offered) };
  });
  afterEach(() => {
    delete (window as Globals).__DESKTOP_INTERNALS__;
    vi.useRealTimers();
    vi.restoreAllMocks();
  });

  it('checks once, 3000 ms after it first shows inside the host, and offers the release', async () => {
    inHost();
    const { el, settle } = await mount();
    await vi.advanceTimersByTimeAsync(2999);
    expect(calls).toEqual([]);
    await vi.advanceTimersByTimeAsync(1);
    await settle();
    expect(calls).toEqual(['check_for_updates']);
    const banner = el.querySelector('aside[role="status"]')!;
    expect(banner.getAttribute('aria-live')).toBe('polite');
    expect(banner.textContent).toContain('NOVA VERSÃO 0.2.0');
    // The notes are text: no element is made from them.
    expect(banner.querySelector('img')).toBeNull();
    expect(el.querySelector('.update-message')!.textContent).toContain(
      '— <img src=x onerror="alert(1)"> Correções',
    );

    // A second banner (a new frame) in the same page load asks no more.
    await mount();
    await vi.advanceTimersByTimeAsync(10_000);
    expect(calls).toEqual(['check_for_updates']);
  });

  it('makes no check in a plain browser', async () => {
    const { el, settle } = await mount();
    await vi.advanceTimersByTimeAsync(10_000);
    await settle();
    expect(calls).toEqual([]);
    expect(el.querySelector('aside')).toBeNull();
  });

  it.each([
    [
      'nothing newer',
      () =>
        Promise.resolve({ ...offered, available: false, version: null, body: null, date: null }),
    ],
    ['a failed check', () => Promise.reject(new Error('network down'))],
  ])('shows no banner for %s', async (_name, answer) => {
    inHost();
    answers['check_for_updates'] = answer;
    const { el, settle } = await mount();
    await vi.advanceTimersByTimeAsync(3000);
    await settle();
    expect(calls).toEqual(['check_for_updates']);
    expect(el.querySelector('aside')).toBeNull();
  });

  it.each([
    ['rejected', () => Promise.reject(new Error('signature mismatch'))],
    ['answered null (nothing to install)', () => Promise.resolve(null)],
  ])('an install that is %s enables the button again', async (_name, answer) => {
    inHost();
    let finish!: () => void;
    answers['install_update_and_restart'] = () =>
      new Promise((resolve, reject) => (finish = () => answer().then(resolve, reject)));
    const { el, settle } = await mount();
    await vi.advanceTimersByTimeAsync(3000);
    await settle();
    const install = () => el.querySelector<HTMLButtonElement>('.update-install')!;
    install().click();
    await settle();
    expect(install().disabled).toBe(true);
    expect(install().textContent).toContain('Aplicando...');
    finish();
    await settle();
    expect(calls).toEqual(['check_for_updates', 'install_update_and_restart']);
    expect(install().disabled).toBe(false);
    expect(install().textContent).toContain('Reiniciar agora');
  });

  it('hides for the rest of the page once dismissed', async () => {
    inHost();
    const { el, settle } = await mount();
    await vi.advanceTimersByTimeAsync(3000);
    await settle();
    el.querySelector<HTMLButtonElement>('[aria-label="Adiar atualização"]')!.click();
    await settle();
    expect(el.querySelector('aside')).toBeNull();
  });
});
