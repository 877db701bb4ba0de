export interface ZoomState {
  fitted: boolean;
  zoom: number;
}

export const MIN_ZOOM = 0.25;
export const MAX_ZOOM = 3;
const STEP = 0.25;

export const fittedZoom: ZoomState = { fitted: true, zoom: 1 };

/** "−" and "＋": leave the fitted view and step the zoom, two decimals, 0.25 to 3. */
export function stepZoom(state: ZoomState, direction: 1 | -1): ZoomState {
  const next = Math.round((state.zoom + direction * STEP) * 100) / 100;
  return { fitted: false, zoom: Math.min(MAX_ZOOM, Math.max(MIN_ZOOM, next)) };
}

/** The image's width out of the fitted view, or null while fitted (the viewport's width). */
export function zoomedWidth(state: ZoomState, naturalWidth: number): number | null {
  if (state.fitted) return null;
  const natural = naturalWidth > 0 ? naturalWidth : 1;
  return Math.max(1, Math.round(natural * state.zoom));
}

export function zoomReadout(state: ZoomState): string {
  return state.fitted ? 'Auto' : `${Math.round(state.zoom * 100)}%`;
}
