import {
  ChangeDetectionStrategy,
  Component,
  ViewEncapsulation,
  computed,
  inject,
  input,
  output,
} from '@angular/core';
import { DataTableComponent } from '../../shared/components/data-table/data-table.component';
import { DataTableColumn } from '../../shared/components/data-table/data-table.models';
import { IconComponent } from '../../shared/components/icon/icon.component';
import { PaginationComponent } from '../../shared/components/pagination/pagination.component';
import { DataToolbarComponent } from '../widgets/data-toolbar.component';
import { ConsoleState } from './console-state';
import { ConsoleList } from './list-state';

/**
 * The frame every governance panel fills: header, toolbar with the search, the panel's own
 * filters and actions, "Atualizar" and the total, the offline note, then the error block or
 * the table with its pager. A panel brings its columns, its rows when it filters them, and
 * its row menus and dialogs.
 */
@Component({
  selector: 'app-console-list-panel',
  changeDetection: ChangeDetectionStrategy.OnPush,
  // Row cells and detail lists of every governance panel use these classes.
  encapsulation: ViewEncapsulation.None,
  imports: [IconComponent, PaginationComponent, DataToolbarComponent, DataTableComponent],
  template: `
    <header class="panel-head">
      <div>
        <span class="console-caption">{{ caption() }}</span>
        <h2>{{ title() }}</h2>
        <p>{{ text() }}</p>
      </div>
      <span class="console-tag">API</span>
    </header>
    <app-data-toolbar
      [ariaLabel]="toolbarLabel()"
      [totalLabel]="totalLabel()"
      [total]="list().total()"
    >
      <label toolbar-filters class="console-field">
        {{ searchLabel() }}
        <input
          type="search"
          [name]="searchName()"
          [placeholder]="searchPlaceholder()"
          [value]="search()"
          [disabled]="!state.online()"
          (input)="searchChange.emit($any($event.target).value)"
        />
      </label>
      <ng-content select="[panel-filters]" ngProjectAs="[toolbar-filters]" />
      <button
        toolbar-actions
        type="button"
        class="console-btn"
        [disabled]="!state.online()"
        (click)="list().load()"
      >
        Atualizar
      </button>
      <ng-content select="[panel-actions]" ngProjectAs="[toolbar-actions]" />
    </app-data-toolbar>
    @if (!state.online()) {
      <p class="console-offline" role="status">
        <app-icon [name]="offlineIcon()" />
        <span><strong>Você está offline.</strong>{{ offlineNote() }}</span>
      </p>
    }
    @if (list().error(); as error) {
      <div class="console-error" role="alert">
        <span class="console-error__mark" aria-hidden="true">!</span>
        <strong>{{ errorTitle() }}</strong>
        <p>{{ error }}</p>
        <button type="button" class="console-btn" (click)="list().load()">Tentar novamente</button>
      </div>
    } @else {
      <app-data-table
        variant="embedded"
        [trackByProp]="trackBy()"
        [columns]="columns()"
        [data]="shownRows()"
        [isLoading]="list().loading()"
        [emptyMessage]="emptyMessage()"
      />
      @if (paged()) {
        <app-pagination
          [page]="list().page()"
          [totalPages]="list().pages()"
          [disabled]="list().loading()"
          (pageChange)="list().goTo($event)"
        />
      }
    }
  `,
  styles: `
    app-console-list-panel {
      display: grid;
      gap: 16px;
      min-width: 0;
    }
    .console-offline {
      display: flex;
      gap: 10px;
      align-items: flex-start;
      margin: 0;
      padding: 12px 14px;
      border: 1px dashed var(--gold);
      border-radius: 12px;
      font-size: var(--text-sm);
    }
    .console-error {
      display: grid;
      justify-items: center;
      gap: 8px;
      padding: 28px;
      border: 1px dashed var(--danger);
      border-radius: 14px;
      text-align: center;
    }
    .console-error__mark {
      display: grid;
      place-items: center;
      width: 34px;
      height: 34px;
      border-radius: 50%;
      background: var(--danger-fill);
      color: #fff;
      font-weight: 800;
    }
    .console-error p {
      margin: 0;
      color: var(--muted);
    }
    .cell-main {
      display: flex;
      align-items: center;
      gap: 10px;
      min-width: 0;
    }
    .cell-main > span:last-child {
      display: grid;
      min-width: 0;
    }
    .cell-main small {
      color: var(--muted);
      overflow: hidden;
      text-overflow: ellipsis;
      white-space: nowrap;
    }
    .console-avatar {
      display: grid;
      flex: none;
      place-items: center;
      width: 34px;
      height: 34px;
      overflow: hidden;
      border-radius: 10px;
      background: var(--paper);
      color: var(--purple-ink);
      font-size: var(--text-xs);
      font-weight: 800;
    }
    .console-avatar img {
      width: 100%;
      height: 100%;
      object-fit: cover;
    }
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
    .dialog-actions {
      display: flex;
      justify-content: flex-end;
      gap: 10px;
    }
  `,
})
export class ListPanelComponent {
  protected readonly state = inject(ConsoleState);
  readonly caption = input.required<string>();
  readonly title = input.required<string>();
  readonly text = input.required<string>();
  readonly offlineNote = input.required<string>();
  readonly offlineIcon = input('settings');
  readonly errorTitle = input.required<string>();
  readonly list = input.required<ConsoleList<unknown>>();
  readonly paged = input(true);

  readonly toolbarLabel = input.required<string>();
  readonly totalLabel = input.required<string>();
  readonly searchLabel = input.required<string>();
  readonly searchName = input.required<string>();
  readonly searchPlaceholder = input.required<string>();
  readonly search = input.required<string>();
  readonly searchChange = output<string>();

  readonly columns = input.required<DataTableColumn<unknown>[]>();
  /** The rows to show when the panel narrows the list's page itself. */
  readonly rows = input<readonly unknown[] | null>(null);
  readonly emptyMessage = input.required<string>();
  readonly trackBy = input('id');

  protected readonly shownRows = computed(() => (this.rows() ?? this.list().rows()) as unknown[]);
}
