import { TestBed } from '@angular/core/testing';
import { openConsole } from '../console/console-testing';

describe('console settings panels', () => {
  afterEach(() => TestBed.resetTestingModule());

  it('reads only the core settings at start and keeps the save disabled until they load', async () => {
    const c = await openConsole('general');
    const core = c.pending('GET /api/v1/settings/platform?module=core&limit=10');
    expect(core).toHaveLength(1);
    await c.render();
    expect(c.el.textContent).toContain('Carregando controles da plataforma…');
    core[0].flush('no', { status: 500, statusText: 'x' });
    await c.render();
    expect(c.toasts.error).toHaveBeenCalledWith(
      'Não foi possível carregar as configurações da plataforma.',
    );
    expect(c.button('Salvar controles globais').disabled).toBe(true);
    c.button('Salvar controles globais').closest('form')!.dispatchEvent(new Event('submit'));
    expect(c.pending('POST')).toHaveLength(0);
    c.http.match(() => true);
  });

  it.each([
    ['general', 'GET /api/v1/settings/platform?module=core&limit=10', 'Salvar controles globais'],
    ['email', 'GET /api/v1/settings/platform/smtp', 'Salvar provedor'],
  ])('the %s section offers a retry of its failed read, then saves', async (tab, read, label) => {
    const c = await openConsole(tab);
    c.pending(read).forEach((r) => r.flush('x', { status: 500, statusText: 'x' }));
    c.answerStartup();
    await c.render();
    expect(c.button(label).disabled).toBe(true);
    c.button('Tentar novamente').click();
    c.pending(read).forEach((r) =>
      r.flush(read.includes('smtp') ? { host: 'smtp.x' } : { data: [] }),
    );
    await c.render();
    expect(c.el.textContent).not.toContain('Tentar novamente');
    expect(c.button(label).disabled).toBe(false);
  });

  it('saves the four general entries and shows one error toast after the last of two failures', async () => {
    const c = await openConsole('general');
    c.answerStartup([{ key: 'platform_name', module_name: 'core', value: { name: 'Aurora' } }]);
    await c.render();
    expect((c.el.querySelector('input[name=platform_name]') as HTMLInputElement).value).toBe(
      'Aurora',
    );
    c.button('Salvar controles globais').click();
    await c.render();
    const posts = c.pending('POST /api/v1/settings/platform');
    expect(posts.map((p) => p.request.body.key)).toEqual([
      'platform_name',
      'registration_mode',
      'default_language',
      'system_version',
    ]);
    posts[0].flush({});
    posts[1].flush('x', { status: 500, statusText: 'x' });
    posts[2].flush('x', { status: 500, statusText: 'x' });
    expect(c.toasts.error).not.toHaveBeenCalled();
    expect(c.toasts.success).not.toHaveBeenCalled();
    posts[3].flush({});
    expect(c.toasts.error).toHaveBeenCalledTimes(1);
    expect(c.toasts.error).toHaveBeenCalledWith('Algumas configurações não puderam ser salvas.');
    expect(c.toasts.success).not.toHaveBeenCalled();
  });

  it('switches no transport when the credentials fail, and clears the typed password after a good save', async () => {
    const c = await openConsole('email');
    c.answerStartup();
    await c.render();
    const password = c.el.querySelector('input[name=smtp_password]') as HTMLInputElement;
    password.value = 's3cret';
    password.dispatchEvent(new Event('input'));
    c.button('Salvar provedor').click();
    const [failed] = c.pending('PUT /api/v1/settings/platform/smtp');
    expect(failed.request.body.password).toBe('s3cret');
    failed.flush({ error: 'smtp refused' }, { status: 400, statusText: 'x' });
    expect(c.pending('PUT /api/v1/settings/platform/mail-transport')).toHaveLength(0);
    expect(c.toasts.error).toHaveBeenCalledWith('smtp refused');

    await c.render();
    c.button('Salvar provedor').click();
    c.pending('PUT /api/v1/settings/platform/smtp')[0].flush({});
    c.pending('PUT /api/v1/settings/platform/mail-transport')[0].flush({
      transport: 'smtp',
      resend_available: true,
    });
    await c.render();
    expect(c.toasts.success).toHaveBeenCalledWith('Provedor de e-mail salvo.');
    expect((c.el.querySelector('input[name=smtp_password]') as HTMLInputElement).value).toBe('');
    expect(JSON.stringify({ ...localStorage })).not.toContain('s3cret');
  });

  it.each([
    ['the SMTP read', 'GET /api/v1/settings/platform/smtp', true],
    ['the transport read', 'GET /api/v1/settings/platform/mail-transport', true],
    ['the other provider’s read', 'GET /api/v1/settings/platform/resend', false],
  ])('after a failure of %s, the SMTP save is blocked: %s', async (_name, failing, blocked) => {
    const c = await openConsole('email');
    c.pending(failing).forEach((r) => r.flush('x', { status: 500, statusText: 'x' }));
    c.answerStartup();
    await c.render();
    expect(c.button('Salvar provedor').disabled).toBe(blocked);
    c.button('Salvar provedor').closest('form')!.dispatchEvent(new Event('submit'));
    expect(c.pending('PUT /api/v1/settings/platform/smtp')).toHaveLength(blocked ? 0 : 1);
    expect(c.toasts.error).toHaveBeenCalledWith(
      'Não foi possível carregar as configurações de e-mail.',
    );
  });

  it('a menu that failed to load is not saved over: save stays off, a retry reads it', async () => {
    const c = await openConsole('navigation');
    c.answerStartup();
    const menu = () => c.pending('GET /api/v1/settings/platform?module=system&limit=10');
    menu()[0].flush('x', { status: 500, statusText: 'x' });
    await c.render();
    expect(c.toasts.error).toHaveBeenCalledWith(
      'Não foi possível carregar as configurações de navegação.',
    );
    expect(c.button('Salvar Navegação').disabled).toBe(true);
    expect(c.button('Adicionar grupo de navegação').matches(':disabled')).toBe(true);
    c.button('Salvar Navegação').closest('form')!.dispatchEvent(new Event('submit'));
    expect(c.pending('POST /api/v1/settings/platform')).toHaveLength(0);

    c.button('Tentar novamente').click();
    menu()[0].flush({
      data: [
        { key: 'navigation_menu', module_name: 'system', value: { groups: [{ label: 'Loja' }] } },
      ],
    });
    await c.render();
    c.button('Salvar Navegação').click();
    c.button('Salvar Navegação').click();
    const saves = c.pending('POST /api/v1/settings/platform');
    expect(saves.map((r) => r.request.body.value.groups[0].label)).toEqual(['Loja']);
  });

  it('loads the stored menu on its tab and saves the edited groups', async () => {
    const c = await openConsole('navigation');
    c.answerStartup();
    const [menu] = c.pending('GET /api/v1/settings/platform?module=system&limit=10');
    menu.flush({
      data: [
        { key: 'navigation_menu', module_name: 'system', value: { groups: [{ label: 'Loja' }] } },
      ],
    });
    await c.render();
    c.button('Adicionar item').click();
    await c.render();
    expect((c.el.querySelector('#nav-item-0-0-label') as HTMLInputElement).value).toBe('Novo Item');
    c.button('Salvar Navegação').click();
    const [save] = c.pending('POST /api/v1/settings/platform');
    expect(save.request.body.key).toBe('navigation_menu');
    expect(save.request.body.value.groups[0].items[0]).toMatchObject({
      label: 'Novo Item',
      route: '/',
      icon: 'file',
    });
    save.flush({});
    expect(c.toasts.success).toHaveBeenCalledWith(
      'Configurações de navegação atualizadas com sucesso.',
    );
  });
});
