import {
  ChangeDetectionStrategy,
  Component,
  ViewEncapsulation,
  inject,
  input,
} from '@angular/core';
import { IconComponent } from '../../shared/components/icon/icon.component';
import { PaginationComponent } from '../../shared/components/pagination/pagination.component';
import { ConsoleState } from './console-state';
import { ConsoleList } from './list-state';

/**
 * The build every governance panel shares: header, toolbar, offline note, then the error
 * block or the table with its pager.
 */
@Component({
  selector: 'app-console-list-panel',
  changeDetection: ChangeDetectionStrategy.OnPush,
  // Row cells and detail lists of every governance panel use these classes.
  encapsulation: ViewEncapsulation.None,
  imports: [IconComponent, PaginationComponent],
  template: `
    <header class="panel-head">
      <div>
        <span class="console-caption">{{ caption() }}</span>
        <h2>{{ title() }}</h2>
        <p>{{ text() }}</p>
      </div>
      <span class="console-tag">API</span>
    </header>
    <ng-content select="[panel-toolbar]" />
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
      <ng-content />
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
      background: var(--danger);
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
      color: var(--purple);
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
}
