import { Route, UrlSegment, UrlSegmentGroup } from '@angular/router';

import { numericIdMatcher } from './numeric-id.matcher';

function match(path: string) {
  const segments = path.split('/').map((p) => new UrlSegment(p, {}));
  return numericIdMatcher('products')(segments, new UrlSegmentGroup(segments, {}), {} as Route);
}

describe('numericIdMatcher', () => {
  it.each(['products/7', 'products/120', 'products/9007199254740993'])(
    'matches %s and binds id',
    (path) => {
      const result = match(path);
      expect(result?.consumed.map((s) => s.path)).toEqual(path.split('/'));
      expect(result?.posParams?.['id'].path).toBe(path.split('/')[1]);
    },
  );

  it.each([
    'products/07',
    'products/0',
    'products/-1',
    'products/1.5',
    'products/7/edit',
    'services/7',
    'products',
    'products/registry',
  ])('does not match %s', (path) => expect(match(path)).toBeNull());
});
