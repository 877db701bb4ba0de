import { ChangeDetectionStrategy, Component, computed, inject, signal } from '@angular/core';

import { openCreateOrganizationEvent } from '../core/session/organization-profile';
import { I18nService } from '../core/i18n/i18n.service';
import { SyncService } from '../core/offline/sync.service';
import { IconComponent } from '../shared/components/icon/icon.component';
import { PageHeaderComponent } from '../shared/components/page-header/page-header.component';
import { StorageDatabasePaneComponent } from './storage-database-pane.component';
import { StorageFilesPaneComponent } from './storage-files-pane.component';
import { StorageFilesStore } from './storage-files.store';
import { StorageOfflinePaneComponent } from './storage-offline-pane.component';
import { StorageRulesPaneComponent } from './storage-rules-pane.component';
import { StorageSummaryComponent } from './storage-summary.component';
import { headerFigures, tableCount } from './storage-metrics-view';

export type StorageSection = 'files' | 'usage' | 'division';
export type StorageTab = 'files' | 'database' | 'rules' | 'offline';

const sections: readonly { id: StorageSection; label: string; hint: string }[] = [
  { id: 'files', label: 'Gerenciar arquivos', hint: 'Arquivos, pastas e envios' },
  { id: 'usage', label: 'Seu uso', hint: 'Consumo individual auditável' },
  { id: 'division', label: 'Divisão', hint: 'Arquivos e banco de dados' },
];

/** The organization's file space, its storage usage and this device's offline storage. */
@Component({
  selector: 'app-storage',
  changeDetection: ChangeDetectionStrategy.OnPush,
  providers: [StorageFilesStore],
  imports: [
    IconComponent,
    PageHeaderComponent,
    StorageDatabasePaneComponent,
    StorageFilesPaneComponent,
    StorageOfflinePaneComponent,
    StorageRulesPaneComponent,
    StorageSummaryComponent,
  ],
  templateUrl: './storage.component.html',
  styleUrl: './storage.component.css',
})
export class StorageComponent {
  protected readonly store = inject(StorageFilesStore);
  private readonly sync = inject(SyncService);
  private readonly i18n = inject(I18nService);
  protected readonly texts = computed(() => this.i18n.app().modules.storage);

  protected readonly sections = sections;
  protected readonly activeSection = signal<StorageSection>('files');
  protected readonly activeTab = signal<StorageTab>('files');
  protected readonly header = computed(() => headerFigures(this.store.metrics()));
  protected readonly tables = computed(() => tableCount(this.store.metrics()));
  protected readonly pending = this.sync.pendingCount;

  protected openCreateOrganization(): void {
    window.dispatchEvent(new CustomEvent(openCreateOrganizationEvent));
  }

  protected chooseSection(section: StorageSection): void {
    this.activeSection.set(section);
  }

  /** The division card's buttons open the files section on one of its tabs. */
  protected openWorkspace(tab: StorageTab): void {
    this.activeSection.set('files');
    this.chooseTab(tab);
  }

  protected chooseTab(tab: StorageTab): void {
    this.activeTab.set(tab);
    if (tab === 'offline') void this.store.computeInventory();
  }
}
