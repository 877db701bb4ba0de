import { HttpTestingController } from '@angular/common/http/testing';
import { TestBed } from '@angular/core/testing';
import { firstValueFrom, type Observable } from 'rxjs';

import { setupHttp } from '../api/api-testing';
import { AuthApiService, toOrganizationSummaries } from './auth-api.service';

describe('toOrganizationSummaries', () => {
  it.each<[string, unknown, unknown]>([
    [
      'a data list with a numeric id and no role',
      { data: [{ id: 7, name: 'Acme', is_owner: true }] },
      [{ id: '7', name: 'Acme', role: 'owner', isOwner: true }],
    ],
    [
      'a bare list',
      [{ id: 7, name: 'Acme', is_owner: true }],
      [{ id: '7', name: 'Acme', role: 'owner', isOwner: true }],
    ],
    [
      'camelCase fields',
      [{ id: 'b2', name: 'Beta', role: 'admin', logoUrl: '/l.png', isOwner: true }],
      [{ id: 'b2', name: 'Beta', role: 'admin', logoUrl: '/l.png', isOwner: true }],
    ],
    [
      'snake_case logo first, explicit role kept',
      [{ id: 1, name: 'C', role: 'member', logo_url: '/a', logoUrl: '/b', is_owner: true }],
      [{ id: '1', name: 'C', role: 'member', logoUrl: '/a', isOwner: true }],
    ],
    ['no role, not owner', [{ id: 2, name: 'D' }], [{ id: '2', name: 'D', isOwner: false }]],
    ['a missing name', [{ id: 3 }], [{ id: '3', name: '', isOwner: false }]],
    ['data that is not a list', { data: { id: 1 } }, []],
    ['an element without an id', [{ id: 1, name: 'A' }, { name: 'B' }], []],
    ['an element that is not an object', [null], []],
    ['text (an HTML page)', '<html></html>', []],
    ['null', null, []],
  ])('%s', (_name, answer, expected) => {
    expect(toOrganizationSummaries(answer)).toEqual(expected);
  });
});

describe('AuthApiService', () => {
  let api: AuthApiService;
  let http: HttpTestingController;

  beforeEach(() => {
    TestBed.resetTestingModule();
    http = setupHttp();
    api = TestBed.inject(AuthApiService);
  });
  afterEach(() => http.verify());

  it.each<[string, (a: AuthApiService) => Observable<unknown>, string, string, unknown]>([
    ['login', (a) => a.login({ email: 'e' }), 'POST', '/api/v1/auth/login', { email: 'e' }],
    ['register', (a) => a.register({ x: 1 }), 'POST', '/api/v1/auth/register', { x: 1 }],
    [
      'forgotPassword',
      (a) => a.forgotPassword({ email: 'e' }),
      'POST',
      '/api/v1/auth/forgot-password',
      { email: 'e' },
    ],
    [
      'resetPassword',
      (a) => a.resetPassword({ token: 't' }),
      'POST',
      '/api/v1/auth/reset-password',
      { token: 't' },
    ],
    [
      'verifyEmail',
      (a) => a.verifyEmail({ token: 't' }),
      'POST',
      '/api/v1/auth/verify-email',
      { token: 't' },
    ],
    [
      'resendVerification',
      (a) => a.resendVerification({ email: 'e' }),
      'POST',
      '/api/v1/auth/resend-verification',
      { email: 'e' },
    ],
    [
      'acceptInvitation',
      (a) => a.acceptInvitation({ token: 't' }),
      'POST',
      '/api/v1/invitations/accept',
      { token: 't' },
    ],
    ['logout', (a) => a.logout(), 'POST', '/api/v1/auth/logout', {}],
    ['getMe', (a) => a.getMe(), 'GET', '/api/v1/auth/me', null],
    ['getPermissions', (a) => a.getPermissions(), 'GET', '/api/v1/auth/permissions', null],
    [
      'updateCurrentProfile',
      (a) => a.updateCurrentProfile({ first_name: 'a' }),
      'PATCH',
      '/api/v1/users/profile',
      { first_name: 'a' },
    ],
    ['getActiveModules', (a) => a.getActiveModules(), 'GET', '/api/v1/modules/active', null],
  ])('%s sends %s %s and passes the answer through', async (_name, call, method, url, body) => {
    const result = firstValueFrom(call(api));
    const req = http.expectOne(url);
    expect(req.request.method).toBe(method);
    expect(req.request.body).toEqual(body);
    req.flush({ any: 'answer' });
    expect(await result).toEqual({ any: 'answer' });
  });

  it('passes HTTP errors of the other operations to the caller', async () => {
    const result = firstValueFrom(api.getMe());
    http
      .expectOne('/api/v1/auth/me')
      .flush({ error: 'no' }, { status: 401, statusText: 'Unauthorized' });
    await expect(result).rejects.toMatchObject({ status: 401 });
  });

  it('getOrganizations maps the answer and never fails', async () => {
    const ok = firstValueFrom(api.getOrganizations());
    http
      .expectOne('/api/v1/organizations')
      .flush({ data: [{ id: 7, name: 'Acme', is_owner: true }] });
    expect(await ok).toEqual([{ id: '7', name: 'Acme', role: 'owner', isOwner: true }]);

    const failed = firstValueFrom(api.getOrganizations());
    http
      .expectOne('/api/v1/organizations')
      .flush('<html>down</html>', { status: 502, statusText: 'Bad Gateway' });
    expect(await failed).toEqual([]);
  });
});
