import { provideHttpClient } from '@angular/common/http';
import { HttpTestingController, provideHttpClientTesting } from '@angular/common/http/testing';
import { TestBed } from '@angular/core/testing';

import { ApiImageService, SPARE_API_IMAGES } from './api-image';

function setUp() {
  TestBed.configureTestingModule({ providers: [provideHttpClient(), provideHttpClientTesting()] });
  let made = 0;
  const live = new Set<string>();
  vi.spyOn(URL, 'createObjectURL').mockImplementation(() => {
    const url = `blob:image-${++made}`;
    live.add(url);
    return url;
  });
  vi.spyOn(URL, 'revokeObjectURL').mockImplementation((url) => {
    if (!live.delete(url)) throw new Error(`${url} revoked twice or never made`);
  });
  const http = TestBed.inject(HttpTestingController);
  return {
    images: TestBed.inject(ApiImageService),
    live,
    answer: (url: string) => http.expectOne(url).flush(new Blob(['png'])),
    fail: (url: string) =>
      http.expectOne(url).flush(new Blob([]), { status: 404, statusText: 'Not Found' }),
    none: (url: string) => http.expectNone(url),
  };
}

const settle = () => new Promise((done) => setTimeout(done));
const logo = (n: number) => `/api/v1/organizations/${n}/logo`;

afterEach(() => vi.restoreAllMocks());

describe('ApiImageService', () => {
  it('fetches an address once for all its users and keeps it while any of them shows it', async () => {
    const t = setUp();
    const first = t.images.use(logo(1));
    const second = t.images.use(logo(1));
    t.answer(logo(1));
    expect(await first.shown).toBe('blob:image-1');
    expect(await second.shown).toBe('blob:image-1');
    first.release();
    first.release();
    await settle();
    expect(t.live).toEqual(new Set(['blob:image-1']));
    second.release();
    // Back soon: still fetched.
    const again = t.images.use(logo(1));
    t.none(logo(1));
    expect(await again.shown).toBe('blob:image-1');
  });

  it('revokes the longest unused image beyond the spare ones, and fetches it anew when it returns', async () => {
    const t = setUp();
    for (let n = 0; n <= SPARE_API_IMAGES; n++) {
      const image = t.images.use(logo(n));
      t.answer(logo(n));
      await image.shown;
      image.release();
    }
    await settle();
    expect(t.live.size).toBe(SPARE_API_IMAGES);
    expect(t.live.has('blob:image-1')).toBe(false);
    const back = t.images.use(logo(0));
    t.answer(logo(0));
    expect(await back.shown).toBe(`blob:image-${SPARE_API_IMAGES + 2}`);
  });

  it('an image dropped while it is fetched leaves no object URL behind', async () => {
    const t = setUp();
    const early = t.images.use(logo(0));
    early.release();
    for (let n = 1; n <= SPARE_API_IMAGES; n++) t.images.use(logo(n)).release();
    t.answer(logo(0));
    expect(await early.shown).toBeNull();
    expect(t.live.size).toBe(0);
  });

  it('a failed image is asked again by its next user; other addresses pass unchanged', async () => {
    const t = setUp();
    const broken = t.images.use(logo(1));
    t.fail(logo(1));
    expect(await broken.shown).toBeNull();
    broken.release();
    const retry = t.images.use(logo(1));
    t.answer(logo(1));
    expect(await retry.shown).toBe('blob:image-1');
    for (const url of ['https://cdn.example/logo.png', 'data:image/png;base64,AA==', null]) {
      expect(await t.images.use(url).shown).toBe(url);
    }
  });
});
