import { Component, signal } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { Subject } from 'rxjs';

import { ToastService } from '../../core/toast/toast.service';
import { CAPTURE_WAYS, CaptureWays } from './capture';
import { FeedbackApiService } from './feedback-api.service';
import { FeedbackInboxService } from './feedback-inbox.service';
import { FeedbackModalComponent, captureDelayMs } from './feedback-modal.component';
import { submitTexts } from './feedback-submit';
import { Feedback, FeedbackSubmission } from './feedback-types';
import { NotificationsDrawerComponent } from './notifications-drawer.component';

const answered: Feedback = {
  id: 7,
  type: 'bug',
  status: 'resolved',
  message: 'O botão salvar some',
  created_at: '2026-03-01T10:00:00Z',
  admin_response: 'Corrigido na versão 1.2',
  responded_at: '2026-03-02T13:30:00Z',
  response_unread: true,
};

class FakeApi {
  posts: { body: FeedbackSubmission; answer: Subject<unknown> }[] = [];
  lists: Subject<Feedback[]>[] = [];
  marks: Subject<unknown>[] = [];
  submit(body: FeedbackSubmission) {
    const answer = new Subject<unknown>();
    this.posts.push({ body, answer });
    return answer;
  }
  listMine() {
    const answer = new Subject<Feedback[]>();
    this.lists.push(answer);
    return answer;
  }
  markResponseViewed() {
    const answer = new Subject<unknown>();
    this.marks.push(answer);
    return answer;
  }
}

@Component({
  imports: [FeedbackModalComponent, NotificationsDrawerComponent],
  template: `
    <app-notifications-drawer [isOpen]="drawer()" (closeRequested)="drawer.set(false)" />
    <app-feedback-modal />
  `,
})
class Host {
  readonly drawer = signal(false);
}

function frameCanvas(width: number, height: number): HTMLCanvasElement {
  const canvas = document.createElement('canvas');
  canvas.width = width;
  canvas.height = height;
  return canvas;
}

