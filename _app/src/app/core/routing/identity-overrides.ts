import { HttpClient } from '@angular/common/http';
import { firstValueFrom } from 'rxjs';

import { AuthStore } from '../session/auth-store';
import { AppConfigService, AppInfo } from '../session/app-config.service';

/** The service's public name from its branding answer, or null. */
export function brandingName(answer: unknown): string | null {
  if (typeof answer !== 'object' || answer === null) return null;
  const name = (answer as { name?: unknown }).name;
  return typeof name === 'string' && name.trim() !== '' ? name : null;
}

function nonEmptyText(value: unknown): string | null {
  return typeof value === 'string' && value !== '' ? value : null;
}

/** The identity fields that the platform setting `system_version` overrides, or null without one. */
export function systemVersionPatch(answer: unknown, current: AppInfo): Partial<AppInfo> | null {
  const data = (answer as { data?: unknown } | null)?.data;
  if (!Array.isArray(data)) return null;
  const entry = data.find(
    (e) => typeof e === 'object' && e !== null && (e as { key?: unknown }).key === 'system_version',
  );
  let value: unknown = entry?.value;
  if (typeof value === 'string') {
    try {
      value = JSON.parse(value);
    } catch {
      return null;
    }
  }
  if (typeof value !== 'object' || value === null || Array.isArray(value)) return null;
  const v = value as { version?: unknown; environment?: unknown; show_badge?: unknown };
  return {
    version: nonEmptyText(v.version) ?? current.version,
    environment: nonEmptyText(v.environment) ?? current.environment,
    showBadge: typeof v.show_badge === 'boolean' ? v.show_badge : current.showBadge,
  };
}

/** Once per page load: the public branding, and the system version for super administrators. */
export async function loadIdentityOverrides(
  http: HttpClient,
  store: AuthStore,
  config: AppConfigService,
): Promise<void> {
  const superAdmin = store.status() === 'authenticated' && store.user()?.isSuperAdmin === true;
  const branding = firstValueFrom(http.get('/api/v1/platform/branding'))
    .then((answer) => {
      const name = brandingName(answer);
      if (name) config.updateConfig({ name });
    })
    .catch(() => undefined);
  const version = superAdmin
    ? firstValueFrom(http.get('/api/v1/settings/platform', { params: { module: 'core' } }))
        .then((answer) => {
          const patch = systemVersionPatch(answer, config.config());
          if (patch) config.updateConfig(patch);
        })
        .catch(() => undefined)
    : Promise.resolve();
  await Promise.all([branding, version]);
}
