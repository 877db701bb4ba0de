import { provideHttpClient } from '@angular/common/http';
import {
  HttpTestingController,
  TestRequest,
  provideHttpClientTesting,
} from '@angular/common/http/testing';
import { Component, signal } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { Router, provideRouter } from '@angular/router';

import { AuthStore } from '../../core/session/auth-store';
import { signInForTest } from '../../core/session/session-testing';
import { organizationUpdatedEvent } from '../../core/session/organization-profile';
import { ToastService } from '../../core/toast/toast.service';
import { CreateOrganizationModalComponent } from './create-organization-modal.component';
import { renderingOf } from './workspace-testing';

@Component({
  imports: [CreateOrganizationModalComponent],
  template: `<app-create-organization-modal
    [isOpen]="open()"
    (closed)="closings = closings + 1; open.set(false)"
  />`,
})
class HostComponent {
  readonly open = signal(true);
  closings = 0;
}

describe('create organization dialog', () => {
  let http: HttpTestingController;
  let store: AuthStore;
  let toasts: Record<'success' | 'error' | 'warning' | 'info', ReturnType<typeof vi.fn>>;
  let navigate: ReturnType<typeof vi.spyOn>;

  function setup() {
    localStorage.clear();
    toasts = { success: vi.fn(), error: vi.fn(), warning: vi.fn(), info: vi.fn() };
    TestBed.configureTestingModule({
      providers: [
        provideHttpClient(),
        provideHttpClientTesting(),
        provideRouter([]),
        { provide: ToastService, useValue: toasts },
      ],
    });
    http = TestBed.inject(HttpTestingController);
    store = TestBed.inject(AuthStore);
    signInForTest(store, [{ id: '10', name: 'Padaria Aurora', isOwner: true }]);
    navigate = vi.spyOn(TestBed.inject(Router), 'navigateByUrl').mockResolvedValue(true);
    const fixture = TestBed.createComponent(HostComponent);
    fixture.detectChanges();
    const doc = document;
    const $ = <T extends HTMLElement>(s: string) => doc.querySelector<T>(s)!;
    const { render, until } = renderingOf(fixture);
    const type = async (selector: string, value: string) => {
      const input = $<HTMLInputElement>(selector);
      input.value = value;
      input.dispatchEvent(new Event('input'));
      await render();
    };
    const chooseFile = async (file: File) => {
      const input = $<HTMLInputElement>('#new-org-logo-input');
      Object.defineProperty(input, 'files', { value: [file], configurable: true });
      input.dispatchEvent(new Event('change'));
      await render();
    };
    const submit = async () => {
      $<HTMLFormElement>('#create-organization-form').dispatchEvent(
        new Event('submit', { cancelable: true }),
      );
      await render();
    };
    return { fixture, host: fixture.componentInstance, $, render, until, type, chooseFile, submit };
  }

  afterEach(() => {
    http.verify();
    vi.restoreAllMocks();
  });

  it('fills the slug from the name until the slug is typed; closing makes it follow again', async () => {
    const t = setup();
    const slug = () => t.$<HTMLInputElement>('#org-slug').value;
    await t.type('#org-name', 'São João - Padaria');
    expect(slug()).toBe('sao-joao-padaria');
    await t.type('#org-slug', 'meu-');
    expect(slug()).toBe('meu-');
    await t.type('#org-name', 'Outro Nome');
    expect(slug()).toBe('meu-');
    t.$('#org-slug').dispatchEvent(new Event('blur'));
    await t.render();
    expect(slug()).toBe('meu');

    t.$<HTMLElement>('[aria-label="Fechar"]').click();
    await t.render();
    expect(t.host.closings).toBe(1);
    t.host.open.set(true);
    await t.render();
    expect(t.$<HTMLInputElement>('#org-name').value).toBe('');
    await t.type('#org-name', 'Filial Sul');
    expect(slug()).toBe('filial-sul');
  });

  it('refuses a logo over 5 MB or of another type and keeps the preview', async () => {
    const t = setup();
    await t.chooseFile(new File(['a'], 'ok.png', { type: 'image/png' }));
    const preview = () => t.$('.logo-preview img')?.getAttribute('src') ?? null;
    const first = await t.until(() => {
      expect(preview()).toMatch(/^data:image\/png;base64,/);
      return preview();
    });
    const big = new File(['b'], 'big.png', { type: 'image/png' });
    Object.defineProperty(big, 'size', { value: 6 * 1024 * 1024 });
    await t.chooseFile(big);
    await t.chooseFile(new File(['c'], 'doc.pdf', { type: 'application/pdf' }));
    expect(toasts.warning).toHaveBeenCalledWith('A imagem da logo deve ter no máximo 5 MB.');
    expect(toasts.error).toHaveBeenCalledWith('Selecione uma imagem válida (PNG, JPG, SVG, WebP).');
    expect(preview()).toBe(first);
    expect(t.$<HTMLInputElement>('#new-org-logo-input').value).toBe('');
  });

  it.each([
    ['a wrapped answer', { data: { id: 12, name: 'Aurora Sul' } }],
    ['a bare answer', { id: 12, name: 'Aurora Sul' }],
  ])(
    'creates the organization from %s, files its logo and profile under it and opens it',
    async (_name, answer) => {
      const t = setup();
      const announced: unknown[] = [];
      const listener = (e: Event) => announced.push((e as CustomEvent).detail);
      window.addEventListener(organizationUpdatedEvent, listener);
      await t.type('#org-name', '  Aurora Sul ');
      await t.chooseFile(new File(['logo'], 'logo.png', { type: 'image/png' }));
      await t.submit();
      expect(t.$('app-button[formid] button, button[form]').textContent).toContain(
        'Criando ambiente...',
      );

      const create = await t.until(() => http.expectOne('/api/v1/organizations'));
      expect(create.request.body).toEqual({ name: 'Aurora Sul', slug: 'aurora-sul' });
      create.flush(answer, { status: 201, statusText: 'Created' });

      const upload = await t.until(() => http.expectOne('/api/v1/storage/files'));
      expect(upload.request.headers.get('X-Organization-ID')).toBe('12');
      const form = upload.request.body as FormData;
      expect([form.get('module'), form.get('entity_type'), form.get('entity_id')]).toEqual([
        'branding',
        'organization_logo',
        '12',
      ]);
      upload.flush({ id: 'f-77' });

      const setting = await t.until(() => http.expectOne('/api/v1/settings/organization'));
      expect(setting.request.headers.get('X-Organization-ID')).toBe('12');
      expect(setting.request.body).toMatchObject({
        key: 'organization_profile',
        module_name: 'branding',
      });
      expect(setting.request.body.value).toMatchObject({
        orgName: 'Aurora Sul',
        orgShortName: 'Aurora',
        state: 'SP',
        orgLogoUrl: '/api/v1/storage/files/f-77/download',
      });
      setting.flush({}, { status: 500, statusText: 'Server Error' });

      await t.until(() => {
        expect(JSON.parse(localStorage.getItem('quorvanta.org_settings.12')!).orgLogoUrl).toBe(
          '/api/v1/storage/files/f-77/download',
        );
        expect(store.activeOrganization()).toMatchObject({
          id: '12',
          name: 'Aurora Sul',
          role: 'ORGANIZATION_OWNER',
          logoUrl: '/api/v1/storage/files/f-77/download',
        });
        expect(announced).toHaveLength(1);
        expect(toasts.success).toHaveBeenCalledWith('Organização "Aurora Sul" criada com sucesso!');
        expect(t.host.closings).toBe(1);
      });

      expect(navigate).not.toHaveBeenCalled();
      (await t.until(() => http.expectOne('/api/v1/auth/permissions'))).flush(['customers.read']);
      http
        .expectOne('/api/v1/modules/active')
        .flush({}, { status: 503, statusText: 'Unavailable' });
      await t.until(() => expect(navigate).toHaveBeenCalledWith('/u/0/org/1/dashboard'));
      expect(store.permissions()).toEqual(['customers.read']);
      expect(store.activeModules()).toEqual([]);
      expect(navigate).toHaveBeenCalledWith('/u/0/org/1/dashboard');
      window.removeEventListener(organizationUpdatedEvent, listener);
    },
  );

  it('goes on without a logo when its upload fails, and sends an empty slug for a symbols-only name', async () => {
    const t = setup();
    await t.type('#org-name', '@@@');
    await t.chooseFile(new File(['logo'], 'logo.png', { type: 'image/png' }));
    await t.submit();
    const create = await t.until(() => http.expectOne('/api/v1/organizations'));
    expect(create.request.body).toEqual({ name: '@@@', slug: '' });
    create.flush({ data: { id: 'org-x', name: '@@@' } });
    (await t.until(() => http.expectOne('/api/v1/storage/files'))).flush(
      {},
      { status: 413, statusText: 'Too Large' },
    );
    const setting = await t.until(() => http.expectOne('/api/v1/settings/organization'));
    expect(setting.request.body.value.orgLogoUrl).toBeNull();
    setting.flush({});
    await t.until(() => expect(store.activeOrganization()).toMatchObject({ id: 'org-x' }));
    expect(store.activeOrganization()!.logoUrl).toBeUndefined();
    // The new organization's access loads next; its answers are not this test's concern.
    (await t.until(() => http.expectOne('/api/v1/auth/permissions'))).flush([]);
    http.match(() => true).forEach((r: TestRequest) => r.flush([]));
  });

  it.each([
    [
      'a 409',
      409,
      { error: 'conflict' },
      'warning',
      'O identificador já está em uso. Tente outro nome ou slug.',
    ],
    [
      'the slug_already_taken code',
      422,
      { error: 'slug_already_taken' },
      'warning',
      'O identificador já está em uso. Tente outro nome ou slug.',
    ],
    [
      'any other failure',
      500,
      { error: 'boom' },
      'error',
      'Erro ao criar organização. Tente novamente.',
    ],
  ] as const)(
    'on %s it keeps the dialog and its values',
    async (_name, status, body, tone, text) => {
      const t = setup();
      await t.type('#org-name', 'Padaria Aurora');
      await t.submit();
      (await t.until(() => http.expectOne('/api/v1/organizations'))).flush(body, {
        status,
        statusText: 'Refused',
      });
      await t.until(() => expect(toasts[tone]).toHaveBeenCalledWith(text));
      expect(t.host.closings).toBe(0);
      expect(t.$<HTMLInputElement>('#org-name').value).toBe('Padaria Aurora');
      expect(t.$<HTMLInputElement>('#org-slug').value).toBe('padaria-aurora');
      expect(store.organizations()).toHaveLength(1);
    },
  );

  it('asks for a name before sending anything', async () => {
    const t = setup();
    await t.type('#org-name', '   ');
    await t.submit();
    expect(toasts.error).toHaveBeenCalledWith('O nome da organização é obrigatório.');
  });
});
