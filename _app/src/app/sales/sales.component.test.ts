import { provideHttpClient } from '@angular/common/http';
import { HttpTestingController, provideHttpClientTesting } from '@angular/common/http/testing';
import { TestBed } from '@angular/core/testing';
import { ActivatedRoute, convertToParamMap, provideRouter } from '@angular/router';
import { BehaviorSubject, of } from 'rxjs';
import { SalesComponent } from './sales.component';

describe('SalesComponent', () => {
  it('loads the page of the query once at start, then page 1 on each section change', async () => {
    const params = new BehaviorSubject(convertToParamMap({}));
    TestBed.configureTestingModule({
      providers: [
        provideRouter([]),
        provideHttpClient(),
        provideHttpClientTesting(),
        {
          provide: ActivatedRoute,
          useValue: {
            paramMap: params,
            url: of([]),
            snapshot: { queryParamMap: convertToParamMap({ page: '3' }) },
          },
        },
      ],
    });
    const http = TestBed.inject(HttpTestingController);
    const fixture = TestBed.createComponent(SalesComponent);
    fixture.detectChanges();
    const lists = () => http.match((r) => r.url === '/api/v1/sales');
    const first = lists();
    expect(first.map((r) => r.request.urlWithParams)).toEqual([
      '/api/v1/sales?page=3&limit=20&kind=sales',
    ]);
    first[0].flush({ data: [], pagination: { page: 3, limit: 20, total: 41, totalPages: 3 } });

    params.next(convertToParamMap({ section: 'quotes' }));
    expect(lists().map((r) => r.request.urlWithParams)).toEqual([
      '/api/v1/sales?page=1&limit=20&kind=quotes',
    ]);
  });
});
