import { Observable, concatMap, map, of, reduce } from 'rxjs';
import { ListResponse } from '../../core/api/api-envelopes';
import { CatalogItem } from '../../core/api/catalog.models';

export const POSITION_PAGE_SIZE = 100;

type PageReader = (page: number) => Observable<ListResponse<CatalogItem>>;

/** Every page of a list, one after the other, following `total_pages`. */
export function readAllPages(read: PageReader): Observable<CatalogItem[]> {
  return read(1).pipe(
    concatMap((first) => {
      const pages = Math.max(1, Number(first.pagination?.total_pages) || 1);
      const rest = Array.from({ length: pages - 1 }, (_, i) => i + 2);
      if (rest.length === 0) return of([first.data ?? []]);
      return of(...rest).pipe(
        concatMap((page) => read(page).pipe(map((answer) => answer.data ?? []))),
        reduce((all, data) => [...all, data], [first.data ?? []]),
      );
    }),
    map((pages) => pages.flat()),
  );
}
