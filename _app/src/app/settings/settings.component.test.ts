import { provideHttpClient } from '@angular/common/http';
import {
  HttpTestingController,
  TestRequest,
  provideHttpClientTesting,
} from '@angular/common/http/testing';
import { TestBed } from '@angular/core/testing';
import { ActivatedRoute, Router, provideRouter } from '@angular/router';
import { BehaviorSubject } from 'rxjs';

import { SyncService } from '../core/offline/sync.service';
import { SYNC_QUEUE_STORAGE_KEY } from '../core/offline/sync-queue-item';
import { AuthStore } from '../core/session/auth-store';
import { signInForTest, testUser } from '../core/session/session-testing';
import { organizationUpdatedEvent } from '../core/session/organization-profile';
import { ToastService } from '../core/toast/toast.service';
import { ControlsStore } from './controls/controls.store';
import { GeneralStore } from './general/general.store';
import { ModulesStore } from './modules/modules.store';
import { RolesStore } from './roles/roles.store';
import { SettingsComponent } from './settings.component';

const OWNER_CODES = [
  'organizations.update',
  'users.create',
  'users.update',
  'users.delete',
  'roles.manage',
  'modules.write',
];

describe('SettingsComponent', () => {
  let http: HttpTestingController;
  let store: AuthStore;

  function setup({ tab = 'general', permissions = OWNER_CODES } = {}) {
    const data = new BehaviorSubject<Record<string, unknown>>({ tab });
    TestBed.configureTestingModule({
      providers: [
        provideHttpClient(),
        provideHttpClientTesting(),
        provideRouter([]),
        { provide: ActivatedRoute, useValue: { snapshot: { data: { tab } }, data } },
      ],
    });
    http = TestBed.inject(HttpTestingController);
    store = TestBed.inject(AuthStore);
    signInForTest(
      store,
      [
        { id: '10', name: 'Padaria Aurora', isOwner: true },
        { id: '11', name: 'Aurora Atacado', isOwner: false },
      ],
      { user: testUser({ email: 'ana@x' }), permissions },
    );
    vi.spyOn(TestBed.inject(Router), 'navigateByUrl').mockResolvedValue(true);
    const fixture = TestBed.createComponent(SettingsComponent);
    fixture.detectChanges();
    const injector = fixture.debugElement.injector;
    const el = fixture.nativeElement as HTMLElement;
    return {
      fixture,
      el,
      general: injector.get(GeneralStore),
      controls: injector.get(ControlsStore),
      modules: injector.get(ModulesStore),
      roles: injector.get(RolesStore),
      data,
      toasts: () =>
        TestBed.inject(ToastService)
          .toasts()
          .map((t) => `${t.tone}: ${t.message}`),
      /** Renders until `check` passes: answers reach the tabs on later turns. */
      render: <T>(check: () => T) =>
        vi.waitFor(() => {
          fixture.detectChanges();
          return check();
        }),
    };
  }

  // Takes the matching requests out of the pending list.
  const pending = (path: string, org?: string): TestRequest[] =>
    http.match(
      (r) =>
        r.url.split('?')[0] === path &&
        (org === undefined || r.headers.get('X-Organization-ID') === org),
    );
  const one = (path: string, org?: string): TestRequest => {
    const found = pending(path, org);
    expect(found).toHaveLength(1);
    return found[0];
  };
  const fail = (req: TestRequest, error: object = { error: 'falhou' }) =>
    req.flush(error, { status: 500, statusText: 'Erro' });

  beforeEach(() => localStorage.clear());
  afterEach(() => {
    vi.useRealTimers();
    vi.restoreAllMocks();
  });

  it('starts with one request each, and follows a switch without applying the first organization’s late answers', async () => {
    localStorage.setItem(
      'quorvanta.org_settings.10',
      JSON.stringify({ orgName: 'Padaria Aurora', orgDescription: 'Pães desde 1990' }),
    );
    const t = setup();
    expect(t.general.fields().orgDescription).toBe('Pães desde 1990');
    const profile10 = one('/api/v1/settings/organization/profile', '10');
    const controls10 = one('/api/v1/settings/organization/controls');
    const metrics10 = one('/api/v1/storage/metrics');

    store.setActiveOrganization(1, '11');
    t.fixture.detectChanges();
    // The fields start over: nothing of the first organization shows or could be saved here.
    expect(t.general.fields()).toMatchObject({
      orgName: 'Aurora Atacado',
      orgShortName: 'Aurora',
      orgDescription: '',
    });
    const profile11 = one('/api/v1/settings/organization/profile', '11');
    const controls11 = pending('/api/v1/settings/organization/controls').find(
      (r) => r !== controls10,
    )!;

    // The first organization's reads are dropped with it.
    expect([profile10.cancelled, controls10.cancelled, metrics10.cancelled]).toEqual([
      true,
      true,
      true,
    ]);
    expect(t.general.fields()).toMatchObject({
      orgName: 'Aurora Atacado',
      city: '',
      documentTaxId: '',
    });
    expect(t.controls.loaded()).toBe(false);
    expect(JSON.parse(localStorage.getItem('quorvanta.org_settings.10')!)).not.toHaveProperty(
      'city',
    );

    profile11.flush({ data: { orgName: 'Aurora Atacado Ltda', city: 'Olinda' } });
    controls11.flush({ weekly_digest: false });
    expect(t.general.fields()).toMatchObject({ orgName: 'Aurora Atacado Ltda', city: 'Olinda' });
    expect(store.organizations()[1].name).toBe('Aurora Atacado Ltda');
    expect(t.controls.loaded()).toBe(true);
  });

  it('falls back to the older stored setting for an empty profile, and discard really discards', async () => {
    const t = setup();
    one('/api/v1/settings/organization/profile').flush({});
    one('/api/v1/settings/organization').flush({
      data: [
        {
          key: 'organization_profile',
          module_name: 'branding',
          value: '{"orgName":"Aurora Antiga","state":"sao paulo"}',
        },
      ],
    });
    expect(t.general.fields()).toMatchObject({ orgName: 'Aurora Antiga', state: 'SP' });

    t.general.set('orgDescription', 'rascunho');
    t.general.discard();
    expect(t.general.fields().orgDescription).toBe('');
    expect(t.toasts()).toContain('info: Alterações descartadas e dados recarregados.');
  });

  it.each<[string, boolean, (profile: TestRequest) => void]>([
    [
      'both profile reads failed',
      false,
      (profile) => {
        fail(profile);
        fail(one('/api/v1/settings/organization'));
      },
    ],
    [
      'the profile failed and the older setting holds none',
      false,
      (profile) => {
        fail(profile);
        one('/api/v1/settings/organization').flush({ data: [] });
      },
    ],
    [
      'the profile failed and the older setting holds one',
      true,
      (profile) => {
        fail(profile);
        one('/api/v1/settings/organization').flush({
          data: [{ key: 'organization_profile', value: { orgName: 'Aurora', city: 'Olinda' } }],
        });
      },
    ],
  ])('%s: the identity can be saved: %s', async (_name, saves, answer) => {
    localStorage.setItem(
      'quorvanta.org_settings.10',
      JSON.stringify({ orgName: 'Padaria Aurora', website: 'antigo.example', city: 'Recife' }),
    );
    const t = setup();
    answer(one('/api/v1/settings/organization/profile', '10'));
    t.fixture.detectChanges();
    const button = [...t.el.querySelectorAll<HTMLButtonElement>('button[type=submit]')].find((b) =>
      b.textContent?.includes('Salvar organização'),
    )!;
    expect(button.disabled).toBe(!saves);
    expect(t.el.textContent?.includes('Não foi possível carregar os dados salvos')).toBe(!saves);
    void t.general.save();
    expect(pending('/api/v1/settings/organization/profile')).toHaveLength(saves ? 1 : 0);
    expect(pending('/api/v1/organizations/current')).toHaveLength(saves ? 1 : 0);
  });

  it('a retry after both reads failed takes the server’s values under what was typed, and a double click saves once', async () => {
    const t = setup();
    fail(one('/api/v1/settings/organization/profile', '10'));
    fail(one('/api/v1/settings/organization'));
    t.general.set('orgName', 'Aurora Digitado');
    t.general.session.retry();
    one('/api/v1/settings/organization/profile', '10').flush({
      orgName: 'Aurora Servidor',
      city: 'Olinda',
      country: 'Brasil',
    });
    expect(t.general.fields()).toMatchObject({ orgName: 'Aurora Digitado', city: 'Olinda' });
    const first = t.general.save();
    void t.general.save();
    const [profile] = pending('/api/v1/settings/organization/profile');
    expect(profile.request.body).toMatchObject({ orgName: 'Aurora Digitado', city: 'Olinda' });
    const [name] = pending('/api/v1/organizations/current');
    expect([
      pending('/api/v1/settings/organization/profile'),
      pending('/api/v1/organizations/current'),
    ]).toEqual([[], []]);
    profile.flush({});
    name.flush({});
    await first;
    expect(t.toasts()).toEqual(['success: Identidade e dados da organização salvos com sucesso!']);
  });

  it('reports a failed name PUT as an error, not as saved', async () => {
    const t = setup();
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const announced = vi.fn();
    window.addEventListener(organizationUpdatedEvent, announced);
    one('/api/v1/settings/organization/profile').flush({
      orgName: 'Padaria Aurora',
      country: 'Brasil',
    });
    const saving = t.general.save();
    expect(announced).toHaveBeenCalledTimes(1);
    one('/api/v1/settings/organization/profile').flush({});
    fail(one('/api/v1/organizations/current', '10'), { error: 'Nome já usado' });
    await saving;
    window.removeEventListener(organizationUpdatedEvent, announced);
    expect(t.toasts()).toEqual(['error: Nome já usado']);
    expect(t.general.saveSuccess()).toBe(false);
    expect(t.general.busy()).toBe(false);
  });

  it('fills a short name the cached profile lacks from the session, as on a first visit', () => {
    localStorage.setItem(
      'quorvanta.org_settings.10',
      JSON.stringify({ orgName: 'Padaria Aurora', country: 'Brasil' }),
    );
    const t = setup();
    expect(t.general.fields().orgShortName).toBe('Padaria');
    one('/api/v1/settings/organization/profile').flush({ orgName: 'Padaria Aurora' });
    expect(t.general.fields().orgShortName).toBe('Padaria');
  });

  it.each([
    ['an upload saved', true, ['success: Logo enviada e salva com sucesso!']],
    ['an upload whose save fails', false, ['error: falhou']],
  ])('logo: %s gives one toast, after the save', async (_name, saves, toasts) => {
    const t = setup();
    one('/api/v1/settings/organization/profile').flush({ orgName: 'Padaria Aurora' });
    const file = new File(['x'], 'logo.png', { type: 'image/png' });
    t.general.onLogoSelected({ files: [file], value: 'logo.png' } as unknown as HTMLInputElement);
    one('/api/v1/storage/files').flush({ data: { id: 'f-77' } });
    expect(t.toasts()).toEqual([]);
    const put = one('/api/v1/settings/organization/profile');
    if (saves) put.flush({});
    else fail(put);
    one('/api/v1/organizations/current').flush({});
    await t.render(() => expect(t.toasts()).toEqual(toasts));
  });

  it('saves offline as two queued changes, profile first, sends no event and clears the mark after 2500 ms', async () => {
    const t = setup();
    one('/api/v1/settings/organization/profile').flush({ orgName: 'Padaria Aurora' });
    const sync = TestBed.inject(SyncService);
    window.dispatchEvent(new Event('offline'));
    const announced = vi.fn();
    window.addEventListener(organizationUpdatedEvent, announced);
    vi.useFakeTimers();
    t.general.set('orgName', ' Padaria Aurora Centro ');
    await t.general.save();
    window.removeEventListener(organizationUpdatedEvent, announced);

    expect(
      sync.queue().map((i) => [i.resource, i.method, i.url, i.organizationId, i.label]),
    ).toEqual([
      [
        'settings',
        'PUT',
        '/api/v1/settings/organization/profile',
        '10',
        'Atualizar dados da organização ( Padaria Aurora Centro )',
      ],
      [
        'organization',
        'PUT',
        '/api/v1/organizations/current',
        '10',
        'Atualizar nome da organização ( Padaria Aurora Centro )',
      ],
    ]);
    expect(sync.queue()[1].body).toEqual({ name: 'Padaria Aurora Centro' });
    expect(announced).not.toHaveBeenCalled();
    expect(pending('/api/v1/settings/organization/profile')).toHaveLength(0);
    expect(t.general.saveSuccess()).toBe(true);
    vi.advanceTimersByTime(2499);
    expect(t.general.saveSuccess()).toBe(true);
    vi.advanceTimersByTime(1);
    expect(t.general.saveSuccess()).toBe(false);
  });

  it('keeps the cached values while a settings change of this organization waits in the queue', () => {
    localStorage.setItem('quorvanta.org_settings.10', JSON.stringify({ orgName: 'Nome Local' }));
    const queued = {
      id: 'q1',
      resource: 'settings',
      method: 'PUT',
      organizationId: '10',
      ownerId: 'user:1',
      label: 'x',
      body: {},
      createdAt: 1,
      attempts: 0,
    };
    localStorage.setItem(SYNC_QUEUE_STORAGE_KEY, JSON.stringify([queued]));
    const t = setup();
    expect(pending('/api/v1/settings/organization/profile')).toHaveLength(0);
    expect(t.general.fields().orgName).toBe('Nome Local');
  });

  it('says so when the controls cannot be read, and reads them again on retry', async () => {
    const t = setup({ tab: 'preferences' });
    fail(one('/api/v1/settings/organization/controls'));
    await t.render(() =>
      expect(t.el.textContent).toContain('Não foi possível carregar os controles'),
    );
    expect(t.el.querySelectorAll('[role="switch"]')).toHaveLength(0);
    [...t.el.querySelectorAll('button')]
      .find((b) => b.textContent?.includes('Tentar novamente'))!
      .click();
    one('/api/v1/settings/organization/controls').flush({ weekly_digest: true });
    await t.render(() =>
      expect(t.el.querySelectorAll('[role="switch"]').length).toBeGreaterThan(0),
    );
  });

  it('acts on controls only once loaded, one save at a time, and rolls a failure back', async () => {
    const t = setup({ tab: 'preferences' });
    const digest = () =>
      Array.from(t.el.querySelectorAll<HTMLButtonElement>('[role="switch"]')).find(
        (b) => b.getAttribute('aria-label') === 'Resumo semanal executivo',
      )!;
    await t.render(() => expect(digest()).toBeDefined());
    expect(digest().disabled).toBe(true);
    t.controls.toggle('weekly_digest');
    expect(http.match((r) => r.method === 'PUT')).toHaveLength(0);

    one('/api/v1/settings/organization/controls').flush({
      weekly_digest: false,
      require_2fa: false,
    });
    await t.render(() => expect(digest().disabled).toBe(false));
    digest().click();
    t.controls.toggle('require_2fa');
    await t.render(() => expect(digest().getAttribute('aria-checked')).toBe('true'));
    const put = one('/api/v1/settings/organization/controls');
    expect(put.request.body).toMatchObject({ weekly_digest: true, require_2fa: false });
    expect(digest().getAttribute('aria-checked')).toBe('true');
    expect(digest().disabled).toBe(true);

    fail(put);
    await t.render(() => expect(digest().getAttribute('aria-checked')).toBe('false'));
    expect(t.controls.controls().require_2fa).toBe(false);
    expect(t.toasts()).toContain('error: Não foi possível atualizar o controle da organização.');
  });

  it('sends one request for a double click on a module switch', async () => {
    const t = setup({ tab: 'modules' });
    one('/api/v1/organizations/current/modules', '10').flush({
      data: [{ key: 'customers', name: 'Clientes', status: 'active', global_status: 'active' }],
    });
    const toggle = await t.render(() => t.el.querySelector<HTMLButtonElement>('[role="switch"]')!);
    await t.render(() => expect(toggle.disabled).toBe(false));
    toggle.click();
    t.modules.toggle('customers');
    await t.render(() => expect(toggle.disabled).toBe(true));
    const put = one('/api/v1/organizations/current/modules/customers/status', '10');
    expect(put.request.body).toEqual({ status: 'inactive' });
    put.flush({});
    await t.render(() => expect(toggle.disabled).toBe(false));
    expect(toggle.getAttribute('aria-checked')).toBe('false');
  });

  it('will not save a custom role whose answer only counts its permissions', async () => {
    const t = setup({ tab: 'roles' });
    one('/api/v1/organizations/roles').flush({
      data: [{ id: 4, name: 'Caixa', permissions_count: 12 }],
    });
    one('/api/v1/permissions').flush([{ id: 1, name: 'customers.read' }]);
    const [role] = await t.render(() => {
      expect(t.roles.rolesList()).toHaveLength(1);
      return t.roles.rolesList();
    });
    t.roles.openRole(role);
    await t.render(() => expect(document.body.textContent).toContain('não pode ser salvo aqui'));
    expect(t.roles.canSaveRole()).toBe(false);
    t.roles.saveRole();
    expect(pending('/api/v1/organizations/roles/4')).toHaveLength(0);
    expect(document.body.textContent).toContain('não pode ser salvo aqui');
  });

  it('lets a user without rights see but not act', async () => {
    const t = setup({ permissions: [] });
    one('/api/v1/settings/organization/profile').flush({ orgName: 'Padaria Aurora' });
    one('/api/v1/settings/organization/controls').flush({});
    await t.render(() => expect(t.el.querySelector('fieldset')!.disabled).toBe(true));
    expect(t.el.querySelector('button[type="submit"]')).toBeNull();
    await t.general.save();
    t.general.removeLogo();
    t.general.togglePalettePicker();
    t.controls.toggle('weekly_digest');
    expect(t.general.isPalettePickerOpen()).toBe(false);
    expect(http.match(() => true).filter((r) => r.request.method !== 'GET')).toHaveLength(0);
    expect(t.toasts()).toEqual([]);
  });

  it.each([
    ['a 5 MiB image', 5 * 1024 * 1024, 'image/png', null],
    [
      'one byte more',
      5 * 1024 * 1024 + 1,
      'image/png',
      'warning: A imagem da logo deve ter no máximo 5 MB.',
    ],
    [
      'a PDF',
      10,
      'application/pdf',
      'error: Selecione um arquivo de imagem válido (PNG, JPG, SVG, WebP).',
    ],
  ])('logo: %s', (_name, size, type, refusal) => {
    const t = setup();
    one('/api/v1/settings/organization/profile', '10').flush({ orgName: 'Padaria Aurora' });
    const file = new File(['x'], 'logo', { type });
    Object.defineProperty(file, 'size', { value: size });
    const input = { files: [file], value: 'C:\\fakepath\\logo' } as unknown as HTMLInputElement;
    t.general.onLogoSelected(input);
    expect(input.value).toBe('');
    const uploads = pending('/api/v1/storage/files');
    expect(uploads).toHaveLength(refusal ? 0 : 1);
    expect(t.toasts()).toEqual(refusal ? [refusal] : []);
    if (!refusal) {
      const form = uploads[0].request.body as FormData;
      expect([form.get('module'), form.get('entity_type'), form.get('entity_id')]).toEqual([
        'branding',
        'organization_logo',
        '10',
      ]);
    }
  });
});
