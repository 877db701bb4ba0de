import { HttpInterceptorFn } from '@angular/common/http';

import { acceptLanguageFor, documentCookies } from './cookies';

/** Every request, absolute ones included, says the language of the `locale` cookie. */
export const localeInterceptor: HttpInterceptorFn = (req, next) =>
  next(req.clone({ setHeaders: { 'Accept-Language': acceptLanguageFor(documentCookies()) } }));
