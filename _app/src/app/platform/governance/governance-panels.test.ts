import { TestBed } from '@angular/core/testing';
import {
  AuthTransportService,
  desktopAccessTokenKey,
} from '../../core/auth/auth-transport.service';
import { openConsole } from '../console/console-testing';
import { PAGE_RELOAD } from '../console/page-reload';

const users = [
  { id: 1, first_name: 'Ana', last_name: 'Lima', email: 'ana@x.test', status: 'active' },
  { id: 2, first_name: 'Bia', last_name: 'Reis', email: 'bia@x.test', status: 'suspended' },
];

describe('governance panels', () => {
  afterEach(() => {
    TestBed.resetTestingModule();
    vi.restoreAllMocks();
    delete (window as { __DESKTOP_INTERNALS__?: unknown }).__DESKTOP_INTERNALS__;
    localStorage.clear();
  });

  async function usersTab() {
    const reload = vi.fn();
    TestBed.overrideProvider(PAGE_RELOAD, { useValue: reload });
    const c = await openConsole('users');
    c.answerStartup();
    c.pending('GET /api/v1/users?page=1&limit=10')[0].flush({ data: users, total: 2, page: 1 });
    await c.render();
    const row = (email: string) =>
      [...c.el.querySelectorAll('tr.data-row')].find((tr) =>
        tr.textContent?.includes(email),
      ) as HTMLElement;
    const menu = async (email: string, entry: string) => {
      (row(email).querySelector('.user-menu__trigger') as HTMLButtonElement).click();
      await c.render();
      c.button(entry).click();
      await c.render();
    };
    return { ...c, reload, row, menu };
  }

  it('reloads the open list when the browser comes back online, and nothing on the overview', async () => {
    const c = await usersTab();
    window.dispatchEvent(new Event('offline'));
    await c.render();
    expect(c.el.textContent).toContain('Você está offline.');
    window.dispatchEvent(new Event('online'));
    expect(c.pending('GET /api/v1/users?page=1&limit=10')).toHaveLength(1);
    TestBed.resetTestingModule();

    const hub = await openConsole('hub');
    hub.answerStartup();
    window.dispatchEvent(new Event('online'));
    expect(hub.http.match(() => true)).toHaveLength(0);
  });

  it('draws one mark a row: the user avatar in place of the initials', async () => {
    const c = await usersTab();
    const marks = [...c.row('ana@x.test').querySelectorAll('.console-avatar')];
    expect(marks.map((m) => m.textContent?.trim())).toEqual(['AN']);
    expect(marks[0].closest('app-console-user-avatar')).not.toBeNull();
  });

  it('keeps the editor and its input after a failed save', async () => {
    const c = await usersTab();
    await c.menu('ana@x.test', 'Editar dados');
    const first = c.el.querySelector('input[name=first_name]') as HTMLInputElement;
    first.value = 'Ana Maria';
    first.dispatchEvent(new Event('input'));
    c.button('Salvar alterações').click();
    const [patch] = c.pending('PATCH /api/v1/users/1');
    expect(patch.request.body).toEqual({
      first_name: 'Ana Maria',
      last_name: 'Lima',
      email: 'ana@x.test',
      phone: null,
    });
    patch.flush({ error: 'E-mail inválido.' }, { status: 400, statusText: 'x' });
    await c.render();
    expect(c.toasts.error).toHaveBeenCalledWith('E-mail inválido.');
    expect((c.el.querySelector('input[name=first_name]') as HTMLInputElement).value).toBe(
      'Ana Maria',
    );
  });

  it('refuses a deletion of a suspended user with the status message and keeps the confirmation', async () => {
    const c = await usersTab();
    await c.menu('bia@x.test', 'Excluir conta');
    expect(c.el.textContent).toContain('excluir permanentemente esta conta (usuário suspenso)');
    c.button('Confirmar ação').click();
    c.pending('DELETE /api/v1/users/2')[0].flush(
      { error: 'user_status_conflict', message: 'status' },
      { status: 409, statusText: 'x' },
    );
    await c.render();
    expect(c.toasts.error.mock.calls[0][0]).toContain('status inativo/suspenso');
    expect(c.button('Confirmar ação')).toBeTruthy();
  });

  it('inside the host, acting as a user stores the new tokens before the reload; without tokens it fails', async () => {
    (window as { __DESKTOP_INTERNALS__?: unknown }).__DESKTOP_INTERNALS__ = { invoke: vi.fn() };
    const c = await usersTab();
    await c.menu('ana@x.test', 'Acessar como usuário');
    c.button('Confirmar ação').click();
    c.pending('POST /api/v1/users/1/impersonate')[0].flush({ data: { ok: true } });
    await c.render();
    expect(c.toasts.error).toHaveBeenCalledWith('Não foi possível concluir a ação.');
    expect(c.toasts.success).not.toHaveBeenCalled();
    expect(c.reload).not.toHaveBeenCalled();

    c.button('Confirmar ação').click();
    c.pending('POST /api/v1/users/1/impersonate')[0].flush({
      accessToken: 'as-ana',
      refreshToken: 'r-ana',
    });
    await vi.waitFor(() => expect(c.reload).toHaveBeenCalledWith('/'));
    expect(localStorage.getItem(desktopAccessTokenKey)).toBe('as-ana');
    expect(c.toasts.success).toHaveBeenCalledWith('Sessão de acesso iniciada.');
  });

  it('inside the host, leaves the busy state with an error when the tokens cannot be stored', async () => {
    (window as { __DESKTOP_INTERNALS__?: unknown }).__DESKTOP_INTERNALS__ = { invoke: vi.fn() };
    const c = await usersTab();
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    vi.spyOn(TestBed.inject(AuthTransportService), 'setTokens').mockRejectedValue(
      new Error('store'),
    );
    await c.menu('ana@x.test', 'Acessar como usuário');
    c.button('Confirmar ação').click();
    c.pending('POST /api/v1/users/1/impersonate')[0].flush({ accessToken: 'as-ana' });
    await vi.waitFor(() =>
      expect(c.toasts.error).toHaveBeenCalledWith('Não foi possível iniciar a sessão de acesso.'),
    );
    await c.render();
    expect(c.button('Confirmar ação').disabled).toBe(false);
    expect(c.reload).not.toHaveBeenCalled();
  });

  it('keeps the feedback that is shown when an earlier one answers late, and draws only image data', async () => {
    const c = await openConsole('feedbacks');
    c.answerStartup();
    const feedback = (id: number, user_name: string) => ({
      id,
      user_name,
      type: 'bug',
      status: 'new',
      message: 'mensagem',
      created_at: '2026-03-05T14:20:05Z',
    });
    c.pending('GET /api/v1/platform/feedbacks?page=1&limit=10')[0].flush({
      data: [feedback(1, 'Ana'), feedback(2, 'Bia')],
      total: 2,
    });
    await c.render();
    const open = async (name: string) => {
      const row = [...c.el.querySelectorAll('tr.data-row')].find((tr) =>
        tr.textContent?.includes(name),
      )!;
      (row.querySelector('.user-menu__trigger') as HTMLButtonElement).click();
      await c.render();
      c.button('Ver feedback').click();
      await c.render();
    };
    await open('Ana');
    const [first] = c.pending('GET /api/v1/platform/feedbacks/1');
    c.button('Fechar').click();
    await open('Bia');
    const [second] = c.pending('GET /api/v1/platform/feedbacks/2');
    second.flush({
      data: {
        ...feedback(2, 'Bia'),
        message: 'relato completo de Bia',
        screenshot_data: 'javascript:alert(1)',
      },
    });
    first.flush({
      data: {
        ...feedback(1, 'Ana'),
        message: 'relato completo de Ana',
        screenshot_data: 'data:image/png;base64,AAAA',
      },
    });
    await c.render();
    const dialog = c.el.querySelector('[role=dialog]')!;
    expect(dialog.textContent).toContain('relato completo de Bia');
    expect(dialog.textContent).not.toContain('Ana');
    expect(dialog.querySelector('app-image-pan-viewer')).toBeNull();
  });

  it('checks a new feedback on "Registrar feedback", then registers it and closes over the reloaded list', async () => {
    const c = await openConsole('feedbacks');
    c.answerStartup();
    const list = 'GET /api/v1/platform/feedbacks?page=1&limit=10';
    c.pending(list)[0].flush({ data: [], total: 0 });
    await c.render();
    c.button('Novo feedback').click();
    await c.render();
    const message = c.el.querySelector('[name=feedback_editor_message]') as HTMLTextAreaElement;
    message.value = 'curto';
    message.dispatchEvent(new Event('input'));
    c.button('Registrar feedback').click();
    expect(c.toasts.error).toHaveBeenCalledTimes(1);
    expect(c.pending('POST')).toHaveLength(0);

    message.value = 'O relatório de vendas demora a abrir.';
    message.dispatchEvent(new Event('input'));
    c.button('Registrar feedback').click();
    const posts = c.pending('POST /api/v1/platform/feedbacks');
    expect(posts).toHaveLength(1);
    expect(posts[0].request.body).toMatchObject({ type: 'improvement' });
    posts[0].flush({});
    await c.render();
    expect(c.toasts.success).toHaveBeenCalledWith('Feedback registrado.');
    expect(c.el.querySelector('[role=dialog]')).toBeNull();
    expect(c.pending(list)).toHaveLength(1);
  });

  it('saves an organization identifier trimmed and lower-cased, and names a taken one', async () => {
    const c = await openConsole('organizations');
    c.answerStartup();
    c.pending('GET /api/v1/platform/organizations?page=1&limit=10')[0].flush({
      data: [],
      total: 0,
    });
    await c.render();
    c.button('Nova organização').click();
    await c.render();
    const type = (name: string, value: string) => {
      const input = c.el.querySelector(`input[name=${name}]`) as HTMLInputElement;
      input.value = value;
      input.dispatchEvent(new Event('input'));
    };
    type('org_name', '  Padaria Sol ');
    type('org_slug', '  Padaria-SOL ');
    c.button('Salvar organização').click();
    const [post] = c.pending('POST /api/v1/organizations');
    expect(post.request.body).toEqual({ name: 'Padaria Sol', slug: 'padaria-sol' });
    post.flush({ error: 'slug_already_taken' }, { status: 409, statusText: 'x' });
    await c.render();
    expect(c.toasts.error).toHaveBeenCalledWith('Este identificador já está em uso.');
    expect((c.el.querySelector('input[name=org_slug]') as HTMLInputElement).value).toBe(
      '  Padaria-SOL ',
    );
    type('org_slug', ' ');
    c.button('Salvar organização').click();
    expect(c.toasts.error).toHaveBeenLastCalledWith(
      'Informe o nome e o identificador da organização.',
    );
    expect(c.pending('POST')).toHaveLength(0);
  });

  it.each([
    {
      tab: 'users',
      open: 'Convidar usuário',
      fields: { invite_first_name: 'Ana', invite_email: 'ana@x.test' },
      confirm: 'Enviar convite',
      message: 'Reconecte-se para enviar um convite.',
    },
    {
      tab: 'organizations',
      open: 'Nova organização',
      fields: { org_name: 'Sol', org_slug: 'sol' },
      confirm: 'Salvar organização',
      message: 'Reconecte-se para alterar organizações.',
    },
  ])(
    'sends nothing from a $tab dialog left open when the connection drops',
    async ({ tab, open, fields, confirm, message }) => {
      const c = await openConsole(tab);
      c.answerStartup();
      c.button(open).click();
      await c.render();
      for (const [name, value] of Object.entries(fields)) {
        const input = c.el.querySelector(`input[name=${name}]`) as HTMLInputElement;
        input.value = value;
        input.dispatchEvent(new Event('input'));
      }
      window.dispatchEvent(new Event('offline'));
      await c.render();
      c.button(confirm).click();
      expect(c.toasts.error).toHaveBeenCalledWith(message);
      expect(c.pending('POST')).toHaveLength(0);
      expect(c.el.querySelector('[role=dialog]')).not.toBeNull();
    },
  );
});
