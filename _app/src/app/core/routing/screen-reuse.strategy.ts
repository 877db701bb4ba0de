import { ActivatedRouteSnapshot, BaseRouteReuseStrategy } from '@angular/router';

/** Route data key naming the screen a route shows; routes with the same value share one screen. */
export const SCREEN_KEY = 'screen';

/**
 * Keeps the screen when the router moves between routes that name the same `screen` in their
 * data (the sections of the settings screen): the section changes, the loaded data and unsaved
 * edits stay.
 */
export class ScreenReuseStrategy extends BaseRouteReuseStrategy {
  override shouldReuseRoute(future: ActivatedRouteSnapshot, curr: ActivatedRouteSnapshot): boolean {
    if (future.routeConfig === curr.routeConfig) return true;
    const screen: unknown = future.routeConfig?.data?.[SCREEN_KEY];
    return (
      typeof screen === 'string' &&
      screen !== '' &&
      screen === curr.routeConfig?.data?.[SCREEN_KEY] &&
      future.parent?.routeConfig === curr.parent?.routeConfig
    );
  }
}
