import { ChangeDetectionStrategy, Component, input } from '@angular/core';

/** The filter, action and total bar above every console list. */
@Component({
  selector: 'app-data-toolbar',
  changeDetection: ChangeDetectionStrategy.OnPush,
  template: `
    <form class="data-toolbar" [attr.aria-label]="ariaLabel()" (submit)="$event.preventDefault()">
      <fieldset class="data-toolbar__filters">
        <legend class="visually-hidden">{{ ariaLabel() }}</legend>
        <ng-content select="[toolbar-filters]" />
      </fieldset>
      <div class="data-toolbar__actions" role="group" aria-label="Ações da lista">
        <span class="data-toolbar__caption">{{ actionsLabel() }}</span>
        <ng-content select="[toolbar-actions]" />
      </div>
      <p class="data-toolbar__summary" aria-live="polite">
        {{ summaryLabel() }} <strong>{{ total() }}</strong> {{ totalLabel() }}
      </p>
    </form>
  `,
  styles: `
    .data-toolbar {
      display: flex;
      flex-wrap: wrap;
      align-items: flex-end;
      gap: 12px 16px;
      padding: 14px 16px;
      border: 1px solid var(--line);
      border-radius: 14px;
      background: var(--card);
    }
    .data-toolbar__filters {
      display: flex;
      flex: 1 1 320px;
      flex-wrap: wrap;
      gap: 10px;
      min-width: 0;
      margin: 0;
      padding: 0;
      border: 0;
    }
    /* Three filters take a row of their own, so the search keeps a usable width. */
    .data-toolbar__filters:has(> :nth-child(4)) {
      display: grid;
      flex-basis: 100%;
      grid-template-columns: minmax(0, 1fr) 150px 160px;
    }
    .data-toolbar__actions {
      display: flex;
      flex-wrap: wrap;
      align-items: center;
      gap: 8px;
    }
    .data-toolbar__caption {
      font-size: var(--text-xs);
      font-weight: 800;
      letter-spacing: 0.08em;
      text-transform: uppercase;
      color: var(--muted);
    }
    .data-toolbar__summary {
      margin: 0 0 0 auto;
      font-size: var(--text-sm);
      color: var(--muted);
    }
    .data-toolbar__summary strong {
      color: var(--ink);
    }
    :host ::ng-deep .data-toolbar input,
    :host ::ng-deep .data-toolbar select,
    :host ::ng-deep .data-toolbar button {
      height: 36px;
    }
    .visually-hidden {
      position: absolute;
      width: 1px;
      height: 1px;
      overflow: hidden;
      clip: rect(0 0 0 0);
      white-space: nowrap;
    }
  `,
})
export class DataToolbarComponent {
  readonly ariaLabel = input('Filtros e ações');
  readonly actionsLabel = input('Ações');
  readonly summaryLabel = input('Total');
  readonly total = input(0);
  readonly totalLabel = input('registros');
}
