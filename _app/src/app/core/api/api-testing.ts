import { HttpRequest, provideHttpClient } from '@angular/common/http';
import {
  HttpTestingController,
  TestRequest,
  provideHttpClientTesting,
} from '@angular/common/http/testing';
import { Observable } from 'rxjs';
import { TestBed } from '@angular/core/testing';

/** Test helper: a TestBed with the HTTP testing backend, and the one request a call made. */
export function setupHttp(): HttpTestingController {
  TestBed.configureTestingModule({ providers: [provideHttpClient(), provideHttpClientTesting()] });
  return TestBed.inject(HttpTestingController);
}

/** The request line as the server sees it: method, URL and query text. */
export function requestLine(req: HttpRequest<unknown>): string {
  return `${req.method} ${req.urlWithParams}`;
}

/** Answers a pending request with an empty body of the type it asked for. */
export function flushEmpty(req: TestRequest): void {
  req.flush(req.request.responseType === 'blob' ? new Blob([]) : {});
}

/** Answers every pending request and gives back the bodies they sent, in order. */
export function sentBodies(http: HttpTestingController): unknown[] {
  return http
    .match(() => true)
    .map((req) => {
      req.flush({});
      return req.request.body;
    });
}

/** A table row: a name, the call and the request line it must send. */
export type RequestCase<S> = [
  name: string,
  call: (service: S) => Observable<unknown>,
  line: string,
];

/** Runs a call, checks the one request it made, and answers it. */
export function expectRequestLine<S>(
  http: HttpTestingController,
  service: S,
  call: RequestCase<S>[1],
  line: string,
): TestRequest {
  call(service).subscribe({ error: () => undefined });
  const req = http.expectOne(() => true);
  expect(requestLine(req.request)).toBe(line);
  flushEmpty(req);
  return req;
}
