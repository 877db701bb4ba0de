import { HttpErrorResponse, HttpHeaders, HttpParams, HttpRequest } from '@angular/common/http';
import { HttpTestingController } from '@angular/common/http/testing';
import { TestBed } from '@angular/core/testing';
import { firstValueFrom } from 'rxjs';

import { base64ToBytes, bytesToBase64 } from '../encoding/base64';
import { buildDesktopApiRequest } from './desktop-bridge';
import { desktopBridgeInterceptor } from './desktop-bridge.interceptor';
import { interceptedHttp } from './http-testing';
import {
  DesktopApiRequest,
  desktopBridgeUnavailableMessage,
  findDesktopInvoke,
} from './desktop-invoke';

type Globals = Record<string, unknown>;
const globals = globalThis as unknown as Globals;

function hostAnswering(answer: (args: DesktopApiRequest) => unknown) {
  const calls: DesktopApiRequest[] = [];
  globals['__DESKTOP_INTERNALS__'] = {
    invoke: async (command: string, args: DesktopApiRequest) => {
      expect(command).toBe('desktop_api_request');
      calls.push(args);
      return answer(args);
    },
  };
  return calls;
}

function setUp() {
  return interceptedHttp([desktopBridgeInterceptor]).http;
}

async function failureOf(promise: Promise<unknown>): Promise<unknown> {
  try {
    await promise;
  } catch (error) {
    return error;
  }
  throw new Error('expected a failure');
}

afterEach(() => {
  delete globals['__DESKTOP_INTERNALS__'];
  delete globals['__DESKTOP__'];
});

describe('findDesktopInvoke', () => {
  it('prefers the public API, falls back to the internal bridge, else null', async () => {
    const internal = { invoke: async () => 'internal' };
    const core = { invoke: async () => 'public' };
    expect(findDesktopInvoke({})).toBeNull();
    expect(findDesktopInvoke({ __DESKTOP__: { core: {} } })).toBeNull();
    expect(await findDesktopInvoke({ __DESKTOP_INTERNALS__: internal })!('x')).toBe('internal');
    expect(
      await findDesktopInvoke({ __DESKTOP__: { core }, __DESKTOP_INTERNALS__: internal })!('x'),
    ).toBe('public');
  });
});

