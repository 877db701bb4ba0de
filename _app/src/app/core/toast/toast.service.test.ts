import { TestBed } from '@angular/core/testing';

import { ToastService } from './toast.service';

describe('ToastService', () => {
  let toasts: ToastService;

  beforeEach(() => {
    vi.useFakeTimers();
    TestBed.resetTestingModule();
    toasts = TestBed.inject(ToastService);
  });
  afterEach(() => vi.useRealTimers());

  const idNumber = (id: string) => Number(id.replace('toast-', ''));

  it('lists three error toasts oldest first with consecutive ids, each gone 6000 ms after it was shown', () => {
    const first = toasts.error('a');
    vi.advanceTimersByTime(1000);
    const second = toasts.error('b');
    const third = toasts.error('c', 'Title');
    expect([idNumber(second) - idNumber(first), idNumber(third) - idNumber(second)]).toEqual([
      1, 1,
    ]);
    expect(toasts.toasts().map((t) => t.message)).toEqual(['a', 'b', 'c']);
    expect(toasts.toasts()[2]).toEqual({
      id: third,
      message: 'c',
      title: 'Title',
      tone: 'error',
      duration: 6000,
    });

    vi.advanceTimersByTime(4999);
    expect(toasts.toasts().length).toBe(3);
    vi.advanceTimersByTime(1);
    expect(toasts.toasts().map((t) => t.id)).toEqual([second, third]);
    vi.advanceTimersByTime(1000);
    expect(toasts.toasts()).toEqual([]);
  });

  it.each([
    ['success', 4500],
    ['info', 4500],
    ['warning', 5500],
    ['error', 6000],
  ] as const)('%s lasts %i ms', (tone, duration) => {
    toasts[tone]('m');
    expect(toasts.toasts()[0]).toMatchObject({ tone, duration });
    vi.advanceTimersByTime(duration - 1);
    expect(toasts.toasts().length).toBe(1);
    vi.advanceTimersByTime(1);
    expect(toasts.toasts().length).toBe(0);
  });

  it('show defaults to info for 4500 ms; a duration of 0 keeps the toast', () => {
    toasts.show('plain');
    const sticky = toasts.show('sticky', { duration: 0, tone: 'warning' });
    expect(toasts.toasts()[0]).toMatchObject({ tone: 'info', duration: 4500 });
    expect('title' in toasts.toasts()[0]).toBe(false);
    vi.advanceTimersByTime(60_000);
    expect(toasts.toasts().map((t) => t.id)).toEqual([sticky]);
  });

  it('dismiss removes one toast; a late timer or unknown id is harmless', () => {
    const a = toasts.info('a');
    const b = toasts.info('b');
    toasts.dismiss(a);
    toasts.dismiss('toast-unknown');
    expect(toasts.toasts().map((t) => t.id)).toEqual([b]);
    vi.advanceTimersByTime(4500);
    expect(toasts.toasts()).toEqual([]);
  });
});
