import { provideHttpClient } from '@angular/common/http';
import { HttpTestingController, provideHttpClientTesting } from '@angular/common/http/testing';
import { TestBed } from '@angular/core/testing';

import { userAvatarUpdatedEvent } from '../../shared/utils/user-avatar';
import { requestLine } from '../../core/api/api-testing';
import { AuthStore } from '../../core/session/auth-store';
import { signInForTest } from '../../core/session/session-testing';
import { ToastService } from '../../core/toast/toast.service';
import { AVATAR_FROM_FILE, ProfileComponent, profileTexts } from './profile.component';
import {
  middleSquare,
  photoRefusal,
  readOrganizations,
  readStoredProfile,
  splitFullName,
  userRecordPatch,
} from './profile-model';

describe('profile rules', () => {
  it.each([
    [400, 300, { side: 300, left: 50, top: 0 }],
    [300, 400, { side: 300, left: 0, top: 50 }],
    [192, 192, { side: 192, left: 0, top: 0 }],
  ])('the middle square of %i × %i', (w, h, expected) => {
    expect(middleSquare(w, h)).toEqual(expected);
  });

  it.each([
    ['Ana Souza', { first: 'Ana', last: 'Souza' }],
    ['  Ana   Maria  de Souza ', { first: 'Ana', last: 'Maria de Souza' }],
    ['Ana', null],
    ['   ', null],
  ])('splits %j', (name, expected) => {
    expect(splitFullName(name)).toEqual(expected);
  });

  it.each([
    [
      'two names',
      'Ana Souza',
      ' 11 9999 ',
      'data:x',
      { first_name: 'Ana', last_name: 'Souza', phone: '11 9999', avatar_url: 'data:x' },
    ],
    ['one name still carries the photo', 'Ana', '', null, { phone: null, avatar_url: null }],
  ])('patches the user record with %s', (_n, name, phone, avatar, body) => {
    expect(userRecordPatch(name, phone, avatar)).toEqual(body);
  });

  it.each([
    ['data with an object', { data: [{ key: 'user_profile', value: { bio: 'x' } }] }, { bio: 'x' }],
    ['a bare list with JSON text', [{ key: 'user_profile', value: '{"bio":"y"}' }], { bio: 'y' }],
    ['unreadable JSON text', [{ key: 'user_profile', value: '{bio' }], null],
    ['another key only', { data: [{ key: 'theme', value: {} }] }, null],
    ['nothing', null, null],
  ])('reads a stored profile from %s', (_n, answer, expected) => {
    expect(readStoredProfile(answer)).toEqual(expected);
  });

  it.each([
    ['data', { data: [{ name: 'A', role: 'owner' }] }, 1],
    ['organizations', { organizations: [{ name: 'A' }, { name: 'B' }] }, 2],
    ['neither', { items: [{ name: 'A' }] }, 0],
  ])('reads organizations from %s', (_n, answer, count) => {
    expect(readOrganizations(answer)).toHaveLength(count);
  });

  it.each([
    [5_242_880, 'image/png', null],
    [5_242_881, 'image/png', 'tooLarge'],
    [10, 'application/pdf', 'notImage'],
  ])('a photo of %i bytes and type %s', (size, type, refusal) => {
    expect(photoRefusal({ size, type })).toBe(refusal);
  });
});

