import '../../../i18n/modules/products.copy';
import { ChangeDetectionStrategy, Component, inject, input } from '@angular/core';
import { CatalogAuditEntry, CatalogItem } from '../../core/api/catalog.models';
import { I18nService } from '../../core/i18n/i18n.service';
import { formatDateTime } from '../../shared/format';
import { auditTone } from './item-page';

/** The record's audit trail. */
@Component({
  selector: 'app-item-history',
  changeDetection: ChangeDetectionStrategy.OnPush,
  template: `
    <section class="form-section">
      <p class="history-kicker">{{ t('item.recordTrail') }}</p>
      <h2>{{ t('item.operationalHistory') }}</h2>
      <p class="history-lead">{{ t('item.historyLead') }}</p>
      @if (record(); as r) {
        <p class="history-lead">{{ t('detail.updatedAt') }} {{ when(r.updated_at) }}</p>
      }
      <ul class="record-list">
        @for (e of events(); track e.id) {
          <li class="history history--{{ tone(e.action) }}">
            <div>
              <strong>{{ e.description || e.action }}</strong>
              <small>{{ e.user_name || t('item.system') }} · {{ when(e.created_at) }}</small>
            </div>
          </li>
        } @empty {
          <li class="history-lead">{{ t('item.noAudit') }}</li>
        }
      </ul>
    </section>
  `,
  styles: `
    .history-kicker {
      margin: 0;
      font-family: var(--font-mono);
      font-size: var(--text-xs);
      letter-spacing: 0.1em;
      color: var(--muted);
    }
    .history-lead {
      margin: 4px 0 0;
      color: var(--ink-soft);
      font-size: var(--text-sm);
    }
    .history small {
      display: block;
      color: var(--muted);
    }
    .history {
      border-left: 3px solid var(--success);
    }
    .history--out {
      border-left-color: var(--danger);
    }
    .history--adjustment {
      border-left-color: var(--gold);
    }
  `,
})
export class ItemHistoryComponent {
  readonly record = input<CatalogItem | null>(null);
  readonly events = input<readonly CatalogAuditEntry[]>([]);

  protected readonly t = inject(I18nService).copy('products');
  protected readonly tone = auditTone;

  protected when(value: string | undefined): string {
    return formatDateTime(value, '', ' · ');
  }
}
