import { TestBed } from '@angular/core/testing';
import { HttpTestingController } from '@angular/common/http/testing';

import { setupHttp } from '../api/api-testing';
import { AuthApiService } from '../auth/auth-api.service';
import { AuthStore } from './auth-store';
import { signInForTest } from './session-testing';
import { loadWorkspaceAccess } from './workspace-access';

describe('loadWorkspaceAccess', () => {
  let http: HttpTestingController;
  let store: AuthStore;
  const load = () => loadWorkspaceAccess(store, TestBed.inject(AuthApiService));
  const pending = () => [
    http.expectOne('/api/v1/auth/permissions'),
    http.expectOne('/api/v1/modules/active'),
  ];

  beforeEach(() => {
    http = setupHttp();
    store = TestBed.inject(AuthStore);
    signInForTest(store, [
      { id: '10', name: 'A', isOwner: true },
      { id: '11', name: 'B', isOwner: false },
    ]);
  });
  afterEach(() => http.verify());

  it('asks with the active organization and applies both lists', async () => {
    const done = load();
    const [permissions, modules] = pending();
    permissions.flush(['customers.read']);
    modules.flush([{ code: 'customers' }]);
    expect(await done).toBe(true);
    expect(store.permissions()).toEqual(['customers.read']);
    expect(store.activeModules()).toEqual([{ code: 'customers' }]);
    expect(store.permissionsLoaded()).toBe(true);
  });

  it('counts a failed or malformed list as empty', async () => {
    const done = load();
    const [permissions, modules] = pending();
    permissions.flush('no', { status: 500, statusText: 'Server Error' });
    modules.flush({ not: 'a list' });
    expect(await done).toBe(true);
    expect([store.permissions(), store.activeModules(), store.permissionsLoaded()]).toEqual([
      [],
      [],
      true,
    ]);
  });

  it('drops answers that arrive after the user left the organization', async () => {
    const first = load();
    const [firstPermissions, firstModules] = pending();
    store.setActiveOrganization(1, '11');
    const second = load();
    const [secondPermissions, secondModules] = pending();
    secondPermissions.flush(['b.read']);
    secondModules.flush(['b-module']);
    expect(await second).toBe(true);
    firstPermissions.flush(['a.admin']);
    firstModules.flush(['a-module']);
    expect(await first).toBe(false);
    expect(store.permissions()).toEqual(['b.read']);
    expect(store.activeModules()).toEqual(['b-module']);
  });

  it('the newest load wins, also when the user came back to the same organization', async () => {
    const stale = load();
    const [stalePermissions, staleModules] = pending();
    store.setActiveOrganization(1, '11');
    store.setActiveOrganization(0, '10');
    const fresh = load();
    const [freshPermissions, freshModules] = pending();
    freshPermissions.flush(['a.read']);
    freshModules.flush([]);
    expect(await fresh).toBe(true);
    stalePermissions.flush(['a.admin']);
    staleModules.flush([]);
    expect(await stale).toBe(false);
    expect(store.permissions()).toEqual(['a.read']);
  });
});
