import { ChangeDetectionStrategy, Component, input, model, output } from '@angular/core';
import { ButtonComponent } from '../button/button.component';
import { DialogComponent } from '../dialog/dialog.component';

/**
 * A yes-or-no question. Confirm only emits: the parent closes the dialog
 * once its request ends. Every other way out counts as cancel.
 */
@Component({
  selector: 'app-resource-confirm-dialog',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [DialogComponent, ButtonComponent],
  template: `
    <app-dialog
      [open]="open()"
      (openChange)="onDialogOpenChange($event)"
      [title]="title()"
      [description]="description()"
      [busy]="isLoading()"
      maxWidth="440px"
    >
      @if (warningText()) {
        <div class="confirm-warning">{{ warningText() }}</div>
      }
      <div dialog-footer class="confirm-actions">
        <app-button variant="secondary" size="sm" [disabled]="isLoading()" (click)="cancel()">{{
          cancelLabel()
        }}</app-button>
        <app-button
          size="sm"
          [customClass]="destructive() ? 'confirm-danger' : ''"
          [loading]="isLoading()"
          loadingText="Aguarde…"
          (click)="confirm()"
          >{{ confirmLabel() }}</app-button
        >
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
    .confirm-actions {
      display: flex;
      justify-content: flex-end;
      gap: 10px;
    }
    :host ::ng-deep .confirm-danger {
      background: var(--danger);
      border-color: var(--danger);
      color: #fff;
    }
  `,
})
export class ResourceConfirmDialogComponent {
  readonly open = model(false);
  readonly title = input('Confirmar ação');
  readonly description = input('Tem certeza que deseja prosseguir com esta ação?');
  readonly warningText = input<string>();
  readonly confirmLabel = input('Confirmar');
  readonly cancelLabel = input('Cancelar');
  readonly destructive = input(false);
  readonly isLoading = input(false);
  readonly confirmed = output<void>();
  readonly cancelled = output<void>();

  protected confirm(): void {
    if (this.isLoading()) return;
    this.confirmed.emit();
  }

  protected cancel(): void {
    if (this.isLoading()) return;
    this.dismiss();
  }

  protected onDialogOpenChange(open: boolean): void {
    if (!open) this.dismiss();
  }

  private dismiss(): void {
    if (!this.open()) return;
    this.open.set(false);
    this.cancelled.emit();
  }
}
