import {
  ChangeDetectionStrategy,
  Component,
  ElementRef,
  computed,
  input,
  signal,
  viewChild,
} from '@angular/core';
import { ZoomState, fittedZoom, stepZoom, zoomReadout, zoomedWidth } from './image-zoom';

const ARROW_STEP = 48;
const arrows: Record<string, [number, number]> = {
  ArrowUp: [0, -ARROW_STEP],
  ArrowDown: [0, ARROW_STEP],
  ArrowLeft: [-ARROW_STEP, 0],
  ArrowRight: [ARROW_STEP, 0],
};

/** A zoomable image that the mouse drags and the arrow keys scroll. */
@Component({
  selector: 'app-image-pan-viewer',
  changeDetection: ChangeDetectionStrategy.OnPush,
  template: `
    <div class="pan-viewer">
      <div class="pan-viewer__bar">
        <span class="pan-viewer__label">{{ label() }}</span>
        <div class="pan-viewer__controls" role="group" aria-label="Controles da imagem">
          <button type="button" [class.active]="zoom().fitted" (click)="fit()">Ajustar</button>
          <button
            type="button"
            [class.active]="!zoom().fitted && zoom().zoom === 1"
            (click)="actualSize()"
          >
            100%
          </button>
          <button type="button" aria-label="Diminuir zoom" (click)="step(-1)">−</button>
          <span class="pan-viewer__readout" aria-live="polite">{{ readout() }}</span>
          <button type="button" aria-label="Aumentar zoom" (click)="step(1)">＋</button>
        </div>
      </div>
      <div
        #viewport
        class="pan-viewer__viewport"
        tabindex="0"
        role="region"
        [attr.aria-label]="alt()"
        [class.dragging]="dragging()"
        (pointerdown)="startDrag($event)"
        (pointermove)="drag($event)"
        (pointerup)="endDrag($event)"
        (pointercancel)="endDrag($event)"
        (keydown)="onKey($event)"
      >
        <img
          [src]="src()"
          [alt]="alt()"
          draggable="false"
          [class.fitted]="zoom().fitted"
          [style.width.px]="width()"
          (load)="onLoad($event)"
        />
      </div>
      <p class="pan-viewer__caption">
        Arraste a imagem ou use as barras de rolagem. No celular, deslize para percorrer.
      </p>
    </div>
  `,
  styles: `
    .pan-viewer {
      display: grid;
      gap: 8px;
    }
    .pan-viewer__bar {
      display: flex;
      flex-wrap: wrap;
      align-items: center;
      justify-content: space-between;
      gap: 8px;
    }
    .pan-viewer__label {
      font-size: var(--text-xs);
      font-weight: 800;
      letter-spacing: 0.08em;
      color: var(--muted);
    }
    .pan-viewer__controls {
      display: flex;
      align-items: center;
      gap: 4px;
    }
    .pan-viewer__controls button {
      min-width: 34px;
      height: 30px;
      padding: 0 8px;
      border: 1px solid var(--line);
      border-radius: 8px;
      background: var(--card);
      color: var(--ink);
      font: inherit;
      font-size: var(--text-xs);
      cursor: pointer;
    }
    .pan-viewer__controls button.active {
      border-color: var(--purple);
      background: var(--purple);
      color: #fff;
      font-weight: 700;
    }
    .pan-viewer__readout {
      min-width: 48px;
      text-align: center;
      font-family: var(--font-mono);
      font-size: var(--text-xs);
    }
    .pan-viewer__viewport {
      overflow: auto;
      max-height: min(58vh, 520px);
      min-height: 180px;
      border: 1px solid var(--line);
      border-radius: 12px;
      background: var(--paper);
      cursor: grab;
      touch-action: pan-x pan-y;
    }
    .pan-viewer__viewport.dragging {
      cursor: grabbing;
    }
    .pan-viewer__viewport:focus-visible {
      outline: 2px solid var(--purple);
      outline-offset: 2px;
    }
    img {
      display: block;
      max-width: none;
      user-select: none;
    }
    img.fitted {
      width: 100%;
    }
    .pan-viewer__caption {
      margin: 0;
      font-size: var(--text-xs);
      color: var(--muted);
    }
  `,
})
export class ImagePanViewerComponent {
  readonly src = input.required<string>();
  readonly alt = input('Imagem anexada');
  readonly label = input('IMAGEM ANEXADA');

  private readonly viewport = viewChild.required<ElementRef<HTMLElement>>('viewport');
  protected readonly zoom = signal<ZoomState>(fittedZoom);
  private readonly naturalWidth = signal(0);
  protected readonly dragging = signal(false);
  protected readonly width = computed(() => zoomedWidth(this.zoom(), this.naturalWidth()));
  protected readonly readout = computed(() => zoomReadout(this.zoom()));
  private dragOrigin: { x: number; y: number; left: number; top: number; pointer: number } | null =
    null;

  protected fit(): void {
    this.zoom.set(fittedZoom);
    this.scrollHome();
  }

  protected actualSize(): void {
    this.zoom.set({ fitted: false, zoom: 1 });
    this.scrollHome();
  }

  protected step(direction: 1 | -1): void {
    this.zoom.update((state) => stepZoom(state, direction));
  }

  protected onLoad(event: Event): void {
    this.naturalWidth.set((event.target as HTMLImageElement).naturalWidth || 0);
  }

  protected startDrag(event: PointerEvent): void {
    if (event.pointerType !== 'mouse' || event.button !== 0) return;
    const el = this.viewport().nativeElement;
    el.setPointerCapture?.(event.pointerId);
    this.dragOrigin = {
      x: event.clientX,
      y: event.clientY,
      left: el.scrollLeft,
      top: el.scrollTop,
      pointer: event.pointerId,
    };
    this.dragging.set(true);
    event.preventDefault();
  }

  protected drag(event: PointerEvent): void {
    const origin = this.dragOrigin;
    if (!origin || event.pointerId !== origin.pointer) return;
    const el = this.viewport().nativeElement;
    el.scrollLeft = origin.left - (event.clientX - origin.x);
    el.scrollTop = origin.top - (event.clientY - origin.y);
  }

  protected endDrag(event: PointerEvent): void {
    if (!this.dragOrigin || event.pointerId !== this.dragOrigin.pointer) return;
    this.viewport().nativeElement.releasePointerCapture?.(event.pointerId);
    this.dragOrigin = null;
    this.dragging.set(false);
  }

  protected onKey(event: KeyboardEvent): void {
    const delta = arrows[event.key];
    if (!delta) return;
    event.preventDefault();
    this.viewport().nativeElement.scrollBy?.({ left: delta[0], top: delta[1], behavior: 'smooth' });
  }

  private scrollHome(): void {
    requestAnimationFrame(() => this.viewport().nativeElement.scrollTo?.({ left: 0, top: 0 }));
  }
}
