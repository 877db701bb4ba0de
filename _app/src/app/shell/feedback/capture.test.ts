import {
  CaptureWays,
  browserCaptureWays,
  displayFrame,
  renderOptions,
  srgbAsRgba,
  selectionBox,
  selectionToFrame,
  takeFrame,
} from './capture';
import { submitRefusal, submitTexts } from './feedback-submit';

describe('selectionToFrame', () => {
  const view = { width: 1280, height: 800 };
  it.each([
    [
      'ratio 1: the frame is the window',
      { left: 10, top: 20, width: 300, height: 200 },
      { width: 1280, height: 800 },
      { left: 10, top: 20, width: 300, height: 200 },
    ],
    [
      'host picture at 1.25',
      { left: 11, top: 21, width: 301, height: 199 },
      { width: 1600, height: 1000 },
      { left: 14, top: 26, width: 376, height: 249 },
    ],
    [
      'html2canvas at ratio 3 renders at scale 2',
      { left: 100, top: 50, width: 18, height: 18 },
      { width: 2560, height: 1600 },
      { left: 200, top: 100, width: 36, height: 36 },
    ],
    [
      '17 by 200 is dropped',
      { left: 0, top: 0, width: 17, height: 200 },
      { width: 2560, height: 1600 },
      null,
    ],
    [
      '200 by 17 is dropped',
      { left: 0, top: 0, width: 200, height: 17 },
      { width: 1280, height: 800 },
      null,
    ],
  ])('%s', (_name, selection, frame, expected) => {
    expect(selectionToFrame(selection, frame, view)).toEqual(expected);
  });

  it('draws the box from either corner', () => {
    expect(selectionBox({ x: 50, y: 40 }, { x: 10, y: 90 })).toEqual({
      left: 10,
      top: 40,
      width: 40,
      height: 50,
    });
  });
});

describe('takeFrame', () => {
  const canvas = (name: string) => ({ name }) as unknown as HTMLCanvasElement;
  const ok = (name: string, calls: string[]) => async () => {
    calls.push(name);
    return canvas(name);
  };
  const fail = (name: string, calls: string[]) => async () => {
    calls.push(name);
    throw new Error(name);
  };
  type Way = 'ok' | 'fail' | 'none';
  const build = (host: Way, render: Exclude<Way, 'none'>, display: Way, calls: string[]) =>
    ({
      host: host === 'none' ? null : (host === 'ok' ? ok : fail)('host', calls),
      render: (render === 'ok' ? ok : fail)('render', calls),
      display: display === 'none' ? null : (display === 'ok' ? ok : fail)('display', calls),
    }) satisfies CaptureWays;

  it.each([
    ['the host answers first', 'ok', 'ok', 'ok', ['host'], 'host'],
    ['the host fails: the page is rendered', 'fail', 'ok', 'ok', ['host', 'render'], 'render'],
    ['outside the host the render comes first', 'none', 'ok', 'ok', ['render'], 'render'],
    [
      'a failed render falls to the screen capture',
      'fail',
      'fail',
      'ok',
      ['host', 'render', 'display'],
      'display',
    ],
    [
      'without screen capture a failed render ends it',
      'fail',
      'fail',
      'none',
      ['host', 'render'],
      null,
    ],
    ['every way fails', 'fail', 'fail', 'fail', ['host', 'render', 'display'], null],
  ] as const)('%s', async (_name, host, render, display, order, winner) => {
    const calls: string[] = [];
    const log = vi.fn();
    const frame = await takeFrame(build(host, render, display, calls), log);
    expect(calls).toEqual(order);
    expect((frame as unknown as { name: string } | null)?.name ?? null).toBe(winner);
    expect(log).toHaveBeenCalledTimes(order.length - (winner ? 1 : 0));
  });
});

