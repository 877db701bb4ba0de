import { NgTemplateOutlet } from '@angular/common';
import { ChangeDetectionStrategy, Component, computed, input } from '@angular/core';
import { titleInputHost } from '../../utils/title-input-host';

/** The dark banner at the top of a page; the compact form (no description) serves the sign-in pages. */
@Component({
  selector: 'app-page-header',
  changeDetection: ChangeDetectionStrategy.OnPush,
  host: titleInputHost,
  imports: [NgTemplateOutlet],
  templateUrl: './page-header.component.html',
  styleUrl: './page-header.component.css',
})
export class PageHeaderComponent {
  readonly eyebrow = input.required<string>();
  readonly title = input.required<string>();
  readonly accent = input<string>();
  readonly lead = input<string>();
  readonly description = input<string>();
  readonly statusLabel = input<string>();
  readonly statusValue = input<string>();
  readonly statusDetail = input<string>();
  readonly progress = input<number | null>();
  readonly watermark = input<string>('CONTROL');

  protected readonly hasStatus = computed(
    () => !!(this.statusLabel() || this.statusValue() || this.statusDetail()),
  );
  protected readonly progressWidth = computed(() => {
    const value = Number(this.progress());
    return `${Math.min(100, Math.max(0, Number.isFinite(value) ? value : 0))}%`;
  });
  protected readonly hasProgress = computed(
    () => this.progress() !== undefined && this.progress() !== null,
  );
}
