import { Injectable, computed, signal } from '@angular/core';

export interface AppInfo {
  name: string;
  version: string;
  /** `dev`, `homolog`, `beta`, `prod` or any other text. */
  environment: string;
  badgeLabel?: string;
  showBadge?: boolean;
}

export const appInfo: AppInfo = {
  name: 'QUORVANTA',
  version: '1.0.0-beta',
  environment: 'beta',
  badgeLabel: 'BETA',
  showBadge: true,
};

const environmentBadges: Record<string, string> = {
  dev: 'DEV',
  homolog: 'HOMOLOG',
  beta: 'BETA',
  prod: 'PROD',
};

export function badgeOf(info: AppInfo): string {
  const label = typeof info.badgeLabel === 'string' ? info.badgeLabel.trim() : '';
  if (label) return info.badgeLabel as string;
  const environment = String(info.environment ?? '');
  return environmentBadges[environment] ?? environment.toUpperCase();
}

export function showBadgeOf(info: AppInfo): boolean {
  return typeof info.showBadge === 'boolean' ? info.showBadge : info.environment !== 'prod';
}

/**
 * Merges an override into the identity. A new environment that comes without its own
 * label drops the current one, so the badge names the environment actually running.
 */
export function mergeAppInfo(current: AppInfo, patch: Partial<AppInfo>): AppInfo {
  const given = Object.fromEntries(
    Object.entries(patch).filter(([, value]) => value !== undefined),
  ) as Partial<AppInfo>;
  const next: AppInfo = { ...current, ...given };
  const environmentChanged =
    given.environment !== undefined && given.environment !== current.environment;
  if (environmentChanged && !('badgeLabel' in given)) delete next.badgeLabel;
  return next;
}

/** The application's identity: built-in `appInfo`, overridden at start-up. */
@Injectable({ providedIn: 'root' })
export class AppConfigService {
  private readonly info = signal<AppInfo>(appInfo);

  readonly config = this.info.asReadonly();
  readonly name = computed(() => this.info().name);
  readonly version = computed(() => this.info().version);
  readonly environment = computed(() => this.info().environment);
  readonly badge = computed(() => badgeOf(this.info()));
  readonly showBadge = computed(() => showBadgeOf(this.info()));

  updateConfig(patch: Partial<AppInfo>): void {
    this.info.update((current) => mergeAppInfo(current, patch));
  }
}