describe('building the host request', () => {
  const cases: { name: string; req: HttpRequest<unknown>; body: string | null; type?: string }[] = [
    { name: 'no body', req: new HttpRequest('GET', '/api/v1/customers'), body: null },
    {
      name: 'JSON object',
      req: new HttpRequest('POST', '/api/v1/customers', { name: 'Ana' }),
      body: '{"name":"Ana"}',
      type: 'application/json',
    },
    {
      name: 'text',
      req: new HttpRequest('PUT', '/api/v1/notes', 'olá'),
      body: 'olá',
      type: 'text/plain',
    },
    {
      name: "the caller's type",
      req: new HttpRequest(
        'POST',
        '/api/v1/x',
        { a: 1 },
        { headers: new HttpHeaders({ 'content-type': 'application/merge-patch+json' }) },
      ),
      body: '{"a":1}',
      type: 'application/merge-patch+json',
    },
  ];
  it.each(cases)('$name', async ({ req, body, type }) => {
    const built = await buildDesktopApiRequest(req);
    expect(built.body).toBe(body);
    expect(built.body_encoding).toBeUndefined();
    const types = Object.entries(built.headers).filter(([k]) => k.toLowerCase() === 'content-type');
    expect(types.map(([, v]) => v)).toEqual(type ? [type] : []);
  });

  it('sends the URL with its parameters and the first value of each header', async () => {
    const req = new HttpRequest('GET', '/api/v1/customers', {
      params: new HttpParams().set('page', 2).set('search', 'ana maria'),
      headers: new HttpHeaders({ 'X-Organization-ID': '10' })
        .append('Accept', 'a')
        .append('Accept', 'b'),
    });
    const built = await buildDesktopApiRequest(req);
    expect(built).toEqual({
      method: 'GET',
      url: '/api/v1/customers?page=2&search=ana%20maria',
      headers: { 'X-Organization-ID': '10', Accept: 'a' },
      body: null,
    });
  });

  it('carries form data as base64 bytes with its boundary', async () => {
    // A form of the runtime's own fetch implementation, as a browser's would be
    // (the test DOM's forms cannot be encoded by it; files are covered by the blob case).
    const form = await new Response(
      new URLSearchParams('module=branding&entity_type=organization_logo'),
    ).formData();
    const req = new HttpRequest('POST', '/api/v1/storage/upload', form, {
      headers: new HttpHeaders({ 'Content-Type': 'multipart/form-data' }),
    });
    const built = await buildDesktopApiRequest(req);
    expect(built.body_encoding).toBe('base64');
    const type = built.headers['Content-Type'];
    const boundary = /boundary=(.+)$/.exec(type)?.[1];
    expect(type).toMatch(/^multipart\/form-data; boundary=/);
    const bytes = base64ToBytes(built.body!);
    const text = new TextDecoder('latin1').decode(bytes);
    expect(text).toContain(`--${boundary}`);
    expect(text).toContain('name="module"\r\n\r\nbranding');
    expect(text).toContain('name="entity_type"\r\n\r\norganization_logo');
  });

  it('writes a form holding a file as multipart bytes that read back intact', async () => {
    const bytes = Uint8Array.from({ length: 256 }, (_, i) => i);
    const form = new FormData();
    form.append('file', new File([bytes], 'base "1".csv', { type: 'text/csv' }));
    form.append('config', '{"format":"csv"}');
    const built = await buildDesktopApiRequest(
      new HttpRequest('POST', '/api/v1/customers/imports', form),
    );
    const type = built.headers['Content-Type'];
    const boundary = /boundary=(.+)$/.exec(type)![1];
    const raw = base64ToBytes(built.body!);
    const text = new TextDecoder('latin1').decode(raw);
    const parts = text.split(`--${boundary}`);
    expect(parts.at(-1)).toBe('--\r\n');
    const head =
      'Content-Disposition: form-data; name="file"; filename="base %221%22.csv"\r\nContent-Type: text/csv\r\n\r\n';
    const start = text.indexOf(head) + head.length;
    expect(start).toBeGreaterThan(head.length);
    expect(raw.slice(start, start + 256)).toEqual(bytes);
    expect(text.slice(start + 256, start + 258)).toBe('\r\n');
    expect(text).toContain(
      'Content-Disposition: form-data; name="config"\r\n\r\n{"format":"csv"}\r\n',
    );
  });

  it('carries blobs and array buffers byte for byte', async () => {
    const bytes = new Uint8Array([0, 1, 128, 255]);
    const blob = await buildDesktopApiRequest(
      new HttpRequest('PUT', '/api/v1/f', new Blob([bytes], { type: 'image/png' })),
    );
    expect(blob.headers).toEqual({ 'Content-Type': 'image/png' });
    expect([...base64ToBytes(blob.body!)]).toEqual([...bytes]);
    const buffer = await buildDesktopApiRequest(new HttpRequest('PUT', '/api/v1/f', bytes.buffer));
    expect(buffer.headers).toEqual({});
    expect(buffer).toMatchObject({ body: 'AAGA/w==', body_encoding: 'base64' });
  });

  it('asks for base64 answers only for blob and array buffer responses', async () => {
    for (const [type, expected] of [
      ['json', undefined],
      ['text', undefined],
      ['blob', 'base64'],
      ['arraybuffer', 'base64'],
    ] as const) {
      const built = await buildDesktopApiRequest(
        new HttpRequest('GET', '/api/v1/x', { responseType: type }),
      );
      expect(built.response_encoding).toBe(expected);
    }
  });
});

