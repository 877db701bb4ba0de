import { ChangeDetectionStrategy, Component, computed, inject, input, output } from '@angular/core';

import { storageFigures } from '../core/api/storage-figures';
import { AuthStore } from '../core/session/auth-store';
import { IconComponent } from '../shared/components/icon/icon.component';
import { StorageFilesStore } from './storage-files.store';
import { uploaderInitials } from './storage-format';

/** The user's own share, or the split between files and database, in place of the workspace. */
@Component({
  selector: 'app-storage-summary',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [IconComponent],
  templateUrl: './storage-summary.component.html',
  styleUrl: './storage-summary.component.css',
})
export class StorageSummaryComponent {
  private readonly store = inject(StorageFilesStore);
  private readonly auth = inject(AuthStore);
  readonly section = input.required<'files' | 'usage' | 'division'>();
  readonly workspaceRequested = output<'files' | 'database'>();

  protected readonly figures = computed(() => storageFigures(this.store.metrics()));
  protected readonly initials = computed(() =>
    uploaderInitials(this.figures().userName, this.auth.user()?.email),
  );

  protected onFooterKey(event: KeyboardEvent): void {
    if (event.key === 'Enter' || event.key === ' ') {
      event.preventDefault();
      this.workspaceRequested.emit('database');
    }
  }
}
