import { ChangeDetectionStrategy, Component, computed, inject, input, output } from '@angular/core';
import { I18nService } from '../../../core/i18n/i18n.service';
import { ButtonComponent } from '../button/button.component';
import { DialogComponent } from './dialog.component';

export type DialogConfirmTone = 'primary' | 'danger';

/**
 * The footer of a dialog: cancel and confirm. While `busy` neither button
 * answers, so a running request is never sent twice nor left behind.
 * With `confirmType="submit"` the confirm submits the form named by `form`.
 * A footer that only closes leaves `confirmLabel` empty; one that only confirms sets
 * `showCancel` false. Other actions of the dialog are projected before both, or between them
 * when marked `before-confirm`. While busy the confirm says so unless `confirmBusy` is false:
 * the running request is then another action's.
 */
@Component({
  selector: 'app-dialog-actions',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [ButtonComponent],
  template: `
    <ng-content />
    @if (showCancel()) {
      <app-button variant="secondary" size="sm" [disabled]="busy()" (click)="cancel()">{{
        cancelText()
      }}</app-button>
    }
    <ng-content select="[before-confirm]" />
    @if (confirmLabel()) {
      <app-button
        size="sm"
        [type]="confirmType()"
        [formId]="form()"
        [customClass]="tone() === 'danger' ? 'dialog-actions__danger' : ''"
        [disabled]="confirmDisabled() || busy()"
        [busy]="confirmBusy() ?? busy()"
        [loadingText]="busyText()"
        (click)="confirmed.emit()"
        >{{ confirmLabel() }}</app-button
      >
    }
  `,
  styles: `
    :host {
      display: flex;
      flex-wrap: wrap;
      justify-content: flex-end;
      gap: 10px;
    }
    :host ::ng-deep .dialog-actions__danger {
      background: var(--danger-fill);
      border-color: var(--danger);
      color: #fff;
    }
  `,
})
export class DialogActionsComponent {
  private readonly i18n = inject(I18nService);

  readonly busy = input(false);
  readonly confirmLabel = input('');
  readonly busyLabel = input('');
  readonly cancelLabel = input('');
  readonly showCancel = input(true);
  readonly confirmDisabled = input(false);
  readonly confirmBusy = input<boolean | undefined>(undefined);
  readonly confirmType = input<'button' | 'submit'>('button');
  readonly form = input('');
  readonly tone = input<DialogConfirmTone>('primary');
  readonly confirmed = output<void>();
  readonly cancelled = output<void>();

  protected readonly cancelText = computed(
    () => this.cancelLabel() || this.i18n.app().dialog.cancel,
  );
  protected readonly busyText = computed(() => this.busyLabel() || this.i18n.app().dialog.saving);

  /** Inside a dialog, cancelling is one of its ways out, which wait for a confirm to be drawn. */
  private readonly dialog = inject(DialogComponent, { optional: true });

  protected cancel(): void {
    const cancel = () => {
      if (!this.busy()) this.cancelled.emit();
    };
    if (this.dialog) this.dialog.leave(cancel);
    else cancel();
  }
}
