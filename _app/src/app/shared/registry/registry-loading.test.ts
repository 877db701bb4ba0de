import { registryLoading } from './registry-loading';

describe('registryLoading', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it('shows the first load at once, and a reload only once it takes longer than a moment', () => {
    const list = registryLoading(250);
    expect(list.loading()).toBe(true);
    list.done();
    expect(list.loading()).toBe(false);

    // A search typed key by key: each quick answer comes before the moment is over.
    for (let key = 0; key < 5; key++) {
      list.start();
      vi.advanceTimersByTime(20);
      expect(list.loading()).toBe(false);
      list.done();
    }
    vi.advanceTimersByTime(1000);
    expect(list.loading()).toBe(false);

    // Keys that keep coming do not put the placeholders off for ever.
    list.start();
    vi.advanceTimersByTime(200);
    list.start();
    vi.advanceTimersByTime(50);
    expect(list.loading()).toBe(true);
    list.done();
    expect(list.loading()).toBe(false);

    // A load that must not leave the old rows standing shows at once.
    list.start();
    list.start(true);
    expect(list.loading()).toBe(true);
    list.done();
    vi.advanceTimersByTime(1000);
    expect(list.loading()).toBe(false);
  });
});
