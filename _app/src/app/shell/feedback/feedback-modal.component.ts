import { DOCUMENT } from '@angular/common';
import {
  ChangeDetectionStrategy,
  Component,
  DestroyRef,
  ElementRef,
  computed,
  inject,
  signal,
  viewChild,
} from '@angular/core';

import { apiErrorText } from '../../core/i18n/api-error-message';
import { ToastService } from '../../core/toast/toast.service';
import { bindModalFocus } from '../modal-focus';
import { CAPTURE_WAYS, Rect, cropToPng, selectionToFrame, takeFrame } from './capture';
import { FeedbackApiService } from './feedback-api.service';
import { FeedbackComposeComponent } from './feedback-compose.component';
import { FeedbackHistoryComponent } from './feedback-history.component';
import { FeedbackInboxService, browserOnline } from './feedback-inbox.service';
import { FeedbackSelectionComponent } from './feedback-selection.component';
import { submitRefusal, submitTexts } from './feedback-submit';
import { Feedback, FeedbackSubmission, FeedbackType, defaultFeedbackType } from './feedback-types';

export type FeedbackViewMode = 'compose' | 'history';
export const openFeedbackHistoryEvent = 'quorvanta:open-feedback-history';
/** Time for the closed dialog to leave the screen before the frame is taken. */
export const captureDelayMs = 100;
export const submittedMs = 2500;

/** The floating feedback button, its dialog (compose and history) and the area capture. */
@Component({
  selector: 'app-feedback-modal',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [FeedbackComposeComponent, FeedbackHistoryComponent, FeedbackSelectionComponent],
  templateUrl: './feedback-modal.component.html',
  styleUrls: ['../dialog-look.css', '../segmented-look.css', './feedback-modal.component.css'],
})
export class FeedbackModalComponent {
  private readonly doc = inject(DOCUMENT);
  private readonly api = inject(FeedbackApiService);
  private readonly toast = inject(ToastService);
  private readonly ways = inject(CAPTURE_WAYS);
  protected readonly inbox = inject(FeedbackInboxService);

  readonly isOpen = signal(false);
  readonly viewMode = signal<FeedbackViewMode>('compose');
  /** The expanded history entry, by id, so it survives the list being reloaded. */
  readonly selectedId = signal<string | null>(null);
  readonly selectedType = signal<FeedbackType>(defaultFeedbackType);
  readonly message = signal('');
  readonly isSubmitted = signal(false);
  readonly busy = signal(false);
  readonly capturedImage = signal<string | null>(null);
  /** The page is being drawn for a capture (it takes a moment): the button says so. */
  readonly preparingCapture = signal(false);
  readonly isSelectingArea = signal(false);
  readonly selectedFeedback = computed(() => {
    const id = this.selectedId();
    return id === null ? null : (this.inbox.items().find((f) => String(f.id) === id) ?? null);
  });

  private frame: HTMLCanvasElement | null = null;
  private submittedTimer: ReturnType<typeof setTimeout> | undefined;
  private readonly card = viewChild<ElementRef<HTMLElement>>('card');

  constructor() {
    bindModalFocus(this.isOpen, this.card, () => this.close());
    const win = this.doc.defaultView;
    const onHistory = (event: Event) => {
      const item = (event as CustomEvent<Feedback | null | undefined>).detail;
      this.open('history');
      if (item && item.id !== undefined) this.expand(item);
    };
    win?.addEventListener(openFeedbackHistoryEvent, onHistory);
    inject(DestroyRef).onDestroy(() => {
      win?.removeEventListener(openFeedbackHistoryEvent, onHistory);
      clearTimeout(this.submittedTimer);
    });
  }

  open(mode: FeedbackViewMode = 'compose'): void {
    this.viewMode.set(mode);
    if (mode === 'compose') this.selectedId.set(null);
    this.isOpen.set(true);
    if (mode === 'history') this.inbox.load();
  }

  close(): void {
    this.isOpen.set(false);
    this.selectedId.set(null);
  }

  protected toggle(item: Feedback): void {
    const id = String(item.id);
    this.selectedId.set(this.selectedId() === id ? null : id);
    this.inbox.markRead(item);
  }

  private expand(item: Feedback): void {
    this.selectedId.set(String(item.id));
    this.inbox.markRead(item);
  }

  async startCapture(): Promise<void> {
    this.isOpen.set(false);
    await new Promise((resolve) => setTimeout(resolve, captureDelayMs));
    const frame = await takeFrame({ ...this.ways, render: () => this.preparing(this.ways.render) });
    if (!frame) {
      console.warn('No way to capture the screen worked');
      this.open('compose');
      return;
    }
    this.frame = frame;
    this.isSelectingArea.set(true);
  }

  private async preparing(render: () => Promise<HTMLCanvasElement>): Promise<HTMLCanvasElement> {
    this.preparingCapture.set(true);
    try {
      return await render();
    } finally {
      this.preparingCapture.set(false);
    }
  }

  protected areaSelected(selection: Rect): void {
    const frame = this.frame;
    this.endSelection();
    const win = this.doc.defaultView;
    const rect =
      frame && win
        ? selectionToFrame(selection, frame, { width: win.innerWidth, height: win.innerHeight })
        : null;
    if (frame && rect) {
      try {
        this.capturedImage.set(cropToPng(frame, rect));
      } catch (error) {
        // A tainted or unreadable frame: the earlier capture stays.
        console.warn('The selected area could not become a picture', error);
      }
    }
    this.open('compose');
  }

  protected selectionCancelled(): void {
    this.endSelection();
    this.open('compose');
  }

  private endSelection(): void {
    this.isSelectingArea.set(false);
    this.frame = null;
  }

  removeCapture(): void {
    this.capturedImage.set(null);
  }

  submit(): void {
    const capture = this.capturedImage();
    const refusal = submitRefusal({
      message: this.message(),
      online: browserOnline(),
      capture,
      busy: this.busy(),
    });
    if (refusal === 'busy') return;
    if (refusal !== null) {
      this.toast.error(refusal);
      return;
    }
    const body: FeedbackSubmission = {
      type: this.selectedType(),
      message: this.message().trim(),
      page_path: this.doc.defaultView?.location.pathname ?? '/',
    };
    if (capture) body.screenshot_data = capture;
    this.busy.set(true);
    this.api.submit(body).subscribe({
      next: () => {
        this.busy.set(false);
        this.close();
        this.message.set('');
        this.capturedImage.set(null);
        this.selectedType.set(defaultFeedbackType);
        this.inbox.load();
        this.toast.success(submitTexts.sent);
        this.isSubmitted.set(true);
        clearTimeout(this.submittedTimer);
        this.submittedTimer = setTimeout(() => this.isSubmitted.set(false), submittedMs);
      },
      error: (error: unknown) => {
        this.busy.set(false);
        this.toast.error(apiErrorText(error, submitTexts.failed));
      },
    });
  }
}
