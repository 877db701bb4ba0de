import { provideHttpClient } from '@angular/common/http';
import {
  HttpTestingController,
  TestRequest,
  provideHttpClientTesting,
} from '@angular/common/http/testing';
import { TestBed } from '@angular/core/testing';
import { provideRouter } from '@angular/router';

import { openCreateOrganizationEvent } from '../core/session/organization-profile';
import type { StorageFile } from '../core/api/storage.models';
import { SyncService } from '../core/offline/sync.service';
import { AuthStore } from '../core/session/auth-store';
import { testUser } from '../core/session/session-testing';
import { ToastService } from '../core/toast/toast.service';
import { StorageComponent } from './storage.component';

const FILES = '/api/v1/storage/files';
const METRICS = '/api/v1/storage/metrics';

const image = (id: string): StorageFile => ({
  id,
  original_name: `${id}.png`,
  category: 'image',
  formatted_size: '1 KB',
});
const folder = (id: string): StorageFile => ({ id, original_name: id, is_folder: true });
const page = (data: StorageFile[], total = data.length) => ({
  data,
  total,
  page: 1,
  total_pages: 1,
});

function setup({ organization = true } = {}) {
  localStorage.clear();
  TestBed.configureTestingModule({
    providers: [provideHttpClient(), provideHttpClientTesting(), provideRouter([])],
  });
  const auth = TestBed.inject(AuthStore);
  const organizations = [
    { id: '10', name: 'Padaria', role: 'owner', isOwner: true },
    { id: '20', name: 'Café', role: 'member', isOwner: false },
  ];
  auth.setAuthenticated(testUser({ email: 'ana@x.test', language: 'pt-BR' }), organizations);
  if (organization) auth.setActiveOrganization(0, '10');
  const http = TestBed.inject(HttpTestingController);
  const toast = TestBed.inject(ToastService);
  const sync = TestBed.inject(SyncService);
  const fixture = TestBed.createComponent(StorageComponent);
  const el = fixture.nativeElement as HTMLElement;
  const settle = async () => {
    fixture.detectChanges();
    await fixture.whenStable();
    fixture.detectChanges();
  };
  const listRequests = () => http.match((r) => r.url === FILES && r.method === 'GET');
  const toasts = () => toast.toasts().map((t) => t.message);
  const button = (text: string) =>
    [...el.querySelectorAll<HTMLButtonElement>('button')].find(
      (b) => b.textContent?.trim() === text,
    )!;
  /** Presses a button of the confirmation dialog, which is drawn outside the page. */
  const confirm = (text: string) =>
    [...document.querySelectorAll<HTMLButtonElement>('app-resource-confirm-dialog button')]
      .find((b) => b.textContent?.trim() === text)!
      .click();
  return { fixture, el, http, auth, sync, settle, listRequests, toasts, button, confirm };
}

/** Answers the start: metrics (when given) and the first page. */
async function started(
  t: ReturnType<typeof setup>,
  files: StorageFile[],
  metrics: object | null = {},
) {
  await t.settle();
  const metricsRequest = t.http.expectOne(METRICS);
  if (metrics) metricsRequest.flush(metrics);
  t.listRequests()[0].flush(page(files));
  await t.settle();
  return metricsRequest;
}

/** Opens page 2 of 11 entries, which holds one image, `k`. */
async function onLastPage() {
  const t = setup();
  await t.settle();
  t.http.expectOne(METRICS).flush({});
  t.listRequests()[0].flush({ data: [image('a')], total: 11, page: 1, total_pages: 2 });
  await t.settle();
  t.el.querySelector<HTMLButtonElement>('app-pagination [aria-label="Próxima página"]')!.click();
  await t.settle();
  t.listRequests()[0].flush({ data: [image('k')], total: 11, page: 2, total_pages: 2 });
  await t.settle();
  return t;
}

