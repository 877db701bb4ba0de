import { InjectionToken } from '@angular/core';

import { findDesktopInvoke } from '../../core/http/desktop-invoke';

export const minSelectionSide = 18;
export const maxCaptureLength = 5_242_880;
export const captureCommand = 'capture_window_screenshot';

export interface Rect {
  left: number;
  top: number;
  width: number;
  height: number;
}

export interface Size {
  width: number;
  height: number;
}

/**
 * The ways to take a frame of the screen, in the order they are tried. `host` is null outside
 * the desktop host and `display` null when the browser has no screen capture.
 */
export interface CaptureWays {
  host: (() => Promise<HTMLCanvasElement>) | null;
  render: () => Promise<HTMLCanvasElement>;
  display: (() => Promise<HTMLCanvasElement>) | null;
}

export const CAPTURE_WAYS = new InjectionToken<CaptureWays>('feedback capture ways', {
  providedIn: 'root',
  factory: () => browserCaptureWays(),
});

/** The box drawn from the drag origin to the pointer, in client pixels. */
export function selectionBox(
  origin: { x: number; y: number },
  point: { x: number; y: number },
): Rect {
  return {
    left: Math.min(origin.x, point.x),
    top: Math.min(origin.y, point.y),
    width: Math.abs(point.x - origin.x),
    height: Math.abs(point.y - origin.y),
  };
}

/**
 * The selection in the frame's pixels, scaled by frame size / window size (so a host picture
 * or a render at any scale maps alike); null when the selection is too small to keep.
 */
export function selectionToFrame(selection: Rect, frame: Size, view: Size): Rect | null {
  if (selection.width < minSelectionSide || selection.height < minSelectionSide) return null;
  const fx = frame.width / (view.width || frame.width);
  const fy = frame.height / (view.height || frame.height);
  return {
    left: Math.round(selection.left * fx),
    top: Math.round(selection.top * fy),
    width: Math.round(selection.width * fx),
    height: Math.round(selection.height * fy),
  };
}

/** The part of the frame as a PNG data URL; throws when the frame is tainted. */
export function cropToPng(frame: HTMLCanvasElement, rect: Rect): string {
  const whole =
    rect.left === 0 && rect.top === 0 && rect.width === frame.width && rect.height === frame.height;
  if (whole) return pngOf(frame);
  const doc = frame.ownerDocument;
  const canvas = doc.createElement('canvas');
  canvas.width = Math.max(1, rect.width);
  canvas.height = Math.max(1, rect.height);
  const context = canvas.getContext('2d');
  if (!context) throw new Error('No 2D context for the capture');
  context.drawImage(
    frame,
    rect.left,
    rect.top,
    rect.width,
    rect.height,
    0,
    0,
    rect.width,
    rect.height,
  );
  return pngOf(canvas);
}

function pngOf(canvas: HTMLCanvasElement): string {
  const url = canvas.toDataURL('image/png');
  if (!url.startsWith('data:image/png')) throw new Error('The capture could not become a PNG');
  return url;
}

/**
 * A frame from the first way that gives one: the host's picture of its window, then the
 * page rendered by html2canvas, then (only when the browser has it) the screen capture.
 * Null when every way fails; each failure is logged.
 */
export async function takeFrame(
  ways: CaptureWays,
  log: (message: string, error: unknown) => void = (message, error) => console.warn(message, error),
): Promise<HTMLCanvasElement | null> {
  if (ways.host) {
    try {
      return await ways.host();
    } catch (error) {
      log('Window capture of the host failed', error);
    }
  }
  try {
    return await ways.render();
  } catch (error) {
    log('Rendering the page for the capture failed', error);
  }
  if (!ways.display) return null;
  try {
    return await ways.display();
  } catch (error) {
    log('Screen capture failed', error);
    return null;
  }
}

export function isInsideHost(scope: Window): boolean {
  const globals = scope as unknown as Record<string, unknown>;
  return globals['__DESKTOP__'] !== undefined || globals['__DESKTOP_INTERNALS__'] !== undefined;
}

function canvasOf(doc: Document, size: Size): [HTMLCanvasElement, CanvasRenderingContext2D] {
  const canvas = doc.createElement('canvas');
  canvas.width = size.width;
  canvas.height = size.height;
  const context = canvas.getContext('2d');
  if (!context) throw new Error('No 2D context for the capture');
  return [canvas, context];
}