describe('desktopBridgeInterceptor', () => {
  it('passes requests to the network outside the host and for non-API URLs', async () => {
    const http = setUp();
    const ctrl = TestBed.inject(HttpTestingController);
    const outside = firstValueFrom(http.get('/api/v1/auth/me'));
    ctrl.expectOne('/api/v1/auth/me').flush({ id: 1 });
    expect(await outside).toEqual({ id: 1 });

    const calls = hostAnswering(() => ({ status: 200, ok: true, headers: {}, body: '' }));
    const font = firstValueFrom(http.get('https://fonts.example/css', { responseType: 'text' }));
    ctrl.expectOne('https://fonts.example/css').flush('css');
    expect(await font).toBe('css');
    expect(calls).toEqual([]);
    ctrl.verify();
  });

  const answers: {
    name: string;
    body: string;
    responseType?: 'json' | 'text';
    expected: unknown;
  }[] = [
    { name: 'JSON object', body: ' {"data":[1]} ', expected: { data: [1] } },
    { name: 'JSON array', body: '[1,2]', expected: [1, 2] },
    { name: 'empty body', body: '', expected: '' },
    { name: 'plain text', body: 'ok', expected: 'ok' },
    { name: 'broken JSON stays text', body: '{oops', expected: '{oops' },
    {
      name: 'text asked for stays text',
      body: '{"a":1}',
      responseType: 'text',
      expected: '{"a":1}',
    },
  ];
  it.each(answers)('2xx with $name', async ({ body, responseType, expected }) => {
    const http = setUp();
    hostAnswering(() => ({ status: 200, ok: true, headers: { 'x-total': '3' }, body }));
    const res = await firstValueFrom(
      http.get('/api/v1/customers', {
        observe: 'response',
        responseType: (responseType ?? 'json') as 'json',
      }),
    );
    expect(res.body).toEqual(expected);
    expect(res.status).toBe(200);
    expect(res.headers.get('x-total')).toBe('3');
  });

  it.each([
    [404, 'Error'],
    [401, 'Unauthorized'],
    [500, 'Error'],
  ])('status %i becomes an HTTP error "%s" with the parsed body', async (status, statusText) => {
    const http = setUp();
    hostAnswering(() => ({
      status,
      ok: false,
      headers: { 'content-type': 'application/json' },
      body: '{"error":"not_found"}',
    }));
    const error = (await failureOf(
      firstValueFrom(http.get('/api/v1/customers/9')),
    )) as HttpErrorResponse;
    expect(error).toBeInstanceOf(HttpErrorResponse);
    expect(error).toMatchObject({
      status,
      statusText,
      error: { error: 'not_found' },
      url: '/api/v1/customers/9',
    });
  });

  it('a failed command is a plain error with the host text; a missing bridge or a malformed answer too', async () => {
    const http = setUp();
    globals['__DESKTOP_INTERNALS__'] = {
      invoke: () =>
        Promise.reject(new Error('Falha ao acessar http://localhost:3005/api/v1/x: refused')),
    };
    const failed = await failureOf(firstValueFrom(http.get('/api/v1/x')));
    expect(failed).not.toBeInstanceOf(HttpErrorResponse);
    expect((failed as Error).message).toBe(
      'Falha ao acessar http://localhost:3005/api/v1/x: refused',
    );

    globals['__DESKTOP_INTERNALS__'] = { invoke: () => Promise.resolve({ ok: true, body: '{}' }) };
    expect(await failureOf(firstValueFrom(http.get('/api/v1/x')))).not.toBeInstanceOf(
      HttpErrorResponse,
    );

    // Detected as the host by its global, but with nothing to call.
    globals['__DESKTOP_INTERNALS__'] = {};
    expect(((await failureOf(firstValueFrom(http.get('/api/v1/x')))) as Error).message).toBe(
      desktopBridgeUnavailableMessage,
    );
  });

  it('returns binary answers as blobs and array buffers', async () => {
    const http = setUp();
    const bytes = new Uint8Array([137, 80, 78, 71, 0, 255]);
    const calls = hostAnswering(() => ({
      status: 200,
      ok: true,
      headers: { 'content-type': 'image/png' },
      body: bytesToBase64(bytes),
    }));
    const blob = await firstValueFrom(
      http.get('/api/v1/storage/files/1/download', { responseType: 'blob' }),
    );
    expect(blob.type).toBe('image/png');
    expect(new Uint8Array(await blob.arrayBuffer())).toEqual(bytes);
    const buffer = await firstValueFrom(
      http.get('/api/v1/storage/files/1/download', { responseType: 'arraybuffer' }),
    );
    expect(new Uint8Array(buffer)).toEqual(bytes);
    expect(calls.map((c) => c.response_encoding)).toEqual(['base64', 'base64']);
  });

  it('reads the JSON error of a failed binary download', async () => {
    const http = setUp();
    hostAnswering(() => ({
      status: 403,
      ok: false,
      headers: {},
      body: bytesToBase64(new TextEncoder().encode('{"error":"forbidden"}')),
    }));
    const error = (await failureOf(
      firstValueFrom(http.get('/api/v1/exports/customers', { responseType: 'blob' })),
    )) as HttpErrorResponse;
    expect(error).toMatchObject({ status: 403, error: { error: 'forbidden' } });
  });
});
