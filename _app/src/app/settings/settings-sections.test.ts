import { provideHttpClient } from '@angular/common/http';
import { HttpTestingController, provideHttpClientTesting } from '@angular/common/http/testing';
import { TestBed } from '@angular/core/testing';
import { RouteReuseStrategy, provideRouter } from '@angular/router';
import { RouterTestingHarness } from '@angular/router/testing';

import { ScreenReuseStrategy } from '../core/routing/screen-reuse.strategy';
import { AuthStore } from '../core/session/auth-store';
import { signInForTest, testUser } from '../core/session/session-testing';
import { previewRoutes } from '../workspace.routes';
import { SettingsComponent } from './settings.component';

// The section routes through the real router, as the navigation drives them.
describe('settings sections', () => {
  async function open(url: string) {
    TestBed.configureTestingModule({
      providers: [
        provideHttpClient(),
        provideHttpClientTesting(),
        provideRouter([{ path: 'preview', children: previewRoutes }]),
        { provide: RouteReuseStrategy, useClass: ScreenReuseStrategy },
      ],
    });
    signInForTest(
      TestBed.inject(AuthStore),
      [{ id: '10', name: 'Padaria Aurora', isOwner: true }],
      {
        user: testUser({ email: 'ana@x' }),
        permissions: ['organizations.update', 'users.update', 'roles.manage'],
      },
    );
    const http = TestBed.inject(HttpTestingController);
    const harness = await RouterTestingHarness.create();
    const screen = await harness.navigateByUrl(url, SettingsComponent);
    const sent: string[] = [];
    // Answers every request so far and records its path.
    const answer = () => {
      for (const req of http.match(() => true)) {
        sent.push(req.request.url.split('?')[0]);
        req.flush(req.request.url.includes('members') ? { data: [{ user_id: 2 }], total: 1 } : []);
      }
    };
    const count = (path: string) => sent.filter((p) => p === path).length;
    const go = async (title: string) => {
      const row = [...harness.routeNativeElement!.querySelectorAll('button')].find((b) =>
        b.textContent?.includes(title),
      );
      row!.click();
      await harness.fixture.whenStable();
      harness.detectChanges();
      answer();
    };
    answer();
    return { harness, screen, go, count, el: () => harness.routeNativeElement! };
  }

  beforeEach(() => localStorage.clear());

  it('keeps one screen across sections: loads once, and an unsaved edit stays', async () => {
    const t = await open('/preview/settings/general');
    const website = () => t.el().querySelector<HTMLInputElement>('input[name="website"]')!;
    website().value = 'aurora.com.br';
    website().dispatchEvent(new Event('input'));

    await t.go('Membros');
    expect(t.harness.routeDebugElement!.componentInstance).toBe(t.screen);
    expect(t.el().querySelector('app-settings-members')).not.toBeNull();
    await t.go('Papéis de acesso');
    await t.go('Membros');
    await t.go('Geral');

    expect(t.harness.routeDebugElement!.componentInstance).toBe(t.screen);
    expect(website().value).toBe('aurora.com.br');
    expect(
      [
        '/api/v1/settings/organization/profile',
        '/api/v1/settings/organization/controls',
        '/api/v1/storage/metrics',
        '/api/v1/organizations/members',
      ].map(t.count),
    ).toEqual([1, 1, 1, 1]);
  });

  it('opens a section given directly with its own data only', async () => {
    const t = await open('/preview/settings/members');
    expect(t.count('/api/v1/organizations/members')).toBe(1);
    await t.go('Papéis de acesso');
    // The members' answer brought no roles, so the roles tab asks for them once.
    expect(t.count('/api/v1/permissions')).toBe(1);
  });
});
