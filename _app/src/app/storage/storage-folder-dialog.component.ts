import {
  ChangeDetectionStrategy,
  Component,
  ElementRef,
  afterRenderEffect,
  computed,
  inject,
  viewChild,
} from '@angular/core';

import { DialogActionsComponent } from '../shared/components/dialog/dialog-actions.component';
import { DialogComponent } from '../shared/components/dialog/dialog.component';
import { FormFieldComponent } from '../shared/components/form-field/form-field.component';
import { StorageFilesStore } from './storage-files.store';

@Component({
  selector: 'app-storage-folder-dialog',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [DialogActionsComponent, DialogComponent, FormFieldComponent],
  template: `
    <app-dialog
      [open]="store.isFolderDialogOpen()"
      (openChange)="onOpenChange($event)"
      title="Nova pasta"
      [description]="description()"
      maxWidth="440px"
      [busy]="store.folderBusy()"
    >
      <form
        id="storage-folder-form"
        novalidate
        (submit)="$event.preventDefault(); store.createFolder()"
      >
        <app-form-field
          label="Nome da pasta"
          fieldId="storage-folder-name"
          [required]="true"
          help="Pastas não consomem cota. Arquivos enviados aqui ficam organizados neste local."
        >
          <input
            #name
            id="storage-folder-name"
            type="text"
            required
            maxlength="120"
            placeholder="Ex.: Contratos 2026"
            [value]="store.folderName()"
            [disabled]="store.folderBusy()"
            (input)="store.folderName.set($any($event.target).value)"
          />
        </app-form-field>
      </form>
      <div dialog-footer>
        <app-dialog-actions
          [busy]="store.folderBusy()"
          confirmLabel="Criar pasta"
          busyLabel="Criando…"
          confirmType="submit"
          form="storage-folder-form"
          (cancelled)="close()"
        />
      </div>
    </app-dialog>
  `,
})
export class StorageFolderDialogComponent {
  protected readonly store = inject(StorageFilesStore);
  private readonly name = viewChild<ElementRef<HTMLInputElement>>('name');

  protected readonly description = computed(() => {
    const folder = this.store.activeFolder();
    return folder
      ? `A pasta será criada dentro de ${folder.original_name ?? ''}.`
      : 'Crie uma pasta para organizar os arquivos da organização.';
  });

  constructor() {
    // The name field takes focus each time the dialog opens, after the dialog has focused its
    // first control.
    let focusedFor: HTMLInputElement | undefined;
    afterRenderEffect(() => {
      const input = this.name()?.nativeElement;
      if (input && input !== focusedFor) setTimeout(() => input.focus());
      focusedFor = input;
    });
  }

  protected onOpenChange(open: boolean): void {
    if (!open) this.close();
  }

  protected close(): void {
    if (this.store.folderBusy()) return;
    this.store.isFolderDialogOpen.set(false);
  }
}
