import { ChangeDetectionStrategy, Component, computed, signal, viewChild } from '@angular/core';
import { ButtonComponent } from '../../shared/components/button/button.component';
import { DataTableColumn } from '../../shared/components/data-table/data-table.models';
import { StatusBadgeComponent } from '../../shared/module-kit/status-badge.component';
import {
  Feedback,
  feedbackConsoleStatusLabel,
  feedbackConsoleStatusLabels,
  feedbackStatusFilterOptions,
  feedbackStatusTone,
  feedbackStatuses,
  feedbackTypeFilterOptions,
  feedbackTypeLabel,
  feedbackTypeLabels,
  feedbackTypes,
} from '../../shell/feedback/feedback-types';
import { ConsoleCell, actionsColumn } from '../console/console-cell';
import { consoleDateTime } from '../console/console-dates';
import { closeThenLoad, setDraftField, typedValue } from '../console/console-write';
import { consolePanelKit } from '../console/panel-kit';
import { GovernancePanel } from './governance-panel';
import { RowMenuEntry, recordMenu } from '../console/row-menu';
import { ImagePanViewerComponent } from '../widgets/image-pan-viewer.component';
import { feedbackRecord, screenshotOf, senderInitials } from './feedback-values';

interface FeedbackEditor {
  id: Feedback['id'] | null;
  type: string;
  message: string;
  status: string;
  admin_response: string;
}

/** Users' feedback: read with its screenshot, classify, answer, register, delete. */
@Component({
  selector: 'app-console-feedbacks',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [consolePanelKit, ButtonComponent, StatusBadgeComponent, ImagePanViewerComponent],
  templateUrl: './feedbacks-panel.component.html',
})
export class FeedbacksPanelComponent extends GovernancePanel {
  protected readonly list = this.lists.feedbacks;

  protected readonly types = feedbackTypes;
  protected readonly statuses = feedbackStatuses;
  protected readonly typeLabels = feedbackTypeLabels;
  protected readonly statusLabels = feedbackConsoleStatusLabels;
  protected readonly typeFilters = feedbackTypeFilterOptions;
  protected readonly statusFilters = feedbackStatusFilterOptions;
  protected readonly typeLabel = feedbackTypeLabel;
  protected readonly statusLabel = feedbackConsoleStatusLabel;
  protected readonly tone = feedbackStatusTone;
  protected readonly initials = senderInitials;
  protected readonly dateTime = consoleDateTime;

  private readonly senderCell = viewChild.required<ConsoleCell>('senderCell');
  private readonly typeCell = viewChild.required<ConsoleCell>('typeCell');
  private readonly statusCell = viewChild.required<ConsoleCell>('statusCell');
  private readonly dateCell = viewChild.required<ConsoleCell>('dateCell');
  private readonly actionsCell = viewChild.required<ConsoleCell>('actionsCell');
  protected readonly columns = computed<DataTableColumn<Feedback>[]>(() => [
    { key: 'sender', header: 'Pessoa', width: '30%', cellTemplate: this.senderCell() },
    { key: 'type', header: 'Tipo', width: '16%', cellTemplate: this.typeCell() },
    { key: 'status', header: 'Status', width: '16%', cellTemplate: this.statusCell() },
    { key: 'created_at', header: 'Enviado em', width: '24%', cellTemplate: this.dateCell() },
    actionsColumn('14%', this.actionsCell()),
  ]);

  protected readonly viewed = signal<Feedback | null>(null);
  protected readonly screenshot = computed(() => screenshotOf(this.viewed()));
  protected readonly editor = signal<FeedbackEditor | null>(null);
  protected readonly deleting = signal<Feedback | null>(null);
  /** Save and deletion share one flag: a second request waits for none. */
  protected readonly busy = signal(false);

  protected search(text: string): void {
    this.lists.feedbackSearch.set(text);
    this.list.load(1);
  }

  protected filter(which: 'status' | 'type', event: Event): void {
    const value = typedValue(event);
    (which === 'status' ? this.lists.feedbackStatus : this.lists.feedbackType).set(value);
    this.list.load(1);
  }

  protected menuFor(): RowMenuEntry[] {
    return recordMenu(
      this.state.online(),
      'Ver feedback',
      'Editar e responder',
      'Excluir feedback',
    );
  }

  protected choose(id: string, feedback: Feedback): void {
    if (id === 'view') this.view(feedback);
    else if (id === 'edit') this.edit(feedback);
    else if (id === 'delete') this.deleting.set(feedback);
  }

  private view(row: Feedback): void {
    this.viewed.set(row);
    this.api.getFeedback(row.id).subscribe({
      next: (answer) => {
        const full = feedbackRecord(answer);
        // A late answer for a feedback no longer shown must not replace the one that is.
        if (full && this.viewed()?.id === row.id) this.viewed.set({ ...row, ...full });
      },
      error: () => {
        if (this.viewed()?.id === row.id)
          this.toast.error('Não foi possível carregar os detalhes do feedback.');
      },
    });
  }

  protected editViewed(): void {
    const feedback = this.viewed();
    this.viewed.set(null);
    if (feedback) this.edit(feedback);
  }

  protected openNew(): void {
    this.editor.set({
      id: null,
      type: 'improvement',
      message: '',
      status: 'new',
      admin_response: '',
    });
  }

  private edit(feedback: Feedback): void {
    this.editor.set({
      id: feedback.id,
      type: feedback.type,
      message: feedback.message ?? '',
      status: feedback.status,
      admin_response: feedback.admin_response ?? '',
    });
  }

  protected editField(field: 'type' | 'message' | 'status' | 'admin_response', event: Event): void {
    setDraftField(this.editor, field, typedValue(event));
  }

  protected save(): void {
    const e = this.editor();
    if (!e || this.busy()) return;
    const message = e.message.trim();
    if (message.length < 10) {
      this.toast.error('Descreva o feedback com pelo menos 10 caracteres.');
      return;
    }
    const creating = e.id === null;
    const request = creating
      ? this.api.createFeedback({ type: e.type, message })
      : this.api.updateFeedback(e.id!, {
          type: e.type,
          message,
          status: e.status,
          admin_response: e.admin_response.trim(),
        });
    this.write(this.busy, request, {
      success: creating ? 'Feedback registrado.' : 'Feedback atualizado.',
      failure: 'Não foi possível salvar o feedback.',
      done: closeThenLoad(this.editor, this.list),
    });
  }

  protected deletionName(): string {
    const f = this.deleting();
    return f?.user_name || f?.user_email || 'usuário não identificado';
  }

  protected confirmDelete(): void {
    const f = this.deleting();
    if (!f || this.busy()) return;
    this.write(this.busy, this.api.deleteFeedback(f.id), {
      success: 'Feedback excluído.',
      failure: 'Não foi possível excluir o feedback.',
      done: closeThenLoad(this.deleting, this.list),
    });
  }
}
