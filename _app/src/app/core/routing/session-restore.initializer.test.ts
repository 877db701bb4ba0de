import { TestBed } from '@angular/core/testing';
import { HttpErrorResponse } from '@angular/common/http';
import { Observable, of, throwError } from 'rxjs';

import { AuthStore } from '../session/auth-store';
import { sessionRestoreInitializer } from './session-restore.initializer';

const unauthorized = () => throwError(() => new HttpErrorResponse({ status: 401 }));

function fakeApi(overrides: Partial<Record<string, () => Observable<unknown>>> = {}) {
  const patches: unknown[] = [];
  const api = {
    getMe: () =>
      of({
        id: 7,
        first_name: 'ANA',
        last_name: 'souza',
        email: 'ana@x.com',
        is_super_admin: false,
      }),
    getOrganizations: () =>
      of([
        { id: '10', name: 'Padaria', role: 'owner', isOwner: true },
        { id: '11', name: 'Atacado', isOwner: false, logoUrl: 'server.png' },
      ]),
    getPermissions: () => of(['customers.read']),
    getActiveModules: () => of([{ code: 'customers' }]),
    updateCurrentProfile: (body: object) => {
      patches.push(body);
      return of({});
    },
    ...overrides,
  };
  return { api: api as never, patches };
}

function run(api: never, storage: Storage = localStorage) {
  const store = TestBed.inject(AuthStore);
  return sessionRestoreInitializer(api, store, storage).then(() => store.snapshot());
}

afterEach(() => localStorage.clear());

describe('sessionRestoreInitializer', () => {
  it.each([
    ['the request fails', { getMe: unauthorized }],
    ['the answer has no id', { getMe: () => of({ email: 'x@y.z' }) }],
    ['the answer is not JSON', { getMe: () => of('<html>proxy</html>') }],
    ['the answer is null', { getMe: () => of(null) }],
  ])('is anonymous when %s', async (_, overrides) => {
    const state = await run(fakeApi(overrides).api);
    expect(state).toMatchObject({ status: 'anonymous', user: null, permissionsLoaded: true });
  });

  it('restores the user, the organizations with saved profiles, and the first organization with its permissions', async () => {
    localStorage.setItem(
      'quorvanta.org_settings.10',
      JSON.stringify({ orgName: 'Padaria Aurora', orgLogoUrl: '/api/v1/storage/files/3/download' }),
    );
    localStorage.setItem('quorvanta.org_settings.11', JSON.stringify({ orgName: '' }));
    localStorage.setItem('quorvanta.user_avatar.7', 'data:image/png;base64,AA==');
    const { api, patches } = fakeApi();
    const state = await run(api);
    expect(state.status).toBe('authenticated');
    expect(state.user).toMatchObject({
      id: 7,
      firstName: 'Ana',
      lastName: 'Souza',
      avatarUrl: 'data:image/png;base64,AA==',
    });
    expect(state.organizations).toEqual([
      {
        id: '10',
        name: 'Padaria Aurora',
        role: 'owner',
        isOwner: true,
        logoUrl: '/api/v1/storage/files/3/download',
      },
      { id: '11', name: 'Atacado', isOwner: false, logoUrl: 'server.png' },
    ]);
    expect(state).toMatchObject({
      activeOrganizationIndex: 0,
      activeOrganizationId: '10',
      permissions: ['customers.read'],
      activeModules: [{ code: 'customers' }],
      permissionsLoaded: true,
    });
    expect(patches).toEqual([
      { first_name: 'ANA', last_name: 'souza', avatar_url: 'data:image/png;base64,AA==' },
    ]);
  });

  it('keeps the server avatar and sends nothing when the user has one', async () => {
    localStorage.setItem('quorvanta.user_avatar.7', 'local.png');
    const { api, patches } = fakeApi({
      getMe: () => of({ id: 7, email: 'a@b.c', avatar_url: 'server.png' }),
    });
    expect((await run(api)).user?.avatarUrl).toBe('server.png');
    expect(patches).toEqual([]);
  });

  it('counts failed or malformed permission and module lists as empty', async () => {
    const { api } = fakeApi({
      getPermissions: unauthorized,
      getActiveModules: () => of({ data: 'nope' }),
    });
    const state = await run(api);
    expect(state).toMatchObject({
      status: 'authenticated',
      permissions: [],
      activeModules: [],
      permissionsLoaded: true,
    });
  });

  it('is authenticated with no organization when none loads or a later step breaks', async () => {
    const none = await run(fakeApi({ getOrganizations: () => of([]) }).api);
    expect(none).toMatchObject({
      status: 'authenticated',
      organizations: [],
      activeOrganizationId: null,
      activeOrganizationIndex: null,
    });

    TestBed.resetTestingModule();
    const broken: Storage = {
      getItem: () => {
        throw new Error('blocked');
      },
    } as unknown as Storage;
    const brokenApi = fakeApi({
      getOrganizations: () => {
        throw new Error('boom');
      },
    }).api;
    const state = await run(brokenApi, broken);
    expect(state).toMatchObject({
      status: 'authenticated',
      organizations: [],
      activeOrganizationId: null,
      activeOrganizationIndex: null,
    });
    expect(state.user?.id).toBe(7);
  });
});
