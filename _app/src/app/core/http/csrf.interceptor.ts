import { HttpInterceptorFn } from '@angular/common/http';

import { csrfTokenFrom } from '../auth/auth-transport.service';
import { isOwnApiUrl } from './api-url';
import { documentCookies } from './cookies';

const unsafeMethods = new Set(['POST', 'PUT', 'PATCH', 'DELETE']);

/** Writes to the page's own API carry the `csrf_token` cookie back as `X-CSRF-Token`. */
export const csrfInterceptor: HttpInterceptorFn = (req, next) => {
  if (!isOwnApiUrl(req.url) || !unsafeMethods.has(req.method.toUpperCase())) return next(req);
  const token = csrfTokenFrom(documentCookies());
  return next(token ? req.clone({ setHeaders: { 'X-CSRF-Token': token } }) : req);
};
