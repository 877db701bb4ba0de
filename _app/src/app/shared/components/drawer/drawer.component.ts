import { DOCUMENT } from '@angular/common';
import {
  ChangeDetectionStrategy,
  Component,
  DestroyRef,
  ElementRef,
  contentChild,
  effect,
  inject,
  input,
  output,
  viewChild,
} from '@angular/core';
import { OverlayFocus } from '../../utils/overlay-focus';
import { DrawerFooterDirective } from './drawer-footer.directive';

/**
 * A panel from the right edge. It only asks to close (`closed`); the parent
 * sets `open` to false, and focus goes back to the opener then.
 */
@Component({
  selector: 'app-drawer',
  changeDetection: ChangeDetectionStrategy.OnPush,
  template: `
    @if (open()) {
      <div class="drawer-backdrop" role="presentation" (click)="requestClose()"></div>
      <aside
        #panel
        class="drawer-panel"
        role="dialog"
        aria-modal="true"
        [attr.aria-label]="label() || null"
        [style.max-width.px]="width()"
      >
        <div class="drawer-body"><ng-content /></div>
        @if (footer()) {
          <footer class="drawer-footer"><ng-content select="[drawerFooter]" /></footer>
        }
      </aside>
    }
  `,
  styles: `
    .drawer-backdrop {
      position: fixed;
      inset: 0;
      z-index: 900;
      background: rgba(37, 16, 36, 0.36);
      backdrop-filter: blur(4px);
      animation: drawer-fade 0.2s ease-out;
    }
    .drawer-panel {
      position: fixed;
      top: 0;
      right: 0;
      bottom: 0;
      z-index: 901;
      display: flex;
      flex-direction: column;
      width: 100%;
      background: var(--card);
      /* What faded edges inside blend into. */
      --under: var(--card);
      color: var(--ink);
      border-left: 1px solid var(--border);
      box-shadow: -20px 0 50px rgba(37, 16, 36, 0.2);
      animation: drawer-slide 0.26s cubic-bezier(0.2, 0.8, 0.2, 1);
    }
    .drawer-body {
      flex: 1 1 auto;
      min-height: 0;
      overflow-y: auto;
    }
    .drawer-footer {
      display: flex;
      justify-content: flex-end;
      gap: 10px;
      padding: 14px 22px;
      border-top: 1px solid var(--line);
      background: var(--card);
    }
    @keyframes drawer-fade {
      from {
        opacity: 0;
      }
    }
    @keyframes drawer-slide {
      from {
        transform: translateX(100%);
      }
    }
    @media (prefers-reduced-motion: reduce) {
      .drawer-backdrop,
      .drawer-panel {
        animation: none;
      }
    }
  `,
})
export class DrawerComponent {
  readonly open = input(false);
  readonly label = input('');
  readonly width = input(520);
  // Passed by callers for their own headings; the drawer draws none.
  readonly title = input('');
  readonly subtitle = input('');
  readonly eyebrow = input('');
  readonly closed = output<void>();

  protected readonly footer = contentChild(DrawerFooterDirective);
  private readonly panel = viewChild<ElementRef<HTMLElement>>('panel');
  private readonly overlay = new OverlayFocus(inject(DOCUMENT), {
    container: () => this.panel()?.nativeElement ?? null,
    onEscape: () => this.requestClose(),
    escapeTarget: 'document',
  });

  constructor() {
    effect(() => (this.open() ? this.overlay.open() : this.overlay.close()));
    inject(DestroyRef).onDestroy(() => this.overlay.close());
  }

  protected requestClose(): void {
    this.closed.emit();
  }
}
