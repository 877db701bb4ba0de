import { Observable, concatMap, from, map, mergeMap, of, reduce } from 'rxjs';
import { ListResponse } from '../../core/api/api-envelopes';
import { CatalogItem } from '../../core/api/catalog.models';

export const POSITION_PAGE_SIZE = 100;
/** Pages read at once after the first: a large catalog loads faster without a flood of requests. */
export const POSITION_PAGE_CONCURRENCY = 4;

type PageReader = (page: number) => Observable<ListResponse<CatalogItem>>;

/** Every page of a list following `total_pages`, a few at a time, kept in page order. */
export function readAllPages(
  read: PageReader,
  concurrency = POSITION_PAGE_CONCURRENCY,
): Observable<CatalogItem[]> {
  return read(1).pipe(
    concatMap((first) => {
      const pages = Math.max(1, Number(first.pagination?.total_pages) || 1);
      const rest = Array.from({ length: pages - 1 }, (_, i) => i + 2);
      if (rest.length === 0) return of([first.data ?? []]);
      return from(rest).pipe(
        mergeMap(
          (page) => read(page).pipe(map((answer) => ({ page, data: answer.data ?? [] }))),
          concurrency,
        ),
        reduce(
          (all, { page, data }) => {
            all[page - 1] = data;
            return all;
          },
          [first.data ?? []] as CatalogItem[][],
        ),
      );
    }),
    map((pages) => pages.flat()),
  );
}
