import { provideHttpClient } from '@angular/common/http';
import { HttpTestingController, provideHttpClientTesting } from '@angular/common/http/testing';
import { TestBed } from '@angular/core/testing';
import { Router, provideRouter } from '@angular/router';

import { AuthStore } from '../../core/session/auth-store';
import { signInForTest } from '../../core/session/session-testing';
import {
  announceOrganizationProfile,
  openCreateOrganizationEvent,
} from '../../core/session/organization-profile';
import { WorkspacePickerComponent } from './workspace-picker.component';
import { renderingOf } from './workspace-testing';

describe('workspace picker', () => {
  let http: HttpTestingController;
  let store: AuthStore;
  let navigate: ReturnType<typeof vi.spyOn>;

  function setup(
    organizations = [
      { id: '10', name: 'Padaria Aurora', isOwner: true },
      { id: '11', name: 'Aurora Atacado', role: 'ADMIN', isOwner: false },
      {
        id: '12',
        name: 'Filial Sul',
        logoUrl: '/api/v1/storage/files/f-2/download',
        isOwner: false,
      },
    ],
  ) {
    localStorage.clear();
    TestBed.configureTestingModule({
      providers: [provideHttpClient(), provideHttpClientTesting(), provideRouter([])],
    });
    http = TestBed.inject(HttpTestingController);
    store = TestBed.inject(AuthStore);
    signInForTest(store, organizations);
    navigate = vi.spyOn(TestBed.inject(Router), 'navigateByUrl').mockResolvedValue(true);
    const fixture = TestBed.createComponent(WorkspacePickerComponent);
    fixture.detectChanges();
    const el = fixture.nativeElement as HTMLElement;
    const { render, until } = renderingOf(fixture);
    const $ = <T extends HTMLElement>(s: string) => el.querySelector<T>(s);
    const $$ = (s: string) => Array.from(el.querySelectorAll<HTMLElement>(s));
    return { fixture, el, render, until, $, $$ };
  }

  /** How many requests to `url` wait for an answer, leaving them pending. */
  const waiting = (url: string) => {
    let count = 0;
    http.match((r) => {
      if (r.url === url) count++;
      return false;
    });
    return count;
  };

  afterEach(() => {
    http.verify();
    vi.restoreAllMocks();
  });

  it('switches to the third organization found by search and opens its dashboard', async () => {
    const t = setup();
    vi.stubGlobal('URL', Object.assign(URL, { createObjectURL: vi.fn(() => 'blob:logo-12') }));
    t.$('.picker-trigger')!.click();
    await t.render();
    expect(t.$('.picker-trigger')!.getAttribute('aria-expanded')).toBe('true');
    expect(t.$('.menu-head small')!.textContent).toBe('3 DISPONÍVEIS');
    const search = t.$<HTMLInputElement>('input[aria-label="Buscar organização"]')!;
    search.value = 'sul';
    search.dispatchEvent(new Event('input'));
    // The API logo is read through the HTTP client, so it also shows inside the host.
    (await t.until(() => http.expectOne('/api/v1/storage/files/f-2/download'))).flush(
      new Blob(['png']),
    );
    await t.until(() => expect(t.$('.menu-entry img')?.getAttribute('src')).toBe('blob:logo-12'));
    const entries = t.$$('.menu-entry');
    expect(
      entries.map((e) => [
        e.querySelector('strong')!.textContent,
        e.querySelector('small')!.textContent,
      ]),
    ).toEqual([['Filial Sul', 'MEMBRO · ORGANIZAÇÃO · #2']]);
    expect(entries[0].querySelector('img')!.getAttribute('src')).toBe('blob:logo-12');
    entries[0].click();
    await t.render();
    expect(store.activeOrganizationIndex()).toBe(2);
    expect(store.activeOrganizationId()).toBe('12');
    expect(t.$('.picker-menu')).toBeNull();
    (await t.until(() => http.expectOne('/api/v1/auth/permissions'))).flush(['stock.read']);
    http.expectOne('/api/v1/modules/active').flush([{ code: 'stock' }]);
    await t.until(() => expect(navigate).toHaveBeenCalledWith('/u/0/org/2/dashboard'));
    expect(store.permissions()).toEqual(['stock.read']);
    expect(t.$('.picker-name')!.textContent).toBe('Filial Sul');
    vi.unstubAllGlobals();
  });

  it('a quicker second choice wins: the first one neither applies its answers nor navigates', async () => {
    const t = setup();
    t.$('.picker-trigger')!.click();
    await t.render();
    t.$$('.menu-entry')[1].click();
    await t.render();
    t.$('.picker-trigger')!.click();
    await t.render();
    t.$$('.menu-entry')[2].click();
    await t.until(() => expect(waiting('/api/v1/modules/active')).toBe(2));
    http.match('/api/v1/storage/files/f-2/download').forEach((r) => r.flush(new Blob([])));
    const [firstPermissions, secondPermissions] = http.match('/api/v1/auth/permissions');
    const [firstModules, secondModules] = http.match('/api/v1/modules/active');
    secondPermissions.flush(['sul.read']);
    secondModules.flush([]);
    firstPermissions.flush(['atacado.admin']);
    firstModules.flush([]);
    // The late answers settle on the same promise turns as the newer ones, flushed before them.
    await t.until(() => expect(store.permissions()).toEqual(['sul.read']));
    expect(store.activeOrganizationId()).toBe('12');
    expect(navigate.mock.calls).toEqual([['/u/0/org/2/dashboard']]);
  });

  it('shows the logo announced for the active organization, a removed one as initials', async () => {
    const t = setup([{ id: '10', name: 'Padaria Aurora', isOwner: true }]);
    expect(t.$('.picker-trigger .org-logo-initials')!.textContent).toBe('PA');
    announceOrganizationProfile({ orgLogoUrl: 'data:image/png;base64,AA' });
    await t.render();
    expect(t.$('.picker-trigger img')!.getAttribute('src')).toBe('data:image/png;base64,AA');
    announceOrganizationProfile({ orgLogoUrl: null });
    await t.render();
    expect(t.$('.picker-trigger img')).toBeNull();
  });

  it('without organizations invites to create one; the window event opens the dialog', async () => {
    const t = setup([]);
    expect(t.$('.picker-name')!.textContent).toBe('Sem organização');
    t.$('.picker-trigger')!.click();
    await t.render();
    expect(t.$('.menu-empty')!.textContent).toContain('Nenhuma organização');
    t.$('.backdrop')!.click();
    await t.render();
    expect(t.$('.picker-menu')).toBeNull();
    window.dispatchEvent(new CustomEvent(openCreateOrganizationEvent));
    await t.render();
    expect(document.querySelector('[role="dialog"]')?.getAttribute('aria-label')).toBe(
      'Nova Organização',
    );
  });
});
