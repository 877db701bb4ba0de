import { ChangeDetectionStrategy, Component, computed, inject } from '@angular/core';

import { DialogActionsComponent } from '../shared/components/dialog/dialog-actions.component';
import { DialogComponent } from '../shared/components/dialog/dialog.component';
import { FormFieldComponent } from '../shared/components/form-field/form-field.component';
import { StorageFilesStore } from './storage-files.store';

@Component({
  selector: 'app-storage-move-dialog',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [DialogActionsComponent, DialogComponent, FormFieldComponent],
  template: `
    <app-dialog
      [open]="store.isMoveDialogOpen()"
      (openChange)="onOpenChange($event)"
      title="Mover para pasta"
      [description]="description()"
      maxWidth="440px"
      [busy]="store.isMoving()"
    >
      <app-form-field
        label="Pasta de destino"
        fieldId="storage-move-destination"
        help="Pastas não podem ser movidas para dentro delas mesmas ou de suas subpastas."
      >
        @if (store.moveDestinationsLoading()) {
          <p class="loading">Carregando pastas disponíveis…</p>
        } @else {
          <select
            id="storage-move-destination"
            [disabled]="store.isMoving()"
            (change)="store.moveDestinationId.set($any($event.target).value)"
          >
            <option value="" [selected]="store.moveDestinationId() === ''">
              Todos os arquivos (raiz)
            </option>
            @for (destination of store.moveDestinations(); track destination.folder.id) {
              <option
                [value]="destination.folder.id"
                [selected]="store.moveDestinationId() === '' + destination.folder.id"
              >
                {{ destination.label }}
              </option>
            }
          </select>
        }
      </app-form-field>
      <div dialog-footer>
        <app-dialog-actions
          [busy]="store.isMoving()"
          confirmLabel="Mover item"
          busyLabel="Movendo…"
          [confirmDisabled]="store.moveDestinationsLoading()"
          (confirmed)="store.confirmMove()"
          (cancelled)="store.closeMoveDialog()"
        />
      </div>
    </app-dialog>
  `,
  styles: `
    .loading {
      margin: 0;
      color: var(--muted);
      font-size: var(--text-sm);
    }
  `,
})
export class StorageMoveDialogComponent {
  protected readonly store = inject(StorageFilesStore);
  protected readonly description = computed(
    () => `Escolha onde salvar ${this.store.fileToMove()?.original_name ?? ''}.`,
  );

  protected onOpenChange(open: boolean): void {
    if (!open) this.store.closeMoveDialog();
  }
}
