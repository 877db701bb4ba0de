import { ChangeDetectionStrategy, Component, input, output } from '@angular/core';
import { DialogActionsComponent } from '../dialog/dialog-actions.component';
import { DialogComponent } from '../dialog/dialog.component';
import { titleInputHost } from '../../utils/title-input-host';

/**
 * A yes-or-no question. Confirm only emits: the parent closes the dialog
 * once its request ends. Every other way out counts as cancel, and asks the
 * parent to close it.
 */
@Component({
  selector: 'app-resource-confirm-dialog',
  changeDetection: ChangeDetectionStrategy.OnPush,
  host: titleInputHost,
  imports: [DialogComponent, DialogActionsComponent],
  template: `
    <app-dialog
      [open]="open()"
      (openChange)="onDialogOpenChange($event)"
      [title]="title()"
      [description]="description()"
      [busy]="busy()"
      maxWidth="440px"
    >
      @if (warningText()) {
        <div class="confirm-warning">{{ warningText() }}</div>
      }
      <div dialog-footer>
        <app-dialog-actions
          [confirmLabel]="confirmLabel()"
          [cancelLabel]="cancelLabel()"
          [tone]="destructive() ? 'danger' : 'primary'"
          [busy]="busy()"
          busyLabel="Aguarde…"
          (confirmed)="confirm()"
          (cancelled)="cancel()"
        />
      </div>
    </app-dialog>
  `,
  styles: `
    .confirm-warning {
      padding: 12px 14px;
      border: 1px solid var(--danger);
      border-radius: 10px;
      background: rgba(178, 69, 59, 0.06);
      color: var(--danger);
      font-size: 0.85rem;
      line-height: 1.5;
    }
  `,
})
export class ResourceConfirmDialogComponent {
  readonly open = input(false);
  readonly openChange = output<boolean>();
  readonly title = input('Confirmar ação');
  readonly description = input('Tem certeza que deseja prosseguir com esta ação?');
  readonly warningText = input<string>();
  readonly confirmLabel = input('Confirmar');
  /** Empty: the dictionary's cancel. */
  readonly cancelLabel = input('');
  readonly destructive = input(false);
  readonly busy = input(false);
  readonly confirmed = output<void>();
  readonly cancelled = output<void>();

  protected confirm(): void {
    if (this.busy()) return;
    this.confirmed.emit();
  }

  protected cancel(): void {
    if (this.busy()) return;
    this.dismiss();
  }

  protected onDialogOpenChange(open: boolean): void {
    if (!open) this.dismiss();
  }

  private dismiss(): void {
    if (!this.open()) return;
    this.openChange.emit(false);
    this.cancelled.emit();
  }
}
