import { UrlMatcher, UrlSegment } from '@angular/router';

const positiveWholeNumber = /^[1-9]\d*$/;

/** Matches exactly `<prefix>/<positive whole number without leading zeros>`, binding the number as `id`. */
export function numericIdMatcher(prefix: string): UrlMatcher {
  return (segments: UrlSegment[]) => {
    if (segments.length !== 2) return null;
    const [head, id] = segments;
    if (head.path !== prefix || !positiveWholeNumber.test(id.path)) return null;
    return { consumed: segments, posParams: { id } };
  };
}
