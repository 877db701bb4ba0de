import { HttpInterceptorFn } from '@angular/common/http';
import { inject } from '@angular/core';
import { defer } from 'rxjs';

import { readApiError } from '../api/api-error';
import { AuthTransportService } from '../auth/auth-transport.service';
import { buildDesktopApiRequest, mapDesktopApiResponse } from './desktop-bridge';
import {
  desktopApiCommand,
  desktopBridgeUnavailableMessage,
  findDesktopInvoke,
} from './desktop-invoke';

/**
 * Inside the desktop host, API calls go through the host command `desktop_api_request`
 * instead of the web view's network stack. A failed command reaches the chain as a
 * plain error with the host's text, not as an HTTP error response.
 */
export const desktopBridgeInterceptor: HttpInterceptorFn = (req, next) => {
  if (!req.url.includes('/api/') || !inject(AuthTransportService).isDesktop) return next(req);

  return defer(async () => {
    const invoke = findDesktopInvoke();
    if (!invoke) throw new Error(desktopBridgeUnavailableMessage);
    const args = await buildDesktopApiRequest(req);
    let answer: unknown;
    try {
      answer = await invoke(desktopApiCommand, { ...args });
    } catch (error) {
      throw new Error(readApiError(error).own ?? String(error));
    }
    return mapDesktopApiResponse(req, answer);
  });
};
