import { apiErrorParts } from '../../core/i18n/api-error-message';

// TEMP until the shared helper lands beside apiErrorParts.
export function apiErrorText(error: unknown, fallback: string): string {
  return apiErrorParts(error).message || fallback;
}
