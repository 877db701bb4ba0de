import { HttpErrorResponse, HttpHeaders, HttpRequest, HttpResponse } from '@angular/common/http';

import { base64ToBytes, bytesToBase64 } from '../encoding/base64';
import { DesktopApiRequest, DesktopApiResponse } from './desktop-invoke';

// By tag rather than instanceof, so bodies made in another realm (a frame, a test
// runner) are recognised too.
function tagOf(value: unknown): string {
  return Object.prototype.toString.call(value);
}

function isFormData(body: unknown): body is FormData {
  return tagOf(body) === '[object FormData]';
}

function isBlob(body: unknown): body is Blob {
  const tag = tagOf(body);
  return tag === '[object Blob]' || tag === '[object File]';
}

function isArrayBuffer(body: unknown): body is ArrayBuffer {
  return tagOf(body) === '[object ArrayBuffer]';
}

/** Raw bytes and content type of a binary body, as the browser would send them. */
async function encodeBinary(
  body: FormData | Blob | ArrayBuffer,
): Promise<{ bytes: Uint8Array; type: string | null }> {
  // Forms are rare (uploads): their encoder is fetched with the first one.
  if (isFormData(body)) return (await import('./multipart-form')).encodeMultipartForm(body);
  if (isBlob(body))
    return { bytes: new Uint8Array(await body.arrayBuffer()), type: body.type || null };
  return { bytes: new Uint8Array(body), type: null };
}

function wantsBytes(request: HttpRequest<unknown>): boolean {
  return request.responseType === 'blob' || request.responseType === 'arraybuffer';
}

function hasHeader(headers: Record<string, string>, name: string): boolean {
  const lower = name.toLowerCase();
  return Object.keys(headers).some((key) => key.toLowerCase() === lower);
}

/**
 * The arguments of `desktop_api_request` for one request. Text and JSON bodies travel
 * as text; form data, blobs and array buffers as Base64 of their bytes, with the
 * `Content-Type` the browser would have sent (a form's boundary included).
 */
export async function buildDesktopApiRequest(
  request: HttpRequest<unknown>,
): Promise<DesktopApiRequest> {
  const headers: Record<string, string> = {};
  for (const name of request.headers.keys()) {
    const value = request.headers.get(name);
    if (value !== null) headers[name] = value;
  }

  const built: DesktopApiRequest = {
    method: request.method,
    url: request.urlWithParams,
    headers,
    body: null,
  };
  if (wantsBytes(request)) built.response_encoding = 'base64';

  const body = request.body;
  if (body === null || body === undefined) return built;

  if (isFormData(body) || isBlob(body) || isArrayBuffer(body)) {
    const { bytes, type } = await encodeBinary(body);
    // A form's boundary is only known now, so its type always wins over the caller's.
    if (type && (isFormData(body) || !hasHeader(headers, 'Content-Type'))) {
      for (const key of Object.keys(headers)) {
        if (key.toLowerCase() === 'content-type') delete headers[key];
      }
      headers['Content-Type'] = type;
    }
    built.body = bytesToBase64(bytes);
    built.body_encoding = 'base64';
    return built;
  }

  const serialized = request.serializeBody();
  built.body = typeof serialized === 'string' ? serialized : JSON.stringify(body);
  const detected = request.detectContentTypeHeader();
  if (detected && !hasHeader(headers, 'Content-Type')) headers['Content-Type'] = detected;
  return built;
}

/** JSON when the trimmed text starts like JSON and parses; the text itself otherwise. */
export function parseMaybeJson(text: string): unknown {
  const trimmed = text.trim();
  if (!trimmed.startsWith('{') && !trimmed.startsWith('[')) return text;
  try {
    return JSON.parse(trimmed);
  } catch {
    return text;
  }
}

function isDesktopApiResponse(value: unknown): value is DesktopApiResponse {
  if (typeof value !== 'object' || value === null) return false;
  const status = (value as { status?: unknown }).status;
  return typeof status === 'number' && Number.isInteger(status) && status >= 0 && status <= 0xffff;
}

function headersOf(raw: unknown): HttpHeaders {
  const out: Record<string, string> = {};
  if (typeof raw === 'object' && raw !== null && !Array.isArray(raw)) {
    for (const [name, value] of Object.entries(raw)) {
      if (typeof value === 'string') out[name] = value;
    }
  }
  return new HttpHeaders(out);
}

function decodeText(bytes: Uint8Array): string {
  return new TextDecoder().decode(bytes);
}

function successBody(
  request: HttpRequest<unknown>,
  text: string,
  bytes: Uint8Array | null,
  type: string | null,
): unknown {
  if (bytes) {
    if (request.responseType === 'arraybuffer') {
      return bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
    }
    return new Blob([bytes as Uint8Array<ArrayBuffer>], type ? { type } : {});
  }
  return request.responseType === 'text' ? text : parseMaybeJson(text);
}

/** Turns the host's answer into the response (2xx) or the HTTP error (any other status). */
export function mapDesktopApiResponse(
  request: HttpRequest<unknown>,
  answer: unknown,
): HttpResponse<unknown> {
  if (!isDesktopApiResponse(answer)) {
    throw new Error('Resposta inválida do aplicativo desktop.');
  }
  const headers = headersOf(answer.headers);
  const rawBody = typeof answer.body === 'string' ? answer.body : '';
  let bytes: Uint8Array | null = null;
  let text = rawBody;
  if (wantsBytes(request)) {
    try {
      bytes = base64ToBytes(rawBody);
    } catch {
      throw new Error('Resposta inválida do aplicativo desktop.');
    }
    text = decodeText(bytes);
  }

  const url = request.urlWithParams;
  const status = answer.status;
  if (status >= 200 && status <= 299) {
    return new HttpResponse({
      body: successBody(request, text, bytes, headers.get('content-type')),
      headers,
      status,
      statusText: 'OK',
      url,
    });
  }
  // Errors are read for their JSON code whatever was asked for.
  throw new HttpErrorResponse({
    error: parseMaybeJson(text),
    headers,
    status,
    statusText: status === 401 ? 'Unauthorized' : 'Error',
    url,
  });
}