describe('storage page', () => {
  afterEach(() => localStorage.clear());

  it('without an organization shows the create card and asks the server nothing', async () => {
    const t = setup({ organization: false });
    const opened = vi.fn();
    window.addEventListener(openCreateOrganizationEvent, opened);
    await t.settle();
    t.http.expectNone(() => true);
    expect(t.el.textContent).toContain('Nenhum armazenamento ativo');
    t.button('+ Criar Minha Primeira Organização').click();
    expect(opened).toHaveBeenCalledTimes(1);
    window.removeEventListener(openCreateOrganizationEvent, opened);
  });

  it('shows only the newest search answer, whatever order the answers arrive in', async () => {
    const t = setup();
    await started(t, []);
    const search = t.el.querySelector<HTMLInputElement>('input[type="search"]')!;
    for (const text of ['n', 'no']) {
      search.value = text;
      search.dispatchEvent(new Event('input'));
    }
    const [first, second] = t.listRequests();
    expect([first.request.params.get('search'), second.request.params.get('search')]).toEqual([
      'n',
      'no',
    ]);
    expect(second.request.params.get('page')).toBe('1');
    expect(first.cancelled).toBe(true);
    second.flush(page([image('nova')]));
    await t.settle();
    const names = [...t.el.querySelectorAll('.entry-name')].map((n) => n.textContent);
    expect(names).toEqual(['nova.png']);
  });

  it('refuses a file above the limit once the metrics are known, and sends it before they are', async () => {
    const t = setup();
    await t.settle();
    const metrics = t.http.expectOne(METRICS);
    t.listRequests()[0].flush(page([]));
    await t.settle();
    const big = new File([new Uint8Array(6 * 1024 * 1024)], 'grande.bin');
    const picker = t.el.querySelector<HTMLInputElement>('input[type="file"]')!;
    const pick = async (file: File) => {
      Object.defineProperty(picker, 'files', { value: [file], configurable: true });
      picker.dispatchEvent(new Event('change'));
      await t.settle();
    };

    await pick(big);
    const upload = t.http.expectOne((r) => r.url === FILES && r.method === 'POST');
    const form = upload.request.body as FormData;
    expect((form.get('file') as File).name).toBe('grande.bin');
    expect([form.get('module'), form.get('entity_type'), form.get('folder_id')]).toEqual([
      'general',
      'attachment',
      null,
    ]);
    upload.flush({ id: 'f-9', original_name: 'grande.bin' });
    await t.settle();
    expect(t.toasts()).toContain('Arquivo "grande.bin" enviado com sucesso!');
    // The refresh after the upload asked again; the older question is dropped.
    expect(metrics.cancelled).toBe(true);
    t.http
      .match(METRICS)
      .forEach((r) =>
        r.flush({ max_file_size_bytes: 5 * 1024 * 1024, formatted_max_file_size: '5 MB' }),
      );
    t.listRequests().forEach((r) => r.flush(page([])));
    await t.settle();

    await pick(big);
    t.http.expectNone((r) => r.method === 'POST');
    expect(t.toasts()).toContain('O arquivo excede o limite de 5 MB por arquivo.');
    expect(picker.value).toBe('');
  });

  it('queues a deletion made offline with the organization of that moment', async () => {
    const t = setup();
    await started(t, [image('a'), image('b')]);
    window.dispatchEvent(new Event('offline'));
    t.el.querySelector<HTMLButtonElement>('[aria-label="Excluir arquivo a.png"]')!.click();
    await t.settle();
    expect(document.body.textContent).toContain('O arquivo a.png (1 KB) será apagado');
    t.confirm('Excluir arquivo');
    await t.settle();
    t.http.expectNone((r) => r.method === 'DELETE');
    expect(t.sync.queue()).toMatchObject([
      {
        resource: 'storage',
        method: 'DELETE',
        recordId: 'a',
        url: '/api/v1/storage/files/a',
        label: 'Excluir arquivo "a.png"',
        body: { fileId: 'a', name: 'a.png' },
        organizationId: '10',
      },
    ]);
    expect([...t.el.querySelectorAll('.entry-name')].map((n) => n.textContent)).toEqual(['b.png']);
    expect(t.toasts()).toContain(
      'Modo offline: exclusão de "a.png" adicionada à fila de sincronização.',
    );
  });

  it.each([
    [
      'deleting',
      async (t: ReturnType<typeof setup>) => {
        t.el.querySelector<HTMLButtonElement>('[aria-label="Excluir arquivo k.png"]')!.click();
        await t.settle();
        t.confirm('Excluir arquivo');
        await t.settle();
        t.http.expectOne((r) => r.method === 'DELETE').flush(null);
        t.http.match(METRICS).forEach((r: TestRequest) => r.flush({}));
      },
    ],
    [
      'moving',
      async (t: ReturnType<typeof setup>) => {
        t.el.querySelector<HTMLButtonElement>('[aria-label="Mover k.png para uma pasta"]')!.click();
        await t.settle();
        t.http.expectOne('/api/v1/storage/folders').flush({ data: [folder('Pasta')] });
        await t.settle();
        const select = document.querySelector<HTMLSelectElement>('#storage-move-destination')!;
        select.value = 'Pasta';
        select.dispatchEvent(new Event('change'));
        await t.settle();
        t.button('Mover item').click();
        await t.settle();
        t.http.expectOne((r) => r.method === 'PATCH').flush(null);
      },
    ],
  ])('shows the last page that exists after %s the last entry of the last page', async (_, act) => {
    const t = await onLastPage();
    await act(t);
    await t.settle();
    const [emptied] = t.listRequests();
    expect(emptied.request.params.get('page')).toBe('2');
    emptied.flush({ data: [], total: 10, page: 2, total_pages: 1 });
    await t.settle();
    const [last] = t.listRequests();
    expect(last.request.params.get('page')).toBe('1');
    last.flush({ data: [image('a'), image('b')], total: 10, page: 1, total_pages: 1 });
    await t.settle();
    expect([...t.el.querySelectorAll('.entry-name')].map((n) => n.textContent)).toEqual([
      'a.png',
      'b.png',
    ]);
    expect(t.el.querySelector('app-pagination')).not.toBeNull();
    expect(t.el.textContent).not.toContain('Nenhum arquivo encontrado');
  });

  it('asks for the page before when an offline delete empties a later page', async () => {
    const t = await onLastPage();
    window.dispatchEvent(new Event('offline'));
    t.el.querySelector<HTMLButtonElement>('[aria-label="Excluir arquivo k.png"]')!.click();
    await t.settle();
    t.confirm('Excluir arquivo');
    await t.settle();
    expect(t.sync.queue()).toMatchObject([{ recordId: 'k' }]);
    const [before] = t.listRequests();
    expect(before.request.params.get('page')).toBe('1');
    before.flush({ data: [image('a')], total: 10, page: 1, total_pages: 1 });
    await t.settle();
    expect([...t.el.querySelectorAll('.entry-name')].map((n) => n.textContent)).toEqual(['a.png']);
  });

  it('reads a failed list as an error with a retry, keeping the rows it had', async () => {
    const t = setup();
    await t.settle();
    t.http.expectOne(METRICS).flush({});
    t.listRequests()[0].flush({ error: 'boom' }, { status: 500, statusText: 'Server Error' });
    await t.settle();
    const alert = () => t.el.querySelector('[role="alert"]')?.textContent ?? '';
    expect(alert()).toContain('Não foi possível listar os arquivos.');
    expect(t.el.textContent).not.toContain('Nenhum arquivo encontrado');
    expect(t.el.textContent).not.toContain('Enviar Primeiro Arquivo');

    t.button('Tentar novamente').click();
    await t.settle();
    t.http.match(METRICS).forEach((r: TestRequest) => r.flush({}));
    t.listRequests()[0].flush(
      page([
        { ...image('a'), category: 'image' },
        { id: 'd', original_name: 'nota.pdf', category: 'document' },
      ]),
    );
    await t.settle();
    expect(alert()).toBe('');
    // The category reads as the filter names it.
    const text = t.el.textContent ?? '';
    expect(text).toContain('Imagens');
    expect(text).toContain('Documentos');
    expect(text).not.toMatch(/\bdocument\b|\bimage\b/);

    t.button('Atualizar').click();
    await t.settle();
    t.http.match(METRICS).forEach((r: TestRequest) => r.flush({}));
    t.listRequests()[0].flush(null, { status: 503, statusText: 'Unavailable' });
    await t.settle();
    expect(alert()).toContain('Não foi possível listar os arquivos.');
    expect([...t.el.querySelectorAll('.entry-name')].map((n) => n.textContent)).toEqual([
      'a.png',
      'nota.pdf',
    ]);
  });

  it('keeps the delete confirmation open, and shows the server text, when deleting fails', async () => {
    const t = setup();
    await started(t, [folder('Contratos')]);
    t.el.querySelector<HTMLButtonElement>('[aria-label="Excluir pasta Contratos"]')!.click();
    await t.settle();
    t.confirm('Excluir pasta');
    await t.settle();
    t.http
      .expectOne((r) => r.method === 'DELETE')
      .flush({ error: 'A pasta não está vazia.' }, { status: 409, statusText: 'Conflict' });
    await t.settle();
    expect(t.toasts()).toContain('A pasta não está vazia.');
    expect(document.querySelector('app-resource-confirm-dialog [role="dialog"]')).not.toBeNull();
  });

  it('keeps the folder dialog open while the folder is being created', async () => {
    const t = setup();
    await started(t, []);
    t.button('Nova pasta').click();
    await t.settle();
    const name = document.querySelector<HTMLInputElement>('#storage-folder-name')!;
    await vi.waitFor(() => expect(document.activeElement).toBe(name));
    name.value = '  Contratos 2026 ';
    name.dispatchEvent(new Event('input'));
    document.querySelector<HTMLFormElement>('#storage-folder-form')!.requestSubmit();
    await t.settle();
    const request = t.http.expectOne((r) => r.url === '/api/v1/storage/folders');
    expect(request.request.body).toEqual({ name: 'Contratos 2026', parent_id: '' });
    const dialog = () => document.querySelector('app-storage-folder-dialog [role="dialog"]');
    window.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true }));
    document.querySelector<HTMLButtonElement>('app-storage-folder-dialog .dialog-close')!.click();
    document.querySelector<HTMLElement>('app-storage-folder-dialog .dialog-backdrop')!.click();
    await t.settle();
    expect(dialog()).not.toBeNull();
    request.flush({ id: 'fd-9', original_name: 'Contratos 2026', is_folder: true });
    await t.settle();
    expect(dialog()).toBeNull();
    expect(t.toasts()).toContain('Pasta "Contratos 2026" criada com sucesso.');
    expect(t.listRequests()).toHaveLength(1);
  });

  it('asks before discarding the queue, and reads a bad date as a dash', async () => {
    const t = setup();
    await started(t, [{ ...image('a'), created_at: 'ontem' }]);
    expect(t.el.textContent).toContain('Enviado em —');
    window.dispatchEvent(new Event('offline'));
    t.sync.enqueue({
      resource: 'storage',
      method: 'DELETE',
      recordId: 'x',
      label: 'Excluir arquivo "x"',
    });
    t.button('Offline & Cache').click();
    await vi.waitFor(async () => {
      await t.settle();
      expect(t.el.textContent).toContain('1 pendente(s)');
    });
    t.button('Descartar fila').click();
    await t.settle();
    expect(t.sync.queue()).toHaveLength(1);
    const dialog = document.querySelector('app-storage-offline-pane app-resource-confirm-dialog')!;
    expect(dialog.textContent).toContain(
      'As alterações pendentes deste dispositivo serão apagadas sem envio.',
    );
    [...dialog.querySelectorAll<HTMLButtonElement>('button')]
      .find((b) => b.textContent?.trim() === 'Descartar fila')!
      .click();
    await t.settle();
    expect(t.sync.queue()).toEqual([]);
  });

  it('previews the page images in the gallery and releases them on a new page and on leaving', async () => {
    const created: string[] = [];
    const revoked: string[] = [];
    vi.spyOn(URL, 'createObjectURL').mockImplementation(() => {
      created.push(`blob:${created.length + 1}`);
      return created.at(-1)!;
    });
    vi.spyOn(URL, 'revokeObjectURL').mockImplementation((url) => void revoked.push(url));
    const t = setup();
    await started(t, [image('a'), folder('Pasta')]);
    t.button('Visualização').click();
    await t.settle();
    t.button('Galeria').click();
    await t.settle();
    const downloads = t.http.match((r) => r.url.endsWith('/download'));
    expect(downloads.map((r) => r.request.url)).toEqual(['/api/v1/storage/files/a/download']);
    downloads[0].flush(new Blob(['png']));
    await t.settle();
    expect(t.el.querySelector('img[alt="Prévia de a.png"]')?.getAttribute('src')).toBe('blob:1');

    t.button('Atualizar').click();
    await t.settle();
    t.http.match(METRICS).forEach((r: TestRequest) => r.flush({}));
    t.listRequests()[0].flush(page([image('b')]));
    await t.settle();
    expect(revoked).toEqual(['blob:1']);
    const late = t.http.expectOne((r) => r.url.endsWith('/b/download'));
    t.fixture.destroy();
    // Leaving cancels the download still on its way: no URL is made for it.
    expect(late.cancelled).toBe(true);
    expect(created).toEqual(['blob:1']);
    vi.restoreAllMocks();
  });

  it('shows the icon in the gallery for an image the browser cannot decode', async () => {
    vi.spyOn(URL, 'createObjectURL').mockReturnValue('blob:1');
    const revoke = vi.spyOn(URL, 'revokeObjectURL').mockImplementation(() => undefined);
    const t = setup();
    await started(t, [image('a')]);
    t.button('Visualização').click();
    await t.settle();
    t.button('Galeria').click();
    await t.settle();
    t.http.expectOne((r) => r.url.endsWith('/a/download')).flush(new Blob(['not a picture']));
    await t.settle();
    t.el.querySelector('img')!.dispatchEvent(new Event('error'));
    await t.settle();
    expect(t.el.querySelector('img')).toBeNull();
    expect(t.el.querySelector('.entry-visual app-icon')).not.toBeNull();
    expect(revoke).toHaveBeenCalledWith('blob:1');
    vi.restoreAllMocks();
  });
});
