import { HttpTestingController } from '@angular/common/http/testing';
import { TestBed } from '@angular/core/testing';
import { RequestCase, expectRequestLine, setupHttp } from '../core/api/api-testing';
import { SKIP_OFFLINE_CACHE } from '../core/api/offline-cache-context';
import { PlatformAdminService } from './platform-admin.service';
import { PlatformSettingsService } from './platform-settings.service';

describe('PlatformSettingsService', () => {
  let http: HttpTestingController;
  let api: PlatformSettingsService;

  beforeEach(() => {
    http = setupHttp();
    api = TestBed.inject(PlatformSettingsService);
  });
  afterEach(() => http.verify());

  const cases: RequestCase<PlatformSettingsService>[] = [
    ['every module', (a) => a.list(), 'GET /api/v1/settings/platform?limit=10'],
    [
      'one module, encoded',
      (a) => a.list('a&b'),
      'GET /api/v1/settings/platform?module=a%26b&limit=10',
    ],
    [
      'save',
      (a) => a.save({ key: 'k', value: {}, module_name: 'core' }),
      'POST /api/v1/settings/platform',
    ],
    ['transport', (a) => a.getMailTransport(), 'GET /api/v1/settings/platform/mail-transport'],
    [
      'switch transport',
      (a) => a.setMailTransport('resend'),
      'PUT /api/v1/settings/platform/mail-transport',
    ],
    ['smtp', (a) => a.getSMTP(), 'GET /api/v1/settings/platform/smtp'],
    ['smtp test', (a) => a.testSMTP('a@b.c'), 'POST /api/v1/settings/platform/smtp/test'],
    ['resend', (a) => a.getResend(), 'GET /api/v1/settings/platform/resend'],
  ];
  it.each(cases)('%s', (_name, call, line) => {
    const req = expectRequestLine(http, api, call, line);
    if (req.request.method === 'GET')
      expect(req.request.context.get(SKIP_OFFLINE_CACHE)).toBe(true);
  });
});

describe('PlatformAdminService', () => {
  let http: HttpTestingController;
  let api: PlatformAdminService;

  beforeEach(() => {
    http = setupHttp();
    api = TestBed.inject(PlatformAdminService);
  });
  afterEach(() => http.verify());

  const cases: RequestCase<PlatformAdminService>[] = [
    ['users, defaults', (a) => a.listUsers(), 'GET /api/v1/users?page=1&limit=10'],
    [
      'users, blank search dropped',
      (a) => a.listUsers(2, '   '),
      'GET /api/v1/users?page=2&limit=10',
    ],
    [
      'users, trimmed search',
      (a) => a.listUsers(3, ' ana '),
      'GET /api/v1/users?page=3&limit=10&search=ana',
    ],
    ['approve', (a) => a.approveUser(7), 'PATCH /api/v1/users/7/approve'],
    ['status', (a) => a.setUserStatus(7, 'suspended'), 'PATCH /api/v1/users/7/status'],
    ['sessions', (a) => a.revokeUserSessions(7), 'POST /api/v1/users/7/revoke-sessions'],
    ['reset', (a) => a.sendPasswordReset(7), 'POST /api/v1/users/7/password-reset'],
    ['verify', (a) => a.resendVerification(7), 'POST /api/v1/users/7/resend-verification'],
    ['impersonate', (a) => a.impersonateUser(7), 'POST /api/v1/users/7/impersonate'],
    [
      'update user, id encoded',
      (a) => a.updateUser('a/b', { first_name: '', last_name: '', email: '', phone: null }),
      'PATCH /api/v1/users/a%2Fb',
    ],
    ['delete user', (a) => a.deleteUser(7), 'DELETE /api/v1/users/7'],
    [
      'organizations',
      (a) => a.listOrganizations(1, 'pad'),
      'GET /api/v1/platform/organizations?page=1&limit=10&search=pad',
    ],
    [
      'create organization',
      (a) => a.createOrganization({ name: 'a', slug: 'a' }),
      'POST /api/v1/organizations',
    ],
    [
      'update organization',
      (a) => a.updateOrganization(3, { name: 'a', slug: 'a' }),
      'PUT /api/v1/platform/organizations/3',
    ],
    [
      'delete organization',
      (a) => a.deleteOrganization(3),
      'DELETE /api/v1/platform/organizations/3',
    ],
    [
      'feedbacks, empty filters dropped',
      (a) => a.listFeedbacks(1, '', '', ''),
      'GET /api/v1/platform/feedbacks?page=1&limit=10',
    ],
    [
      'feedbacks, every filter in order',
      (a) => a.listFeedbacks(2, ' bug ', 'new', 'idea'),
      'GET /api/v1/platform/feedbacks?page=2&limit=10&search=bug&status=new&type=idea',
    ],
    ['one feedback', (a) => a.getFeedback(4), 'GET /api/v1/platform/feedbacks/4'],
    [
      'update feedback',
      (a) => a.updateFeedback(4, { type: 'bug', message: 'm' }),
      'PUT /api/v1/platform/feedbacks/4',
    ],
    ['delete feedback', (a) => a.deleteFeedback(4), 'DELETE /api/v1/platform/feedbacks/4'],
    ['modules', (a) => a.listModules(2), 'GET /api/v1/modules/all?page=2&limit=10'],
    [
      'module status, key encoded',
      (a) => a.setModuleStatus('a b', 'inactive'),
      'PUT /api/v1/modules/a%20b/status',
    ],
    ['audit, first page', (a) => a.listAuditLogs(), 'GET /api/v1/audit/platform?limit=10&offset=0'],
    [
      'audit, third page',
      (a) => a.listAuditLogs(3),
      'GET /api/v1/audit/platform?limit=10&offset=20',
    ],
    ['business types', (a) => a.listBusinessTypes(), 'GET /api/v1/template-admin/business-types'],
    [
      'update business type',
      (a) => a.updateBusinessType(2, { code: 'c', name: 'n', description: '', is_active: true }),
      'PUT /api/v1/template-admin/business-types/2',
    ],
    ['models', (a) => a.listModels(), 'GET /api/v1/template-admin/models'],
    ['update model', (a) => a.updateModel(5, {} as never), 'PUT /api/v1/template-admin/models/5'],
  ];
  it.each(cases)('%s', (_name, call, line) => {
    const req = expectRequestLine(http, api, call, line);
    if (req.request.method === 'GET')
      expect(req.request.context.get(SKIP_OFFLINE_CACHE)).toBe(true);
  });

  it('registers a feedback from the console page', () => {
    api.createFeedback({ type: 'bug', message: 'mensagem longa' }).subscribe();
    const req = http.expectOne('/api/v1/platform/feedbacks');
    expect(req.request.body).toEqual({
      type: 'bug',
      message: 'mensagem longa',
      page_path: '/platform/feedbacks',
    });
    req.flush({});
  });

  it('sends an invitation under the organization it names, as text, and without one under none', () => {
    api.inviteUser({ first_name: 'A', last_name: 'B', email: 'a@b.c' }, 12).subscribe();
    api.inviteUser({ first_name: 'A', last_name: 'B', email: 'a@b.c' }, null).subscribe();
    const [named, plain] = http.match('/api/v1/users/invite');
    expect(named.request.headers.get('X-Organization-ID')).toBe('12');
    expect(plain.request.headers.has('X-Organization-ID')).toBe(false);
    named.flush({});
    plain.flush({});
  });
});
