import { keepInWindow, menuPlacement } from './row-menu';
import { fittedZoom, stepZoom, zoomReadout, zoomedWidth } from '../widgets/image-zoom';

describe('row menu position', () => {
  const button = { top: 300, bottom: 334, right: 900 };

  it('is a bottom sheet on a window 720 px wide or less', () => {
    expect(menuPlacement(button, 700)).toEqual({ top: null, left: null, compact: true });
    expect(menuPlacement(button, 720).compact).toBe(true);
  });

  it.each([
    ['below, right edges aligned', 900, 1200, 702],
    ['kept 12 px from the left', 100, 1200, 12],
    ['kept inside the right edge', 1190, 1200, 990],
  ])('%s', (_name, right, width, left) => {
    expect(menuPlacement({ ...button, right }, width)).toEqual({ top: 340, left, compact: false });
  });

  it('moves above its button only when it would pass the bottom edge', () => {
    const below = menuPlacement(button, 1200);
    expect(keepInWindow(below, 200, button, 850).top).toBe(340);
    expect(keepInWindow(below, 200, button, 500).top).toBe(94);
    expect(keepInWindow(below, 400, { ...button, top: 40 }, 500).top).toBe(12);
  });
});

describe('image zoom', () => {
  it.each([
    ['out from 0.25 stays', { fitted: false, zoom: 0.25 }, -1, 0.25, '25%'],
    ['in from 2.9 stops at 3', { fitted: false, zoom: 2.9 }, 1, 3, '300%'],
    ['in while fitted', fittedZoom, 1, 1.25, '125%'],
  ] as const)('%s', (_name, state, direction, zoom, readout) => {
    const next = stepZoom(state, direction);
    expect(next).toEqual({ fitted: false, zoom });
    expect(zoomReadout(next)).toBe(readout);
  });

  it('sizes the image from its natural width out of the fitted view', () => {
    expect(zoomReadout(fittedZoom)).toBe('Auto');
    expect(zoomedWidth(fittedZoom, 800)).toBeNull();
    expect(zoomedWidth({ fitted: false, zoom: 1.25 }, 801)).toBe(1001);
    expect(zoomedWidth({ fitted: false, zoom: 0.25 }, 0)).toBe(1);
  });
});