describe('ProfileComponent', () => {
  let http: HttpTestingController;
  let toast: {
    success: ReturnType<typeof vi.fn>;
    error: ReturnType<typeof vi.fn>;
    warning: ReturnType<typeof vi.fn>;
    info: ReturnType<typeof vi.fn>;
  };
  let toAvatar: ReturnType<typeof vi.fn>;

  beforeEach(() => {
    localStorage.clear();
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    toast = { success: vi.fn(), error: vi.fn(), warning: vi.fn(), info: vi.fn() };
    toAvatar = vi.fn(async () => 'data:image/jpeg;base64,NEW');
    TestBed.configureTestingModule({
      providers: [
        provideHttpClient(),
        provideHttpClientTesting(),
        { provide: ToastService, useValue: toast },
        { provide: AVATAR_FROM_FILE, useValue: toAvatar },
      ],
    });
    http = TestBed.inject(HttpTestingController);
    signInForTest(TestBed.inject(AuthStore));
  });
  afterEach(() => vi.restoreAllMocks());

  /** The request matching `url` (any, without one) once the page has made it. */
  const requested = (url?: string) =>
    vi.waitFor(() => (url ? http.expectOne(url) : http.expectOne(() => true)));

  async function opened() {
    const fixture = TestBed.createComponent(ProfileComponent);
    fixture.detectChanges();
    const page = fixture.componentInstance;
    const lines: string[] = [];
    const answer = async (body: object) => {
      const req = await requested();
      lines.push(requestLine(req.request));
      req.flush(body);
    };
    await answer({
      data: [{ key: 'user_profile', value: JSON.stringify({ bio: 'Padeira', email: 'outro@x' }) }],
    });
    await answer([
      { id: 'a/b', device_name: 'Celular', current: false },
      { id: 'me', current: true },
    ]);
    await answer({ organizations: [{ name: 'Padaria Aurora', role: 'owner' }] });
    await vi.waitFor(() => expect(page.userOrganizations()).toHaveLength(1));
    return { fixture, page, lines };
  }

  const fileOf = (size: number, type = 'image/png') =>
    ({ files: [{ size, type }], value: 'C:\\fakepath\\x.png' }) as unknown as HTMLInputElement;

  it('opens with the profile, then the devices, then the organizations', async () => {
    const { page, lines } = await opened();
    expect(lines).toEqual([
      'GET /api/v1/settings/user?module=profile',
      'GET /api/v1/auth/devices',
      'GET /api/v1/organizations?page=1&limit=100',
    ]);
    expect([page.bio(), page.email(), page.userOrganizations()[0].name]).toEqual([
      'Padeira',
      'ana@quorvanta.test',
      'Padaria Aurora',
    ]);
    expect(page.devices()).toHaveLength(2);
  });

  it('saves exactly the profile keys and toasts the photo only after the setting was stored', async () => {
    const { page } = await opened();
    const saved = page.choosePhoto(fileOf(5_242_880));
    const patch = await requested('/api/v1/users/profile');
    expect(patch.request.body).toEqual({
      first_name: 'Ana',
      last_name: 'Souza',
      phone: null,
      avatar_url: 'data:image/jpeg;base64,NEW',
    });
    patch.flush({ avatar_url: 'data:image/jpeg;base64,NEW' });
    const post = http.expectOne('/api/v1/settings/user');
    expect(Object.keys(post.request.body.value).sort()).toEqual(
      [
        'avatar_url',
        'bio',
        'displayName',
        'documentId',
        'email',
        'fullName',
        'phone',
        'preferredLanguage',
        'roleTitle',
        'timezone',
      ].sort(),
    );
    expect(post.request.body).toMatchObject({ key: 'user_profile', module_name: 'profile' });
    expect(toast.success).not.toHaveBeenCalled();
    post.flush({});
    await saved;
    expect(toast.success.mock.calls.map((c) => c[0])).toEqual([
      profileTexts.saved,
      profileTexts.photoUpdated,
    ]);
    expect(page.saveSuccess()).toBe(true);
    expect(localStorage.getItem('quorvanta.user_avatar.1')).toBe('data:image/jpeg;base64,NEW');
  });

  it('a failed setting save says so and shows no badge nor photo toast', async () => {
    const { page } = await opened();
    const removed = page.removePhoto();
    http.expectOne('/api/v1/users/profile').flush({});
    http.expectOne('/api/v1/settings/user').flush({ error: 'x' }, { status: 500, statusText: 'x' });
    await removed;
    expect(toast.error).toHaveBeenCalledWith(profileTexts.saveFailed);
    expect(toast.info).not.toHaveBeenCalled();
    expect([page.saveSuccess(), page.busy()]).toEqual([false, false]);
  });

  it('removing the photo announces it and clears the stored picture', async () => {
    localStorage.setItem('quorvanta.user_avatar.1', 'data:old');
    const { page } = await opened();
    const heard: unknown[] = [];
    const listener = (e: Event) => heard.push((e as CustomEvent).detail);
    window.addEventListener(userAvatarUpdatedEvent, listener);
    const removed = page.removePhoto();
    window.removeEventListener(userAvatarUpdatedEvent, listener);
    expect(heard).toEqual([{ avatarUrl: null }]);
    expect(localStorage.getItem('quorvanta.user_avatar.1')).toBeNull();
    expect(TestBed.inject(AuthStore).user()?.avatarUrl).toBeUndefined();
    http.expectOne('/api/v1/users/profile').flush({});
    http.expectOne('/api/v1/settings/user').flush({});
    await removed;
    expect(toast.info).toHaveBeenCalledWith(profileTexts.photoRemoved);
  });

  it('a one-word name still sends the photo to the user record', async () => {
    const { page } = await opened();
    page.fullName.set('Ana');
    const saved = page.saveProfile();
    expect(http.expectOne('/api/v1/users/profile').request.body).toEqual({
      phone: null,
      avatar_url: null,
    });
    http.expectOne('/api/v1/settings/user').flush({});
    await saved;
  });

  it('refuses a photo over 5 MB or not an image, keeping the previous one', async () => {
    const { page } = await opened();
    await page.choosePhoto(fileOf(5_242_881));
    await page.choosePhoto(fileOf(100, 'text/plain'));
    expect(toast.warning).toHaveBeenCalledWith(profileTexts.tooLarge);
    expect(toast.error).toHaveBeenCalledWith(profileTexts.notImage);
    expect(toAvatar).not.toHaveBeenCalled();
    toAvatar.mockRejectedValueOnce(new Error('decode'));
    await page.choosePhoto(fileOf(100));
    expect(toast.error).toHaveBeenLastCalledWith(profileTexts.unreadable);
    expect(page.avatarBusy()).toBe(false);
    http.verify();
  });

  it('saves nothing over a stored profile that failed to load, and offers a retry', async () => {
    const fixture = TestBed.createComponent(ProfileComponent);
    fixture.detectChanges();
    const page = fixture.componentInstance;
    const el = fixture.nativeElement as HTMLElement;
    (await requested('/api/v1/settings/user?module=profile')).flush('x', {
      status: 500,
      statusText: 'x',
    });
    (await requested('/api/v1/auth/devices')).flush([]);
    (await requested('/api/v1/organizations?page=1&limit=100')).flush({ organizations: [] });
    await vi.waitFor(() => expect(page.profileLoad()).toBe('failed'));
    await page.choosePhoto(fileOf(100));
    await page.removePhoto();
    fixture.detectChanges();
    (el.querySelector('button[type=submit]') as HTMLButtonElement).click();
    expect(http.match('/api/v1/settings/user')).toEqual([]);
    expect(toAvatar).not.toHaveBeenCalled();

    const retry = [...el.querySelectorAll('button')].find((b) =>
      b.textContent?.includes('Tentar novamente'),
    )!;
    retry.click();
    (await requested('/api/v1/settings/user?module=profile')).flush({
      data: [{ key: 'user_profile', value: { roleTitle: 'Gerente', bio: 'Bio guardada' } }],
    });
    await vi.waitFor(() => expect(page.profileLoad()).toBe('loaded'));
    const saved = page.choosePhoto(fileOf(100));
    (await requested('/api/v1/users/profile')).flush({});
    const post = await requested('/api/v1/settings/user');
    expect(post.request.body.value).toMatchObject({ roleTitle: 'Gerente', bio: 'Bio guardada' });
    post.flush({});
    await saved;
  });

  it('keeps what the user typed when the stored profile answers late', async () => {
    const fixture = TestBed.createComponent(ProfileComponent);
    fixture.detectChanges();
    const page = fixture.componentInstance;
    const input = (fixture.nativeElement as HTMLElement).querySelector(
      'input[name=fullName]',
    ) as HTMLInputElement;
    input.value = 'Digitado Pelo Usuario';
    input.dispatchEvent(new Event('input'));
    (await requested('/api/v1/settings/user?module=profile')).flush({
      data: [{ key: 'user_profile', value: { fullName: 'Nome Antigo Salvo', bio: 'bio antiga' } }],
    });
    await vi.waitFor(() => expect(page.profileLoad()).toBe('loaded'));
    expect([page.fullName(), page.bio()]).toEqual(['Digitado Pelo Usuario', 'bio antiga']);
  });

  it('runs one save at a time: a photo chosen during a save waits for it', async () => {
    const { page } = await opened();
    const first = page.saveProfile();
    http.expectOne('/api/v1/users/profile').flush({});
    const firstPost = http.expectOne('/api/v1/settings/user');
    const photo = page.choosePhoto(fileOf(100));
    await vi.waitFor(() => expect(page.customAvatar()).toBe('data:image/jpeg;base64,NEW'));
    expect(http.match('/api/v1/settings/user')).toEqual([]);
    firstPost.flush({});
    await first;
    (await requested('/api/v1/users/profile')).flush({});
    const second = await requested('/api/v1/settings/user');
    expect(second.request.body.value.avatar_url).toBe('data:image/jpeg;base64,NEW');
    second.flush({});
    expect(await photo).toBeUndefined();
    expect(toast.success).toHaveBeenCalledWith(profileTexts.photoUpdated);
  });

  it('ends another device with its id encoded, and refuses the current one', async () => {
    const { page } = await opened();
    await page.endDevice(page.devices()[1]);
    expect(toast.error).toHaveBeenCalledWith(profileTexts.currentDevice);
    const ended = page.endDevice(page.devices()[0]);
    http.expectOne('/api/v1/auth/devices/a%2Fb').flush({});
    (await requested('/api/v1/auth/devices')).flush({ data: [] });
    await ended;
    expect(toast.success).toHaveBeenCalledWith(profileTexts.deviceEnded);
    expect(page.devices()).toEqual([]);
  });
});
