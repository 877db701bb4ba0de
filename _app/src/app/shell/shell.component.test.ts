import { provideHttpClient } from '@angular/common/http';
import { HttpTestingController, provideHttpClientTesting } from '@angular/common/http/testing';
import { Component } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { Router, provideRouter } from '@angular/router';
import { RouterTestingHarness } from '@angular/router/testing';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

import { desktopAccessTokenKey, desktopRefreshTokenKey } from '../core/auth/auth-transport.service';
import { AuthStore } from '../core/session/auth-store';
import { signInForTest } from '../core/session/session-testing';
import { counterRefreshMs } from './navigation/main-navigation.component';
import { ShellComponent } from './shell.component';
import { compactSidebarKey } from './shell-preferences';
import { shortcutFor } from './shortcuts/keyboard-shortcuts';

@Component({
  template: '<input id="field" /><textarea></textarea><div contenteditable="true"></div>',
})
class Page {}

@Component({ selector: 'app-login', template: '' })
class Login {}

const counterPaths = [
  '/api/v1/customers',
  '/api/v1/suppliers',
  '/api/v1/products',
  '/api/v1/services',
];

describe('shortcutFor', () => {
  const input = document.createElement('input');
  const editable = document.createElement('div');
  editable.setAttribute('contenteditable', 'true');
  const body = document.body;
  it.each([
    ['k', { ctrlKey: true, target: input }, 'togglePalette'],
    ['K', { metaKey: true, target: editable }, 'togglePalette'],
    ['n', { target: input }, null],
    ['n', { target: editable }, null],
    ['N', { target: body }, 'openMovement'],
    ['n', { target: body, altKey: true }, null],
    ['n', { target: body, ctrlKey: true }, null],
    ['?', { target: body }, 'openShortcuts'],
    ['i', { target: body }, 'openNotifications'],
    ['b', { target: body }, 'toggleSidebar'],
    ['Escape', { target: body }, null],
    ['x', { target: body }, null],
  ])('%s %o -> %s', (key, rest, expected) => {
    expect(shortcutFor({ key, ctrlKey: false, metaKey: false, altKey: false, ...rest })).toBe(
      expected,
    );
  });
});