describe('browser capture ways', () => {
  it('uses the host only inside it, and the screen capture only when offered', () => {
    const plain = { navigator: {} } as unknown as Window;
    expect(browserCaptureWays(plain).host).toBeNull();
    expect(browserCaptureWays(plain).display).toBeNull();
    const host = {
      __DESKTOP_INTERNALS__: { invoke: async () => '' },
      navigator: { mediaDevices: { getDisplayMedia: async () => null } },
    } as unknown as Window;
    expect(browserCaptureWays(host).host).toBeTypeOf('function');
    expect(browserCaptureWays(host).display).toBeTypeOf('function');
  });

  it('renders the visible window, capped at scale 2, without tainting, skipping the feedback UI', () => {
    const scope = {
      devicePixelRatio: 3,
      innerWidth: 1280,
      innerHeight: 800,
      scrollX: 0,
      scrollY: 240,
    } as unknown as Window;
    const options = renderOptions(scope);
    expect(options).toMatchObject({
      useCORS: true,
      allowTaint: false,
      scale: 2,
      width: 1280,
      height: 800,
      windowWidth: 1280,
      windowHeight: 800,
      x: 0,
      y: 240,
      backgroundColor: null,
      logging: false,
    });
    expect(renderOptions({ ...scope, devicePixelRatio: 0 } as Window).scale).toBe(1);
    const element = (tag: string, cls = '') => {
      const el = document.createElement(tag);
      if (cls) el.className = cls;
      return el;
    };
    expect(options.ignoreElements(element('app-feedback-modal'))).toBe(true);
    expect(options.ignoreElements(element('div', 'x feedback-selection'))).toBe(true);
    expect(options.ignoreElements(element('div', 'modal-backdrop'))).toBe(true);
    expect(options.ignoreElements(element('button', 'feedback-fab'))).toBe(true);
    expect(options.ignoreElements(element('main', 'content'))).toBe(false);
  });

  it.each([
    ['a frame is drawn', true],
    ['the video does not play', false],
  ])('stops every track of the screen capture when %s', async (_name, plays) => {
    const stops = [vi.fn(), vi.fn()];
    const stream = { getTracks: () => stops.map((stop) => ({ stop })) };
    const video = {
      muted: false,
      srcObject: null as unknown,
      videoWidth: 640,
      videoHeight: 360,
      play: () => (plays ? Promise.resolve() : Promise.reject(new Error('no'))),
    };
    const drawn = vi.fn();
    const canvas = { width: 0, height: 0, getContext: () => ({ drawImage: drawn }) };
    const getDisplayMedia = vi.fn(async () => stream);
    const scope = {
      navigator: { mediaDevices: { getDisplayMedia } },
      document: { createElement: (tag: string) => (tag === 'video' ? video : canvas) },
    } as unknown as Window;
    const result = displayFrame(scope);
    if (plays) {
      expect(await result).toBe(canvas);
      expect([canvas.width, canvas.height]).toEqual([640, 360]);
      expect(video.muted).toBe(true);
    } else {
      await expect(result).rejects.toThrow();
    }
    expect(getDisplayMedia).toHaveBeenCalledWith(
      expect.objectContaining({ audio: false, video: { displaySurface: 'browser' } }),
    );
    for (const stop of stops) expect(stop).toHaveBeenCalled();
  });
});

describe('srgbAsRgba', () => {
  it.each([
    ['color(srgb 1 0.5 0)', 'rgba(255, 128, 0, 1)'],
    ['color(srgb 0.2 0.4 0.6 / 0.5)', 'rgba(51, 102, 153, 0.5)'],
    ['color(srgb 0 0 0 / 40%)', 'rgba(0, 0, 0, 0.4)'],
    ['color(srgb 1.2 -0.1 0.5)', 'rgba(255, 0, 128, 1)'],
    [
      'color(srgb 1 1 1) 0px 1px 4px 0px, color(srgb 0 0 0 / 0.25) 0px 0px 2px 0px',
      'rgba(255, 255, 255, 1) 0px 1px 4px 0px, rgba(0, 0, 0, 0.25) 0px 0px 2px 0px',
    ],
    ['rgb(1, 2, 3)', 'rgb(1, 2, 3)'],
  ])('%s', (value, expected) => {
    expect(srgbAsRgba(value)).toBe(expected);
  });
});

describe('submitRefusal', () => {
  const ok = { message: 'Uma mensagem longa', online: true, capture: null, busy: false };
  it.each([
    ['a good message', {}, null],
    ['nine characters with blanks', { message: '   123456789   ' }, submitTexts.tooShort],
    ['ten characters with blanks', { message: '  1234567890  ' }, null],
    ['offline', { online: false }, submitTexts.offline],
    ['a capture of 5 242 880 characters', { capture: 'x'.repeat(5_242_880) }, null],
    ['a capture of 5 242 881 characters', { capture: 'x'.repeat(5_242_881) }, submitTexts.tooLarge],
    ['a submission already running', { busy: true, message: '' }, 'busy'],
  ])('%s', (_name, change, expected) => {
    expect(submitRefusal({ ...ok, ...change })).toBe(expected);
  });
});
