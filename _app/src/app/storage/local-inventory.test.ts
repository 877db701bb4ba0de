import { computeInventory, measureStorage, shareOf } from './local-inventory';

class MemoryStorage implements Storage {
  private readonly map = new Map<string, string>();
  constructor(entries: Record<string, string> = {}) {
    for (const [k, v] of Object.entries(entries)) this.map.set(k, v);
  }
  get length() {
    return this.map.size;
  }
  key(i: number) {
    return [...this.map.keys()][i] ?? null;
  }
  getItem(k: string) {
    return this.map.get(k) ?? null;
  }
  setItem(k: string, v: string) {
    this.map.set(k, v);
  }
  removeItem(k: string) {
    this.map.delete(k);
  }
  clear() {
    this.map.clear();
  }
}

function cacheStorage(bodies: (string | Error)[]): CacheStorage {
  const requests = bodies.map((_, i) => new Request(`https://x.test/${i}`));
  const cache = {
    keys: async () => requests,
    match: async (request: Request) => {
      const body = bodies[requests.indexOf(request)];
      if (body instanceof Error)
        return { arrayBuffer: () => Promise.reject(body) } as unknown as Response;
      return new Response(body);
    },
  };
  return { keys: async () => ['v1'], open: async () => cache } as unknown as CacheStorage;
}

const base = { queueText: () => null, pendingCount: 0 };

describe('local inventory', () => {
  it('measures a two-letter key with a two-letter value as 8 bytes and one item', async () => {
    expect(measureStorage(new MemoryStorage({ ab: 'cd' }))).toEqual({ bytes: 8, count: 1 });
    const info = await computeInventory({ ...base, local: () => new MemoryStorage({ ab: 'cd' }) });
    expect(info.entries.map((e) => [e.name, e.bytes, e.itemCount, e.formattedSize])).toEqual([
      ['localStorage', 8, 1, '8 B'],
    ]);
    expect(info.totalBytes).toBe(8);
    expect(info.loading).toBe(false);
  });

  it('lists session storage only when it holds something, and the rest only above 0', async () => {
    const info = await computeInventory({
      ...base,
      local: () => new MemoryStorage({ a: 'bbbb' }),
      session: () => new MemoryStorage(),
      estimate: async () => ({ usage: 6 }),
    });
    expect(info.entries.map((e) => e.name)).toEqual(['localStorage']);
  });

  it('counts cached requests and their bodies, an unreadable body as 0, and the rest as IndexedDB', async () => {
    const info = await computeInventory({
      ...base,
      local: () => new MemoryStorage({ k: 'v' }),
      session: () => new MemoryStorage({ s: 'x' }),
      caches: () => cacheStorage(['hello', new Error('gone'), '']),
      estimate: async () => ({ usage: 1000 }),
    });
    expect(info.entries.map((e) => [e.name, e.bytes, e.itemCount])).toEqual([
      ['localStorage', 4, 1],
      ['sessionStorage', 4, 1],
      ['cacheAPI', 5, 3],
      ['indexedDB', 987, undefined],
    ]);
    expect(info.totalBytes).toBe(1000);
    expect(info.formattedTotal).toBe('1000 B');
  });

  it('skips a failing step without a word and still measures the others', async () => {
    const info = await computeInventory({
      ...base,
      local: () => {
        throw new DOMException('denied', 'SecurityError');
      },
      caches: () => ({ keys: () => Promise.reject(new Error('no')) }) as unknown as CacheStorage,
      estimate: () => Promise.reject(new Error('no')),
      session: () => new MemoryStorage({ a: 'b' }),
    });
    expect(info.entries.map((e) => e.name)).toEqual(['sessionStorage']);
  });

  it.each<[string | null, number]>([
    [null, 4],
    ['', 4],
    ['[]', 4],
    ['[{"id":"1"}]', 24],
  ])('sizes the queue text %j as %d bytes', async (text, bytes) => {
    const info = await computeInventory({ queueText: () => text, pendingCount: 3 });
    expect(info.syncQueueBytes).toBe(bytes);
    expect(info.pendingActions).toBe(3);
  });

  it.each<[number, number, number]>([
    [5, 0, 0],
    [5, 10, 50],
    [20, 10, 100],
    [-1, 10, 0],
  ])('a share of %d in %d is %d %%', (bytes, total, share) => {
    expect(shareOf(bytes, total)).toBe(share);
  });
});