describe('FeedbackModalComponent', () => {
  let api: FakeApi;
  let ways: CaptureWays;
  let toasts: { error: ReturnType<typeof vi.fn>; success: ReturnType<typeof vi.fn> };
  let online: boolean;

  beforeEach(() => {
    vi.useFakeTimers();
    online = true;
    vi.spyOn(navigator, 'onLine', 'get').mockImplementation(() => online);
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    api = new FakeApi();
    ways = { host: null, render: vi.fn(), display: null };
    toasts = { error: vi.fn(), success: vi.fn() };
    TestBed.configureTestingModule({
      providers: [
        { provide: FeedbackApiService, useValue: api },
        { provide: CAPTURE_WAYS, useValue: ways },
        { provide: ToastService, useValue: toasts },
      ],
    });
  });
  afterEach(() => {
    vi.useRealTimers();
    vi.restoreAllMocks();
  });

  async function mount() {
    const fixture = TestBed.createComponent(Host);
    fixture.detectChanges();
    const modal = fixture.debugElement.children[1].componentInstance as FeedbackModalComponent;
    const el = fixture.nativeElement as HTMLElement;
    const settle = async () => {
      await vi.advanceTimersByTimeAsync(0);
      fixture.detectChanges();
    };
    // Parts of the dialog load on first use.
    const until = (selector: string) =>
      vi.waitFor(() => {
        fixture.detectChanges();
        const found = el.querySelector(selector);
        if (!found) throw new Error(`no ${selector} yet`);
        return found;
      });
    return { fixture, modal, el, settle, until };
  }

  const pointer = (type: string, x: number, y: number, target: EventTarget = window) =>
    target.dispatchEvent(new PointerEvent(type, { clientX: x, clientY: y, bubbles: true }));

  async function captureAndDrag(
    until: (selector: string) => Promise<Element>,
    settle: () => Promise<void>,
    modal: FeedbackModalComponent,
  ) {
    const started = modal.startCapture();
    await vi.advanceTimersByTimeAsync(captureDelayMs);
    await started;
    await settle();
    const layer = await until('app-feedback-selection');
    pointer('pointerdown', 10, 10, layer);
    pointer('pointermove', 40, 60);
    await settle();
    pointer('pointerup', 110, 60);
    await settle();
  }

  it('closes for the capture, waits, and reopens in compose mode when every way fails', async () => {
    (ways.render as ReturnType<typeof vi.fn>).mockRejectedValue(new Error('tainted'));
    const { modal, el, settle } = await mount();
    modal.open();
    await settle();
    const started = modal.startCapture();
    await settle();
    expect(el.querySelector('[role="dialog"]')).toBeNull();
    expect(ways.render).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(captureDelayMs);
    await started;
    await settle();
    expect(ways.render).toHaveBeenCalledTimes(1);
    expect(el.querySelector('app-feedback-selection')).toBeNull();
    expect(el.querySelector('[role="dialog"]')?.getAttribute('data-mode')).toBe('compose');
  });

  it('says the capture is being prepared while the page is drawn after the host capture failed', async () => {
    let drawn!: (canvas: HTMLCanvasElement) => void;
    ways.host = vi.fn().mockRejectedValue(new Error('No capturable window found'));
    (ways.render as ReturnType<typeof vi.fn>).mockReturnValue(
      new Promise<HTMLCanvasElement>((resolve) => (drawn = resolve)),
    );
    const { modal, el, settle } = await mount();
    const fab = () => el.querySelector<HTMLButtonElement>('.feedback-fab')!;
    const started = modal.startCapture();
    await vi.advanceTimersByTimeAsync(captureDelayMs);
    await settle();
    expect(fab().textContent).toContain('Preparando captura…');
    expect(fab().disabled).toBe(true);
    drawn(frameCanvas(100, 100));
    await started;
    await settle();
    expect(fab().textContent).not.toContain('Preparando captura…');
    expect(fab().disabled).toBe(false);
  });

  it('attaches the dragged area as a PNG, and keeps it when a later crop cannot become one', async () => {
    vi.spyOn(window, 'innerWidth', 'get').mockReturnValue(1000);
    vi.spyOn(window, 'innerHeight', 'get').mockReturnValue(500);
    const drawImage = vi.fn();
    vi.spyOn(HTMLCanvasElement.prototype, 'getContext').mockReturnValue({
      drawImage,
    } as unknown as CanvasRenderingContext2D);
    const toDataURL = vi
      .spyOn(HTMLCanvasElement.prototype, 'toDataURL')
      .mockReturnValue('data:image/png;base64,AAAA');
    (ways.render as ReturnType<typeof vi.fn>).mockResolvedValue(frameCanvas(2000, 1000));
    const { modal, el, settle, until } = await mount();

    await captureAndDrag(until, settle, modal);
    expect(drawImage).toHaveBeenCalledWith(expect.anything(), 20, 20, 200, 100, 0, 0, 200, 100);
    expect(modal.capturedImage()).toBe('data:image/png;base64,AAAA');
    await until('img[alt="Área selecionada para o feedback"]');

    toDataURL.mockImplementation(() => {
      throw new DOMException('Tainted canvases may not be exported.', 'SecurityError');
    });
    await captureAndDrag(until, settle, modal);
    expect(modal.capturedImage()).toBe('data:image/png;base64,AAAA');
    expect(el.querySelector('[role="dialog"]')?.getAttribute('data-mode')).toBe('compose');
  });

  it('drops a selection under 18 pixels and cancels with Escape, keeping the capture', async () => {
    (ways.render as ReturnType<typeof vi.fn>).mockResolvedValue(frameCanvas(100, 100));
    const { modal, el, settle, until } = await mount();
    modal.capturedImage.set('data:image/png;base64,OLD');
    const started = modal.startCapture();
    await vi.advanceTimersByTimeAsync(captureDelayMs);
    await started;
    await settle();
    pointer('pointerdown', 10, 10, await until('app-feedback-selection'));
    window.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape' }));
    await settle();
    expect(el.querySelector('app-feedback-selection')).toBeNull();
    expect(modal.isOpen()).toBe(true);
    pointer('pointerup', 200, 200);
    expect(modal.capturedImage()).toBe('data:image/png;base64,OLD');

    await captureAndDragSmall();
    expect(modal.capturedImage()).toBe('data:image/png;base64,OLD');

    async function captureAndDragSmall() {
      const again = modal.startCapture();
      await vi.advanceTimersByTimeAsync(captureDelayMs);
      await again;
      await settle();
      pointer('pointerdown', 10, 10, await until('app-feedback-selection'));
      pointer('pointerup', 27, 210);
      await settle();
      expect(el.querySelector('app-feedback-selection')).toBeNull();
    }
  });

  it('sends once, then resets the form, reloads the inbox and shows "Enviado!" for 2500 ms', async () => {
    const { modal, el, settle } = await mount();
    modal.open();
    modal.selectedType.set('idea');
    modal.message.set('  Mais atalhos no teclado  ');
    modal.capturedImage.set('data:image/png;base64,QUJD');
    modal.submit();
    modal.submit();
    expect(api.posts).toHaveLength(1);
    expect(api.posts[0].body).toEqual({
      type: 'idea',
      message: 'Mais atalhos no teclado',
      screenshot_data: 'data:image/png;base64,QUJD',
      page_path: location.pathname,
    });
    const listsBefore = api.lists.length;
    api.posts[0].answer.next({});
    await settle();
    expect(modal.isOpen()).toBe(false);
    expect([modal.message(), modal.capturedImage(), modal.selectedType()]).toEqual([
      '',
      null,
      'improvement',
    ]);
    expect(api.lists.length).toBe(listsBefore + 1);
    expect(toasts.success).toHaveBeenCalledWith(submitTexts.sent);
    expect(el.querySelector('.feedback-fab')?.textContent).toContain('Enviado!');
    await vi.advanceTimersByTimeAsync(2499);
    await settle();
    expect(el.querySelector('.feedback-fab')?.textContent).toContain('Enviado!');
    await vi.advanceTimersByTimeAsync(1);
    await settle();
    expect(el.querySelector('.feedback-fab')?.textContent).toContain('Feedback');
  });

  it('leaves out a missing capture and keeps the dialog on a failure or offline', async () => {
    const { modal } = await mount();
    modal.open();
    modal.message.set('Texto suficiente');
    online = false;
    modal.submit();
    expect(toasts.error).toHaveBeenCalledWith(submitTexts.offline);
    expect(api.posts).toHaveLength(0);
    online = true;
    modal.submit();
    expect('screenshot_data' in api.posts[0].body).toBe(false);
    api.posts[0].answer.error({ error: { error: 'Limite diário atingido' } });
    expect(toasts.error).toHaveBeenLastCalledWith('Limite diário atingido');
    expect([modal.isOpen(), modal.message(), modal.busy()]).toEqual([
      true,
      'Texto suficiente',
      false,
    ]);
  });

  it('an answer chosen in the drawer opens the history expanded, the count dropped at once', async () => {
    const { fixture, modal, el, settle, until } = await mount();
    api.lists.at(-1)?.complete();
    fixture.componentInstance.drawer.set(true);
    await settle();
    api.lists
      .at(-1)!
      .next([answered, { ...answered, id: 8, admin_response: '', response_unread: false }]);
    await settle();
    const entries = el.querySelectorAll('app-notifications-drawer .entry');
    expect(entries).toHaveLength(1);
    (entries[0] as HTMLElement).click();
    await settle();
    expect(el.querySelector('app-notifications-drawer [role="dialog"]')).toBeNull();
    expect(modal.viewMode()).toBe('history');
    expect(modal.selectedId()).toBe('7');
    expect(TestBed.inject(FeedbackInboxService).unreadCount()).toBe(0);
    expect(api.marks).toHaveLength(1);
    // The history reloads; the expanded entry is found again by its id.
    api.lists.at(-1)!.next([{ ...answered, response_unread: false }]);
    await settle();
    await until('app-feedback-history [aria-expanded="true"]');
    expect(el.querySelector('app-feedback-history')?.textContent).toContain(
      'Respondido em 02/03/2026, 10:30',
    );
  });
});