async function hostFrame(scope: Window): Promise<HTMLCanvasElement> {
  const invoke = findDesktopInvoke(scope);
  if (!invoke) throw new Error('The host offers no command bridge');
  const url = await invoke<string>(captureCommand);
  if (typeof url !== 'string' || !url.startsWith('data:image/png;base64,')) {
    throw new Error('The host answered no PNG picture');
  }
  const image = scope.document.createElement('img');
  image.src = url;
  await image.decode();
  const [canvas, context] = canvasOf(scope.document, {
    width: image.naturalWidth,
    height: image.naturalHeight,
  });
  context.drawImage(image, 0, 0);
  return canvas;
}

const skippedClasses = ['feedback-selection', 'modal-backdrop', 'feedback-fab'];

const srgbColor =
  /color\(srgb\s+([-\d.e]+)\s+([-\d.e]+)\s+([-\d.e]+)(?:\s*\/\s*([-\d.e]+%?))?\s*\)/g;
const channel = (value: string) => Math.round(Math.min(1, Math.max(0, Number(value))) * 255);

/**
 * `color(srgb r g b / a)` (what `color-mix()` computes to) written as `rgba()`, which the page
 * renderer can read; other text is left as it is.
 */
export function srgbAsRgba(value: string): string {
  return value.replace(srgbColor, (_all, r: string, g: string, b: string, a?: string) => {
    const alpha = a === undefined ? 1 : a.endsWith('%') ? Number(a.slice(0, -1)) / 100 : Number(a);
    return `rgba(${channel(r)}, ${channel(g)}, ${channel(b)}, ${Math.min(1, Math.max(0, alpha))})`;
  });
}

const colorProperties = [
  'color',
  'background-color',
  'background-image',
  'border-top-color',
  'border-right-color',
  'border-bottom-color',
  'border-left-color',
  'outline-color',
  'box-shadow',
  'text-shadow',
  'text-decoration-color',
  // The renderer reads the text stroke too, and keeps its own computed copy of it.
  '-webkit-text-stroke-color',
  'fill',
  'stroke',
];

/** Writes the computed modern colours of the cloned page inline, in a form the renderer reads. */
export function inlineModernColors(doc: Document): void {
  const view = doc.defaultView;
  if (!view) return;
  for (const element of Array.from(doc.querySelectorAll<HTMLElement | SVGElement>('*'))) {
    const style = view.getComputedStyle(element);
    for (const property of colorProperties) {
      const value = style.getPropertyValue(property);
      if (value.includes('color(')) {
        element.style.setProperty(property, srgbAsRgba(value), 'important');
      }
    }
  }
}

/** html2canvas options for the visible part of the page; a tainted canvas is not allowed. */
export function renderOptions(scope: Window) {
  const ratio = scope.devicePixelRatio || 1;
  return {
    useCORS: true,
    allowTaint: false,
    logging: false,
    backgroundColor: null,
    scale: Math.min(ratio, 2),
    width: scope.innerWidth,
    height: scope.innerHeight,
    windowWidth: scope.innerWidth,
    windowHeight: scope.innerHeight,
    x: scope.scrollX,
    y: scope.scrollY,
    onclone: (clone: Document) => inlineModernColors(clone),
    ignoreElements: (element: Element) =>
      element.tagName === 'APP-FEEDBACK-MODAL' ||
      skippedClasses.some((name) => element.classList.contains(name)),
  };
}

async function renderedFrame(scope: Window): Promise<HTMLCanvasElement> {
  // Loaded only when a capture needs it: it is large and most sessions never use it.
  const { default: html2canvas } = await import('html2canvas');
  return html2canvas(scope.document.body, renderOptions(scope));
}

export async function displayFrame(scope: Window): Promise<HTMLCanvasElement> {
  const stream = await scope.navigator.mediaDevices.getDisplayMedia({
    video: { displaySurface: 'browser' },
    audio: false,
    preferCurrentTab: true,
  } as DisplayMediaStreamOptions);
  try {
    const video = scope.document.createElement('video');
    video.muted = true;
    video.srcObject = stream;
    await video.play();
    const [canvas, context] = canvasOf(scope.document, {
      width: video.videoWidth,
      height: video.videoHeight,
    });
    context.drawImage(video, 0, 0);
    video.srcObject = null;
    return canvas;
  } finally {
    for (const track of stream.getTracks()) track.stop();
  }
}

export function browserCaptureWays(scope: Window = window): CaptureWays {
  const hasDisplay = typeof scope.navigator?.mediaDevices?.getDisplayMedia === 'function';
  return {
    host: isInsideHost(scope) ? () => hostFrame(scope) : null,
    render: () => renderedFrame(scope),
    display: hasDisplay ? () => displayFrame(scope) : null,
  };
}
