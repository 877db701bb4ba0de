import {
  ChangeDetectionStrategy,
  Component,
  ViewEncapsulation,
  input,
  output,
} from '@angular/core';
import { DialogComponent } from '../../shared/components/dialog/dialog.component';
import {
  DialogActionsComponent,
  DialogConfirmTone,
} from '../../shared/components/dialog/dialog-actions.component';
import { titleInputHost } from '../../shared/utils/title-input-host';

/**
 * A console dialog around the panel's content. With a `confirmLabel` its footer is
 * "Cancelar" and the confirm with its busy text; with `form` too, the confirm submits
 * that form of the content, whose submit handler saves. Without one the record is
 * shown read only: "Fechar". Any `[dialog-extra]` buttons stand after the cancel.
 */
@Component({
  selector: 'app-console-dialog',
  changeDetection: ChangeDetectionStrategy.OnPush,
  host: titleInputHost,
  // The panels' content uses these classes: detail lists and dialog forms.
  encapsulation: ViewEncapsulation.None,
  imports: [DialogComponent, DialogActionsComponent],
  template: `
    <app-dialog
      [open]="open()"
      [title]="title()"
      [description]="description()"
      [maxWidth]="maxWidth()"
      [busy]="busy()"
      (closed)="closed.emit()"
    >
      <ng-content />
      <div dialog-footer>
        <app-dialog-actions
          [cancelLabel]="confirmLabel() ? 'Cancelar' : 'Fechar'"
          [busy]="busy()"
          [confirmLabel]="confirmLabel()"
          [busyLabel]="busyLabel()"
          [tone]="tone()"
          [confirmType]="form() ? 'submit' : 'button'"
          [form]="form()"
          (confirmed)="confirm()"
          (cancelled)="closed.emit()"
        >
          <ng-container ngProjectAs="[before-confirm]"
            ><ng-content select="[dialog-extra]"
          /></ng-container>
        </app-dialog-actions>
      </div>
    </app-dialog>
  `,
  styles: `
    .console-details {
      display: grid;
      grid-template-columns: repeat(2, minmax(0, 1fr));
      gap: 12px;
      margin: 0;
    }
    .console-details div {
      display: grid;
      gap: 2px;
    }
    .console-details .wide {
      grid-column: 1 / -1;
    }
    .console-details dt {
      font-size: var(--text-xs);
      font-weight: 700;
      color: var(--muted);
    }
    .console-details dd {
      margin: 0;
      white-space: pre-wrap;
      overflow-wrap: anywhere;
    }
    .dialog-form {
      display: grid;
      gap: 12px;
    }
  `,
})
export class ConsoleDialogComponent {
  readonly open = input.required<boolean>();
  readonly title = input.required<string>();
  readonly description = input.required<string>();
  readonly maxWidth = input('480px');
  readonly busy = input(false);
  readonly confirmLabel = input('');
  readonly busyLabel = input('Salvando…');
  readonly tone = input<DialogConfirmTone>('primary');
  /** The id of the content's form the confirm submits. */
  readonly form = input('');
  readonly confirmed = output<void>();
  /** "Cancelar", "Fechar", Escape, the backdrop or the close button. */
  readonly closed = output<void>();

  protected confirm(): void {
    // With a form the confirm is its submit button, and the form's handler saves.
    if (!this.form()) this.confirmed.emit();
  }
}