describe('ShellComponent', () => {
  let harness: RouterTestingHarness;
  let http: HttpTestingController;
  let store: AuthStore;

  function requestsTo(paths: string[]) {
    return http.match((req) => paths.includes(req.url));
  }

  function press(key: string, target: EventTarget, init: KeyboardEventInit = {}): KeyboardEvent {
    const event = new KeyboardEvent('keydown', { key, bubbles: true, cancelable: true, ...init });
    target.dispatchEvent(event);
    return event;
  }

  async function shell(): Promise<ShellComponent> {
    harness = await RouterTestingHarness.create('/u/0/org/0/dashboard');
    return harness.fixture.debugElement.query((d) => d.componentInstance instanceof ShellComponent)
      .componentInstance;
  }

  beforeEach(() => {
    TestBed.resetTestingModule();
    localStorage.clear();
    TestBed.configureTestingModule({
      providers: [
        provideRouter([
          {
            path: 'u/:userIndex/org/:organizationIndex',
            component: ShellComponent,
            children: [{ path: 'dashboard', component: Page }],
          },
          { path: 'auth/login', component: Login },
        ]),
        provideHttpClient(),
        provideHttpClientTesting(),
      ],
    });
    http = TestBed.inject(HttpTestingController);
    store = TestBed.inject(AuthStore);
    // The counters ask only for lists the user may read.
    signInForTest(store, [{ id: '10', name: 'Padaria', isOwner: true }], {
      permissions: ['customers.read', 'suppliers.read', 'products.read'],
    });
  });

  afterEach(() => {
    vi.useRealTimers();
    delete (window as unknown as Record<string, unknown>)['__DESKTOP_INTERNALS__'];
    localStorage.clear();
    document.documentElement.removeAttribute('data-theme');
  });

  it('a shortcut typed in a field does nothing, while Ctrl+K toggles the palette from anywhere', async () => {
    const frame = await shell();
    const field = harness.routeNativeElement!.querySelector('#field')!;

    press('n', field);
    press('?', field);
    press('b', field);
    expect([frame.movementOpen(), frame.shortcutsOpen(), frame.sidebarCollapsed()]).toEqual([
      false,
      false,
      true,
    ]);

    expect(press('k', field, { ctrlKey: true }).defaultPrevented).toBe(true);
    await harness.fixture.whenStable();
    expect(frame.searchOpen()).toBe(true);
    expect(document.querySelector('app-command-palette [role="dialog"]')).not.toBeNull();
    press('K', document.body, { metaKey: true });
    expect(frame.searchOpen()).toBe(false);

    press('N', document.body);
    press('?', document.body);
    expect([frame.movementOpen(), frame.shortcutsOpen()]).toEqual([true, true]);
    await harness.fixture.whenStable();
    // Escape closes the top-most dialog only: the shortcuts, then the movement.
    press('Escape', document.body);
    expect([frame.movementOpen(), frame.shortcutsOpen()]).toEqual([true, false]);
    await harness.fixture.whenStable();
    press('Escape', document.body);
    expect([frame.movementOpen(), frame.shortcutsOpen()]).toEqual([false, false]);

    press('b', document.body);
    expect(frame.sidebarCollapsed()).toBe(false);
    expect(localStorage.getItem(compactSidebarKey)).toBe('false');
  });

  it('choosing a page closes the overlay menu of a narrow window', async () => {
    const frame = await shell();
    frame.mobileMenuOpen.set(true);
    await harness.navigateByUrl('/u/0/org/0/dashboard?aba=2');
    expect(frame.mobileMenuOpen()).toBe(false);
  });

  it('starts with the stored theme and the stored sidebar state', async () => {
    localStorage.setItem('quorvanta.theme', 'dark');
    localStorage.setItem(compactSidebarKey, 'false');
    const frame = await shell();
    expect(document.documentElement.getAttribute('data-theme')).toBe('dark');
    expect(frame.sidebarCollapsed()).toBe(false);
  });

  it('a sign-out answered with 500 still ends the session, and the counters stop', async () => {
    vi.useFakeTimers({
      toFake: ['setInterval', 'clearInterval', 'setTimeout', 'clearTimeout'],
      shouldAdvanceTime: true,
    });
    (window as unknown as Record<string, unknown>)['__DESKTOP_INTERNALS__'] = {
      invoke: async () => ({
        available: false,
        current_version: '0.1.0',
        version: null,
        body: null,
        date: null,
      }),
    };
    localStorage.setItem(desktopAccessTokenKey, 'A');
    localStorage.setItem(desktopRefreshTokenKey, 'R');
    await shell();
    const answerCounts = () => {
      const counts = requestsTo(counterPaths);
      for (const req of counts) req.flush({ data: [], pagination: { total: 3, total_pages: 3 } });
      return counts.map((r) => r.request.url);
    };
    await vi.advanceTimersByTimeAsync(0);
    expect(answerCounts()).toEqual(counterPaths);
    await vi.advanceTimersByTimeAsync(counterRefreshMs);
    expect(answerCounts()).toEqual(counterPaths);

    const el: HTMLElement = harness.fixture.nativeElement;
    (el.querySelector('app-user-menu .card') as HTMLElement).click();
    harness.fixture.detectChanges();
    (el.querySelector('app-user-menu .dropdown .danger') as HTMLElement).click();
    const logout = http.expectOne('/api/v1/auth/logout');
    expect(logout.request.method).toBe('POST');
    expect(logout.request.body).toEqual({});
    logout.flush({ error: 'boom' }, { status: 500, statusText: 'Server Error' });
    await vi.advanceTimersByTimeAsync(0);

    expect(store.status()).toBe('anonymous');
    expect(TestBed.inject(Router).url).toBe('/auth/login');
    expect(localStorage.getItem(desktopAccessTokenKey)).toBeNull();
    expect(localStorage.getItem(desktopRefreshTokenKey)).toBeNull();

    await vi.advanceTimersByTimeAsync(counterRefreshMs * 3);
    expect(requestsTo(counterPaths)).toEqual([]);
  });
});
