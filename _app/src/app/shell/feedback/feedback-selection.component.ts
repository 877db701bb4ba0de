import {
  ChangeDetectionStrategy,
  Component,
  DestroyRef,
  inject,
  output,
  signal,
} from '@angular/core';

import { Rect, selectionBox } from './capture';

/**
 * The full-window layer over the frozen frame where the user drags the area to attach.
 * It reports the box in client pixels on release, or that the selection was cancelled.
 */
@Component({
  selector: 'app-feedback-selection',
  changeDetection: ChangeDetectionStrategy.OnPush,
  host: {
    class: 'feedback-selection',
    role: 'application',
    'aria-label': 'Seleção de área de feedback',
    '(pointerdown)': 'start($event)',
  },
  template: `
    <p class="tip">
      <span> Arraste para selecionar uma área </span><kbd>ESC</kbd><span> cancelar </span>
    </p>
    @if (box(); as b) {
      <div
        class="box"
        [style.left.px]="b.left"
        [style.top.px]="b.top"
        [style.width.px]="b.width"
        [style.height.px]="b.height"
      ></div>
    }
  `,
  styles: `
    :host {
      position: fixed;
      inset: 0;
      z-index: 1200;
      cursor: crosshair;
      background: rgba(20, 10, 20, 0.28);
      touch-action: none;
      user-select: none;
    }
    .tip {
      position: fixed;
      top: 18px;
      left: 50%;
      transform: translateX(-50%);
      margin: 0;
      padding: 8px 14px;
      border-radius: 999px;
      background: rgba(20, 10, 20, 0.86);
      color: #fff;
      font: 600 12px var(--font-mono, monospace);
      pointer-events: none;
    }
    kbd {
      margin: 0 6px;
      padding: 1px 6px;
      border: 1px solid rgba(255, 255, 255, 0.5);
      border-radius: 4px;
      font: inherit;
    }
    .box {
      position: fixed;
      border: 2px solid #f0aa1e;
      background: rgba(240, 170, 30, 0.12);
      box-shadow: 0 0 0 9999px rgba(20, 10, 20, 0.35);
      pointer-events: none;
    }
  `,
})
export class FeedbackSelectionComponent {
  readonly selected = output<Rect>();
  readonly cancelled = output<void>();

  protected readonly box = signal<Rect | null>(null);
  private origin: { x: number; y: number } | null = null;

  constructor() {
    const win = globalThis.window;
    const onMove = (event: PointerEvent) => {
      if (this.origin) this.box.set(selectionBox(this.origin, pointOf(event)));
    };
    const onUp = (event: PointerEvent) => {
      if (!this.origin) return;
      const box = selectionBox(this.origin, pointOf(event));
      this.origin = null;
      this.selected.emit(box);
    };
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== 'Escape') return;
      event.preventDefault();
      event.stopImmediatePropagation();
      this.origin = null;
      this.cancelled.emit();
    };
    win.addEventListener('pointermove', onMove);
    win.addEventListener('pointerup', onUp);
    // Capture phase: Escape here must not also close the frame's other overlays.
    win.addEventListener('keydown', onKey, true);
    inject(DestroyRef).onDestroy(() => {
      win.removeEventListener('pointermove', onMove);
      win.removeEventListener('pointerup', onUp);
      win.removeEventListener('keydown', onKey, true);
    });
  }

  protected start(event: PointerEvent): void {
    if (event.button !== 0) return;
    event.preventDefault();
    this.origin = pointOf(event);
    this.box.set(selectionBox(this.origin, this.origin));
  }
}

function pointOf(event: PointerEvent): { x: number; y: number } {
  return { x: event.clientX, y: event.clientY };
}
