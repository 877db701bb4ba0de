import { HttpTestingController } from '@angular/common/http/testing';
import { TestBed } from '@angular/core/testing';
import { firstValueFrom } from 'rxjs';
import { RequestCase, expectRequestLine, setupHttp } from './api-testing';
import { MembersService } from './members.service';
import { normalizeMember, normalizeMembersPage, readRoleList } from './members-normalize';

describe('normalizeMembersPage', () => {
  const m = (id: number) => ({
    id,
    user_id: id,
    first_name: 'A',
    last_name: 'B',
    email: 'a@b',
    status: 'active',
    roles: [],
  });
  const list = (n: number) => Array.from({ length: n }, (_, i) => m(i + 1));

  it.each([
    ['empty answer', null, 1, 20, { total: 0, page: 1, limit: 20, total_pages: 1, rows: 0 }],
    [
      'bare list of 45, limit 20',
      list(45),
      1,
      20,
      { total: 45, page: 1, limit: 20, total_pages: 3, rows: 45 },
    ],
    ['bare empty list', [], 2, 20, { total: 0, page: 2, limit: 20, total_pages: 1, rows: 0 }],
    [
      'data with its own counts',
      { data: list(2), total: 42, total_pages: 5, page: 3, limit: 2 },
      1,
      20,
      { total: 42, page: 3, limit: 2, total_pages: 5, rows: 2 },
    ],
    [
      'data without counts',
      { data: list(21) },
      1,
      20,
      { total: 21, page: 1, limit: 20, total_pages: 2, rows: 21 },
    ],
    [
      'items, empty',
      { items: [] },
      1,
      20,
      { total: 0, page: 1, limit: 20, total_pages: 1, rows: 0 },
    ],
    [
      'items with total',
      { items: list(3), total: 60 },
      1,
      20,
      { total: 60, page: 1, limit: 20, total_pages: 3, rows: 3 },
    ],
    [
      'data preferred over items',
      { data: list(1), items: list(4) },
      1,
      20,
      { total: 1, page: 1, limit: 20, total_pages: 1, rows: 1 },
    ],
    [
      'unexpected object',
      { members: list(3) },
      1,
      20,
      { total: 0, page: 1, limit: 20, total_pages: 1, rows: 0 },
    ],
    ['a text', 'oops', 4, 10, { total: 0, page: 4, limit: 10, total_pages: 1, rows: 0 }],
  ])('%s', (_name, answer, page, limit, expected) => {
    const { data, ...rest } = normalizeMembersPage(answer, page, limit);
    expect({ ...rest, rows: data.length }).toEqual(expected);
  });

  const fullMember = () => ({
    id: 1,
    user_id: 9,
    first_name: 'Ana',
    last_name: 'Lima',
    email: 'a@x',
    status: 'suspended',
    is_owner: true,
    roles: [{ role_id: 2 }],
  });
  it.each([
    [
      'only user_id',
      { user_id: 7 },
      { id: 7, user_id: 7, first_name: '', last_name: '', email: '', status: 'active', roles: [] },
    ],
    [
      'only id',
      { id: 3, roles: 'admin' },
      { id: 3, user_id: 3, first_name: '', last_name: '', email: '', status: 'active', roles: [] },
    ],
    ['full member keeps its fields', fullMember(), fullMember()],
  ])('member with %s', (_name, raw, expected) => {
    expect(normalizeMember(raw)).toEqual(expected);
  });
});

describe('readRoleList', () => {
  it.each([
    ['a list', [{ id: 1 }], [{ id: 1 }]],
    ['data', { data: [{ id: 2 }] }, [{ id: 2 }]],
    ['items', { items: [{ id: 3 }] }, [{ id: 3 }]],
    ['nothing usable', { data: 'x' }, []],
    ['null', null, []],
  ])('%s', (_name, answer, expected) => {
    expect(readRoleList(answer)).toEqual(expected);
  });
});

describe('MembersService', () => {
  let http: HttpTestingController;
  let api: MembersService;

  beforeEach(() => {
    http = setupHttp();
    api = TestBed.inject(MembersService);
  });
  afterEach(() => http.verify());

  const cases: RequestCase<MembersService>[] = [
    [
      'members, defaults',
      (a) => a.getMembers(),
      'GET /api/v1/organizations/members?page=1&limit=20',
    ],
    ['roles', (a) => a.getRoles(), 'GET /api/v1/organizations/roles?page=1&limit=100'],
    [
      'status',
      (a) => a.updateMemberStatus(12, 'suspended'),
      'PATCH /api/v1/organizations/members/12/status?status=suspended',
    ],
    [
      'status is encoded',
      (a) => a.updateMemberStatus(12, 'a&b=c'),
      'PATCH /api/v1/organizations/members/12/status?status=a%26b%3Dc',
    ],
    ['assign role', (a) => a.assignRole(12, 3), 'POST /api/v1/organizations/members/12/roles/3'],
    ['remove role', (a) => a.removeRole(12, 3), 'DELETE /api/v1/organizations/members/12/roles/3'],
    ['remove member', (a) => a.removeMember('u/1'), 'DELETE /api/v1/organizations/members/u%2F1'],
  ];

  it.each(cases)('%s', (_name, call, line) => {
    expectRequestLine(http, api, call, line);
  });

  it('sends empty objects to status and role writes', () => {
    api.updateMemberStatus(12, 'suspended').subscribe();
    api.assignRole(12, 3).subscribe();
    for (const req of http.match(() => true)) {
      expect(req.request.body).toEqual({});
      req.flush({});
    }
  });

  it.each([
    [
      'with a last name',
      { first_name: 'Ana', last_name: 'Lima', email: 'a@x', role_id: 2 },
      { first_name: 'Ana', last_name: 'Lima', email: 'a@x', role_id: 2 },
    ],
    [
      'without a last name',
      { first_name: 'Ana', last_name: '  ', email: 'a@x', role_id: 2 },
      { first_name: 'Ana', email: 'a@x', role_id: 2 },
    ],
  ])('adds a member %s', (_name, input, body) => {
    api.addMember(input).subscribe();
    const req = http.expectOne('/api/v1/organizations/members');
    expect(req.request.body).toEqual(body);
    req.flush({});
  });

  it('normalises the page it receives, with the page asked for', async () => {
    const result = firstValueFrom(api.getMembers(2, 10));
    http.expectOne(() => true).flush([{ user_id: 5 }]);
    expect(await result).toEqual({
      data: [
        {
          id: 5,
          user_id: 5,
          first_name: '',
          last_name: '',
          email: '',
          status: 'active',
          roles: [],
        },
      ],
      total: 1,
      page: 2,
      limit: 10,
      total_pages: 1,
    });
  });
});
