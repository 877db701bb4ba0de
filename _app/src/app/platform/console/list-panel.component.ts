import { ChangeDetectionStrategy, Component, computed, inject, input, output } from '@angular/core';
import { DataTableComponent } from '../../shared/components/data-table/data-table.component';
import { DataTableColumn } from '../../shared/components/data-table/data-table.models';
import { IconComponent } from '../../shared/components/icon/icon.component';
import { PaginationComponent } from '../../shared/components/pagination/pagination.component';
import { DataToolbarComponent } from '../widgets/data-toolbar.component';
import { ConsoleErrorComponent } from './console-error.component';
import { ConsoleStore } from './console.store';
import { ConsoleList } from './list-state';
import { titleInputHost } from '../../shared/utils/title-input-host';

/**
 * The frame every governance panel fills: header, toolbar with the search, the panel's own
 * filters and actions, "Atualizar" and the total, the offline note, then the error block or
 * the table with its pager. A panel brings its columns with their cell templates,
 * its rows when it filters them, its primary action, and its row menus and dialogs.
 */
@Component({
  selector: 'app-console-list-panel',
  changeDetection: ChangeDetectionStrategy.OnPush,
  host: titleInputHost,
  imports: [
    IconComponent,
    PaginationComponent,
    DataToolbarComponent,
    DataTableComponent,
    ConsoleErrorComponent,
  ],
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
      @if (createLabel()) {
        <button
          toolbar-actions
          type="button"
          class="console-btn console-btn--primary"
          [disabled]="!state.online()"
          (click)="create.emit()"
        >
          {{ createLabel() }}
        </button>
      }
    </app-data-toolbar>
    @if (!state.online()) {
      <p class="console-offline" role="status">
        <app-icon [name]="offlineIcon()" />
        <span><strong>Você está offline.</strong>{{ offlineNote() }}</span>
      </p>
    }
    @if (list().error(); as error) {
      <app-console-error [heading]="errorTitle()" [text]="error">
        <button type="button" class="console-btn" (click)="list().load()">Tentar novamente</button>
      </app-console-error>
    } @else {
      <app-data-table
        variant="embedded"
        [trackByProp]="trackBy()"
        [columns]="columns()"
        [data]="shownRows()"
        [loading]="list().loading()"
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
    :host {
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
  `,
})
export class ListPanelComponent {
  protected readonly state = inject(ConsoleStore);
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
  /** The panel's primary action beside "Atualizar", when it has one. */
  readonly createLabel = input('');
  readonly create = output<void>();

  readonly columns = input.required<DataTableColumn<unknown>[]>();
  /** The rows to show when the panel narrows the list's page itself. */
  readonly rows = input<readonly unknown[] | null>(null);
  readonly emptyMessage = input.required<string>();
  readonly trackBy = input('id');

  protected readonly shownRows = computed(() => (this.rows() ?? this.list().rows()) as unknown[]);
}
