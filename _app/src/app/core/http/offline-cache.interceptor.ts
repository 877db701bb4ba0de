import { HttpInterceptorFn } from '@angular/common/http';

/** Keeps and serves the offline copy of GET answers (filled in by the offline engine). */
export const offlineCacheInterceptor: HttpInterceptorFn = (req, next) => next(req);
