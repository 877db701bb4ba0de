import { HttpTestingController } from '@angular/common/http/testing';
import { TestBed } from '@angular/core/testing';

import { RequestCase, expectRequestLine, setupHttp } from '../../core/api/api-testing';
import { defaultControls } from '../shared/settings.models';
import { OrganizationControlsService } from './organization-controls.service';
import { OrganizationRolesService } from './organization-roles.service';
import { OrganizationSettingsEndpoints } from './organization-settings-endpoints.service';

interface Services {
  roles: OrganizationRolesService;
  controls: OrganizationControlsService;
  screen: OrganizationSettingsEndpoints;
}

describe('settings endpoints', () => {
  let http: HttpTestingController;
  let services: Services;

  beforeEach(() => {
    http = setupHttp();
    services = {
      roles: TestBed.inject(OrganizationRolesService),
      controls: TestBed.inject(OrganizationControlsService),
      screen: TestBed.inject(OrganizationSettingsEndpoints),
    };
  });
  afterEach(() => http.verify());

  const body = { name: 'Caixa', permission_ids: [1] };
  // [name, call, request line, X-Organization-ID set by the call]
  const cases: [...RequestCase<Services>, string | null][] = [
    ['roles', (s) => s.roles.getRoles(), 'GET /api/v1/organizations/roles?page=1&limit=100', null],
    [
      'permissions',
      (s) => s.roles.getPermissions(),
      'GET /api/v1/permissions?page=1&limit=100',
      null,
    ],
    ['create role', (s) => s.roles.createRole(body), 'POST /api/v1/organizations/roles', null],
    ['update role', (s) => s.roles.updateRole(4, body), 'PUT /api/v1/organizations/roles/4', null],
    ['delete role', (s) => s.roles.deleteRole(4), 'DELETE /api/v1/organizations/roles/4', null],
    ['controls', (s) => s.controls.get(), 'GET /api/v1/settings/organization/controls', null],
    [
      'save controls',
      (s) => s.controls.save(defaultControls),
      'PUT /api/v1/settings/organization/controls',
      null,
    ],
    [
      'profile',
      (s) => s.screen.getProfile('10'),
      'GET /api/v1/settings/organization/profile',
      '10',
    ],
    [
      'older setting',
      (s) => s.screen.getStoredProfileSetting('10'),
      'GET /api/v1/settings/organization?module=branding&limit=50',
      '10',
    ],
    [
      'save profile',
      (s) => s.screen.saveProfile('10', {}),
      'PUT /api/v1/settings/organization/profile',
      '10',
    ],
    ['save name', (s) => s.screen.saveName('10', 'A'), 'PUT /api/v1/organizations/current', '10'],
    [
      'modules',
      (s) => s.screen.getModules('10'),
      'GET /api/v1/organizations/current/modules?limit=100',
      '10',
    ],
    [
      'module status',
      (s) => s.screen.setModuleStatus('10', 'a/b', 'active'),
      'PUT /api/v1/organizations/current/modules/a%2Fb/status',
      '10',
    ],
    [
      'module phase',
      (s) => s.screen.setModuleRelease('sales', 'beta'),
      'PUT /api/v1/modules/sales/status',
      null,
    ],
    [
      'audit page 3',
      (s) => s.screen.getAudit('10', 3),
      'GET /api/v1/audit/organization?limit=10&offset=20',
      '10',
    ],
  ];

  it.each(cases)('%s', (_name, call, line, organization) => {
    const req = expectRequestLine(http, services, call, line);
    expect(req.request.headers.get('X-Organization-ID')).toBe(organization);
  });

  it('sends the role and module bodies as given', () => {
    services.roles.createRole({ name: 'A', permission_ids: [] }).subscribe();
    expect(http.expectOne(() => true).request.body).toEqual({ name: 'A', permission_ids: [] });
    services.screen.setModuleStatus('10', 'sales', 'inactive').subscribe();
    expect(http.expectOne(() => true).request.body).toEqual({ status: 'inactive' });
  });
});
