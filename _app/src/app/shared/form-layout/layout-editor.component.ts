import {
  ChangeDetectionStrategy,
  Component,
  OnInit,
  computed,
  inject,
  input,
  output,
  signal,
} from '@angular/core';
import { OrganizationSettingsApiService } from '../../core/api/organization-settings-api.service';
import { ToastService } from '../../core/toast/toast.service';
import { ButtonComponent } from '../components/button/button.component';
import { DialogActionsComponent } from '../components/dialog/dialog-actions.component';
import { DialogComponent } from '../components/dialog/dialog.component';
import { IconComponent } from '../components/icon/icon.component';
import { ResourceConfirmDialogComponent } from '../components/resource-confirm-dialog/resource-confirm-dialog.component';
import { customFieldRef, describeLayoutField, normalizeFormLayout } from './form-layout';
import {
  FormLayoutDocument,
  FormLayoutSection,
  FormLayoutTab,
  LayoutCoreField,
  LayoutCustomField,
  RequiredPlacement,
} from './form-layout.models';
import * as ops from './layout-operations';
import { NEW_FIELD_TYPE_GROUPS } from './new-field-types';
import { ReadNoticeComponent, editSession } from '../edit-session';

/** What a drag that started in this editor carries; no source section for a palette item. */
interface DragState {
  fieldId: string;
  fromSection: string | null;
}

/** The drag-and-drop designer of a module's record form. */
@Component({
  selector: 'app-layout-editor',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [
    ReadNoticeComponent,
    ButtonComponent,
    DialogActionsComponent,
    DialogComponent,
    IconComponent,
    ResourceConfirmDialogComponent,
  ],
  templateUrl: './layout-editor.component.html',
  styleUrl: './layout-editor.component.css',
})
export class LayoutEditorComponent implements OnInit {
  private readonly settings = inject(OrganizationSettingsApiService);
  private readonly toast = inject(ToastService);

  readonly coreFields = input.required<readonly LayoutCoreField[]>();
  readonly requiredFieldIds = input.required<readonly string[]>();
  readonly defaultLayout = input.required<FormLayoutDocument>();
  readonly settingModule = input.required<string>();
  readonly settingKey = input.required<string>();
  readonly scopeId = input<string | null>(null);
  readonly customFields = input<readonly LayoutCustomField[]>([]);
  readonly previewHints = input<Readonly<Record<string, string>>>({});
  readonly saved = output<void>();

  protected readonly layout = signal<FormLayoutDocument>({ tabs: [] });
  protected readonly activeTabId = signal('tab_overview');
  /** The stored layout as read in this visit: a layout that was not read is never saved over it. */
  protected readonly session = editSession<'layout'>(['layout']);
  protected readonly loadState = computed(() => this.session.state('layout'));
  protected readonly busy = this.session.busy;
  protected readonly readFailures = {
    layout:
      'Não foi possível carregar o layout salvo. Enquanto ele não for lido, não pode ser salvo.',
  };
  protected readonly previewing = signal(false);
  protected readonly drag = signal<DragState | null>(null);
  protected readonly dragOver = signal<string | null>(null);
  protected readonly tabToRemove = signal<FormLayoutTab | null>(null);
  protected readonly newFieldOpen = signal(false);
  protected readonly newFieldName = signal('');
  protected readonly newFieldType = signal('TEXT');
  protected readonly typeGroups = NEW_FIELD_TYPE_GROUPS;
  protected readonly columnChoices = [1, 2, 3, 4];

  protected readonly resolvedKey = computed(() => {
    const scope = this.scopeId();
    return scope ? `${this.settingKey()}:${scope}` : this.settingKey();
  });
  protected readonly activeTab = computed(() => ops.findTab(this.layout(), this.activeTabId()));
  protected readonly palette = computed(() =>
    ops.paletteFields(this.activeTab(), this.coreFields(), this.customFields()),
  );
  protected readonly canSave = this.session.canSave;

  private readonly options = () => ({
    requiredIds: this.requiredFieldIds(),
    defaultDocument: this.defaultLayout(),
  });

  ngOnInit(): void {
    this.replaceLayout(normalizeFormLayout(null, this.options()));
    this.session.read(
      'layout',
      () => this.settings.read<FormLayoutDocument>(this.settingModule(), this.resolvedKey()),
      (stored) => this.replaceLayout(normalizeFormLayout(stored, this.options())),
    );
  }

  private replaceLayout(doc: FormLayoutDocument): void {
    this.layout.set(doc);
    this.activeTabId.set(doc.tabs[0]?.id ?? 'tab_overview');
  }

  private edit(change: (doc: FormLayoutDocument, tabId: string) => FormLayoutDocument): void {
    this.layout.set(change(this.layout(), this.activeTabId()));
  }

  // Tabs

  protected selectTab(id: string): void {
    this.activeTabId.set(id);
  }

  protected renameTab(id: string, name: string): void {
    this.activeTabId.set(id);
    this.layout.set(ops.renameTab(this.layout(), id, name));
  }

  protected addTab(): void {
    const id = ops.newTabId();
    this.layout.set(ops.addTab(this.layout(), id));
    this.activeTabId.set(id);
  }

  protected askRemoveTab(tab: FormLayoutTab): void {
    if (this.layout().tabs.length <= 1) {
      this.toast.warning('O layout precisa de pelo menos uma aba.');
      return;
    }
    this.tabToRemove.set(tab);
  }

  protected confirmRemoveTab(): void {
    const tab = this.tabToRemove();
    this.tabToRemove.set(null);
    if (!tab) return;
    const next = ops.removeTab(this.layout(), tab.id);
    if (!next) {
      this.toast.warning('O layout precisa de pelo menos uma aba.');
      return;
    }
    this.layout.set(next);
    if (this.activeTabId() === tab.id) this.activeTabId.set(next.tabs[0].id);
  }

