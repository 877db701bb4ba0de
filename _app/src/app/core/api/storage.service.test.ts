import { HttpTestingController } from '@angular/common/http/testing';
import { TestBed } from '@angular/core/testing';
import { firstValueFrom } from 'rxjs';
import { RequestCase, expectRequestLine, setupHttp } from './api-testing';
import { StorageService } from './storage.service';

describe('StorageService', () => {
  let http: HttpTestingController;
  let api: StorageService;

  beforeEach(() => {
    http = setupHttp();
    api = TestBed.inject(StorageService);
  });
  afterEach(() => http.verify());

  const cases: RequestCase<StorageService>[] = [
    ['files, defaults', (a) => a.listFiles(), 'GET /api/v1/storage/files?page=1&limit=10'],
    [
      'category all dropped',
      (a) => a.listFiles('all'),
      'GET /api/v1/storage/files?page=1&limit=10',
    ],
    [
      'every filter',
      (a) => a.listFiles('image', ' logo ', 2, 20, 'f1'),
      'GET /api/v1/storage/files?page=2&limit=20&category=image&search=logo&folder_id=f1',
    ],
    [
      'null folder dropped',
      (a) => a.listFiles('', ' ', 1, 10, null),
      'GET /api/v1/storage/files?page=1&limit=10',
    ],
    ['metrics', (a) => a.getMetrics(), 'GET /api/v1/storage/metrics'],
    ['move', (a) => a.moveFile('a/b', null), 'PATCH /api/v1/storage/files/a%2Fb/folder'],
    ['delete', (a) => a.deleteFile('x1'), 'DELETE /api/v1/storage/files/x1'],
    ['download', (a) => a.downloadFile({ id: 'x1' }), 'GET /api/v1/storage/files/x1/download'],
  ];

  it.each(cases)('%s', (_name, call, line) => {
    expectRequestLine(http, api, call, line);
  });

  it('uploads multipart form data with the file name and only the non-empty fields', () => {
    const file = new File(['png'], 'logo.png', { type: 'image/png' });
    api.uploadFile(file).subscribe();
    api.uploadFile(file, 'branding', 'organization_logo', 7, 'f2').subscribe();
    const [plain, full] = http.match('/api/v1/storage/files');
    const fields = (form: FormData) => [...form.keys()];
    expect(fields(plain.request.body as FormData)).toEqual(['file', 'module', 'entity_type']);
    expect((plain.request.body as FormData).get('module')).toBe('general');
    expect((plain.request.body as FormData).get('entity_type')).toBe('attachment');
    expect(((plain.request.body as FormData).get('file') as File).name).toBe('logo.png');
    expect(fields(full.request.body as FormData)).toEqual([
      'file',
      'module',
      'entity_type',
      'entity_id',
      'folder_id',
    ]);
    expect((full.request.body as FormData).get('entity_id')).toBe('7');
    plain.flush({ id: 'a' });
    full.flush({ id: 'b' });
  });

  it.each([
    ['at the top', undefined, { name: 'Notas', parent_id: '' }],
    ['inside a folder', 'f9', { name: 'Notas', parent_id: 'f9' }],
  ])('creates a folder %s', (_name, parent, body) => {
    api.createFolder('  Notas ', parent).subscribe();
    const req = http.expectOne('/api/v1/storage/folders');
    expect(req.request.body).toEqual(body);
    req.flush({ id: 'n' });
  });

  it('moves to the top with folder_id null', () => {
    api.moveFile('x', null).subscribe();
    const req = http.expectOne('/api/v1/storage/files/x/folder');
    expect(req.request.body).toEqual({ folder_id: null });
    req.flush({});
  });

  it.each([
    ['a data list', { data: [{ id: 'a' }] }, [{ id: 'a' }]],
    ['no data', {}, []],
    ['data that is not a list', { data: { id: 'a' } }, []],
    ['an empty body', null, []],
  ])('reads folders from %s', async (_name, body, expected) => {
    const result = firstValueFrom(api.listFolders());
    http.expectOne('/api/v1/storage/folders').flush(body);
    expect(await result).toEqual(expected);
  });
});
