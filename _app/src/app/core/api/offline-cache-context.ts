import { HttpContextToken } from '@angular/common/http';

/**
 * Set on requests whose answer holds data too sensitive to keep on disk
 * (revealed identifiers, exports). The offline cache passes them through
 * without storing the answer.
 */
export const SKIP_OFFLINE_CACHE = new HttpContextToken<boolean>(() => false);