  protected removeTabDescription(tab: FormLayoutTab): string {
    return tab.sections.length > 0
      ? `Esta aba contém ${tab.sections.length} seção(ões) que também serão removidas do layout.`
      : 'Tem certeza que deseja remover esta aba do layout?';
  }

  protected setPlacement(placement: string): void {
    if (placement !== 'separate_section' && placement !== 'in_sections') return;
    this.layout.set(
      ops.setPlacement(this.layout(), placement as RequiredPlacement, this.options()),
    );
  }

  // Sections

  protected addSection(): void {
    this.edit((doc, tab) => ops.addSection(doc, tab, ops.newSectionId(doc)));
  }

  protected updateSection(id: string, patch: ops.SectionPatch): void {
    this.edit((doc, tab) => ops.updateSection(doc, tab, id, patch));
  }

  protected removeSection(id: string): void {
    const next = ops.removeSection(this.layout(), this.activeTabId(), id);
    if (next) this.layout.set(next);
    else this.toast.warning('A seção de campos obrigatórios não pode ser removida.');
  }

  protected moveSection(id: string, delta: -1 | 1): void {
    this.edit((doc, tab) => ops.moveSection(doc, tab, id, delta));
  }

  protected duplicateSection(id: string): void {
    this.edit((doc, tab) =>
      ops.duplicateSection(doc, tab, id, ops.newSectionId(doc), this.requiredFieldIds()),
    );
  }

  protected moveSectionToTab(id: string, toTab: string): void {
    this.edit((doc, tab) => ops.moveSectionToTab(doc, tab, id, toTab));
  }

  // Fields

  protected fieldName(id: string): string {
    if (id.startsWith('custom:')) {
      const custom = this.customFields().find((f) => customFieldRef(f.id) === id);
      if (custom) return custom.name;
    }
    return describeLayoutField(id, this.coreFields()).name;
  }

  protected isLocked(id: string): boolean {
    return ops.isLockedField(this.activeTab(), id);
  }

  protected addFromPalette(id: string): void {
    this.edit((doc, tab) => ops.addField(doc, tab, id));
  }

  protected removeField(section: FormLayoutSection, id: string): void {
    if (this.isLocked(id)) {
      this.toast.warning('Este campo é obrigatório e não pode ser removido do layout.');
      return;
    }
    this.edit((doc, tab) => ops.removeField(doc, tab, section.id, id));
  }

  // Drag and drop

  protected startDrag(event: DragEvent, fieldId: string, fromSection: string | null): void {
    this.drag.set({ fieldId, fromSection });
    if (event.dataTransfer) {
      event.dataTransfer.effectAllowed = fromSection === null ? 'copy' : 'move';
      event.dataTransfer.setData('text/plain', fieldId);
    }
  }

  protected endDrag(): void {
    this.drag.set(null);
    this.dragOver.set(null);
  }

  protected dragOverSection(event: DragEvent, sectionId: string): void {
    if (!this.drag()) return;
    event.preventDefault();
    this.dragOver.set(sectionId);
  }

  protected dragLeaveSection(event: DragEvent): void {
    const grid = event.currentTarget as HTMLElement;
    if (!grid.contains(event.relatedTarget as Node | null)) this.dragOver.set(null);
  }

  protected drop(event: DragEvent, sectionId: string): void {
    event.preventDefault();
    const drag = this.drag();
    this.endDrag();
    // Only drags that began in this editor, naming a field the form knows.
    if (!drag || !this.isKnownField(drag.fieldId)) return;
    this.edit((doc, tab) =>
      drag.fromSection === null
        ? ops.addField(doc, tab, drag.fieldId, sectionId)
        : ops.moveField(doc, tab, drag.fieldId, drag.fromSection, sectionId),
    );
  }

  private isKnownField(id: string): boolean {
    return (
      this.coreFields().some((f) => f.id === id) ||
      this.customFields().some((f) => customFieldRef(f.id) === id) ||
      ops.tabFieldIds(this.activeTab()).has(id)
    );
  }

  // New field dialog

  protected openNewField(): void {
    this.newFieldName.set('');
    this.newFieldType.set('TEXT');
    this.newFieldOpen.set(true);
  }

  protected createField(): void {
    const name = this.newFieldName().trim();
    if (!name) {
      this.toast.error('Informe o nome do campo.');
      return;
    }
    this.newFieldOpen.set(false);
    this.toast.info(`"${name}" será criado em Campos personalizados e liberado na paleta.`);
  }

  // Save

  protected save(): Promise<void> {
    if (!this.canSave()) return Promise.resolve();
    // Normalised first, so a required field dragged away is back in place.
    const doc = normalizeFormLayout(this.layout(), this.options());
    this.layout.set(doc);
    if (!ops.findTab(doc, this.activeTabId()))
      this.activeTabId.set(doc.tabs[0]?.id ?? 'tab_overview');
    return new Promise((resolve) =>
      this.session.save(
        () => this.settings.save(this.settingModule(), this.resolvedKey(), doc),
        () => {
          this.toast.success('Layout salvo com sucesso.');
          if (!this.session.closed) this.saved.emit();
          resolve();
        },
        () => {
          this.toast.error('Não foi possível salvar o layout.');
          resolve();
        },
      ),
    );
  }

  protected columnLabel(n: number): string {
    return `${n} Coluna${n > 1 ? 's' : ''}`;
  }

  protected value(event: Event): string {
    return (event.target as HTMLInputElement | HTMLSelectElement | HTMLTextAreaElement).value;
  }
}
