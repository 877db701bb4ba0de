import { NgTemplateOutlet } from '@angular/common';
import {
  ChangeDetectionStrategy,
  Component,
  ElementRef,
  computed,
  inject,
  input,
  signal,
} from '@angular/core';

import { OnlineStatus } from '../../core/offline/online-status';
import { SyncService } from '../../core/offline/sync.service';
import {
  SyncQueueItem,
  isFailedItem,
  translateSyncError,
} from '../../core/offline/sync-queue-item';
import { ToastService } from '../../core/toast/toast.service';
import { ButtonComponent } from '../../shared/components/button/button.component';
import { DialogActionsComponent } from '../../shared/components/dialog/dialog-actions.component';
import { IconComponent } from '../../shared/components/icon/icon.component';
import {
  dataOriginText,
  figuresOf,
  operationLabel,
  popoverTitle,
  queuedAtText,
  retryToast,
  syncStatusText,
  syncSubtitle,
  syncTone,
} from './sync-status';

export type SyncButtonVariant = 'pill' | 'button' | 'badge' | 'icon' | 'sidebar';

/** The state of the offline change queue, with a popover to send or discard changes. */
@Component({
  selector: 'app-sync-status-button',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [ButtonComponent, DialogActionsComponent, IconComponent, NgTemplateOutlet],
  templateUrl: './sync-status-button.component.html',
  styleUrl: './sync-status-button.component.css',
  host: { '(document:click)': 'onDocumentClick($event)' },
})
export class SyncStatusButtonComponent {
  readonly resource = input<string>();
  readonly moduleTitle = input<string>();
  readonly variant = input<SyncButtonVariant>('pill');
  readonly itemCount = input<number>();
  readonly collapsed = input(false);
  readonly placement = input<'bottom' | 'top'>('bottom');
  readonly align = input<'right' | 'left'>('right');

  protected readonly sync = inject(SyncService);

  protected readonly online = inject(OnlineStatus).online;
  private readonly toast = inject(ToastService);
  private readonly host = inject<ElementRef<HTMLElement>>(ElementRef);

  protected readonly isOpen = signal(false);
  protected readonly pendingDiscard = signal<SyncQueueItem | null>(null);

  protected onDiscardBackdrop(event: MouseEvent): void {
    if (event.target === event.currentTarget) this.pendingDiscard.set(null);
  }

  protected readonly relevantItems = computed(() => {
    const resource = this.resource();
    return resource ? this.sync.getModuleItems(resource) : this.sync.queue();
  });
  protected readonly figures = computed(() =>
    figuresOf(this.online(), this.sync.syncBusy(), this.relevantItems()),
  );
  protected readonly pendingCount = computed(() => this.figures().pending);
  protected readonly failedCount = computed(() => this.figures().failed);
  protected readonly hasFailure = computed(() => this.failedCount() > 0);
  protected readonly tone = computed(() => syncTone(this.figures()));
  protected readonly statusText = computed(() => syncStatusText(this.figures()));
  protected readonly subtitle = computed(() => syncSubtitle(this.figures()));
  protected readonly originText = computed(() => dataOriginText(this.figures()));
  protected readonly title = computed(() => popoverTitle(this.moduleTitle(), this.resource()));
  protected readonly canRetry = computed(
    () => this.online() && !this.sync.syncBusy() && this.pendingCount() > 0,
  );

  protected readonly isFailed = isFailedItem;
  protected readonly operationLabel = operationLabel;
  protected readonly queuedAt = queuedAtText;
  protected readonly errorText = translateSyncError;

  protected toggle(event: MouseEvent): void {
    event.stopPropagation();
    if (this.isOpen()) this.close();
    else this.isOpen.set(true);
  }

  protected onDocumentClick(event: MouseEvent): void {
    if (!this.isOpen()) return;
    const target = event.target as Node | null;
    if (target && this.host.nativeElement.contains(target)) return;
    this.close();
  }

  protected close(): void {
    this.isOpen.set(false);
    this.pendingDiscard.set(null);
  }

  protected async syncNow(): Promise<void> {
    if (!this.canRetry()) return;
    const { tone, text } = retryToast(await this.sync.retry());
    this.toast[tone](text);
  }

  protected askDiscard(item: SyncQueueItem): void {
    this.pendingDiscard.set(item);
  }

  protected confirmDiscard(): void {
    const item = this.pendingDiscard();
    if (!item) return;
    this.sync.discard(item.id);
    this.pendingDiscard.set(null);
    this.toast.success(`Alteração em "${item.label}" descartada deste dispositivo.`);
  }
}
