import { HttpTestingController } from '@angular/common/http/testing';
import { TestBed } from '@angular/core/testing';
import { firstValueFrom } from 'rxjs';

import { RequestCase, expectRequestLine, setupHttp } from '../../core/api/api-testing';
import { isCacheableRequest } from '../../core/http/offline-cache.interceptor';
import { FeedbackApiService, readFeedbackList } from './feedback-api.service';

describe('FeedbackApiService', () => {
  let http: HttpTestingController;
  let api: FeedbackApiService;

  beforeEach(() => {
    http = setupHttp();
    api = TestBed.inject(FeedbackApiService);
  });
  afterEach(() => http.verify());

  const cases: RequestCase<FeedbackApiService>[] = [
    ['list', (a) => a.listMine(), 'GET /api/v1/feedbacks/mine?limit=50'],
    ['read-mark', (a) => a.markResponseViewed(7), 'PATCH /api/v1/feedbacks/7/response-viewed'],
    [
      'read-mark encodes the id',
      (a) => a.markResponseViewed('a/b?c'),
      'PATCH /api/v1/feedbacks/a%2Fb%3Fc/response-viewed',
    ],
    [
      'submit',
      (a) => a.submit({ type: 'bug', message: 'x', page_path: '/' }),
      'POST /api/v1/feedbacks',
    ],
  ];

  it.each(cases)('%s', (_name, call, line) => {
    expectRequestLine(http, api, call, line);
  });

  it('posts the body as given and marks with an empty object', () => {
    const body = { type: 'idea' as const, message: 'Mais atalhos', page_path: '/u/0/org/0' };
    api.submit(body).subscribe();
    api.markResponseViewed(3).subscribe();
    const [post, patch] = http.match(() => true);
    expect(post.request.body).toEqual(body);
    expect(patch.request.body).toEqual({});
    post.flush({});
    patch.flush({});
  });

  it('reads the list from data', async () => {
    const list = firstValueFrom(api.listMine());
    http.expectOne(() => true).flush({ data: [{ id: 1 }] });
    expect(await list).toEqual([{ id: 1 }]);
  });

  it.each([
    ['no data', {}],
    ['data not a list', { data: { id: 1 } }],
    ['a bare list', [{ id: 1 }]],
    ['null', null],
  ])('reads %s as no feedback', (_name, answer) => {
    expect(readFeedbackList(answer)).toEqual([]);
  });

  it.each([
    '/api/v1/feedbacks/mine?limit=50',
    '/api/v1/feedbacks/mine',
    '/api/v1/platform/feedbacks?page=1',
  ])('%s is never stored on the device', (url) => {
    expect(isCacheableRequest({ method: 'GET', url })).toBe(false);
  });
});
