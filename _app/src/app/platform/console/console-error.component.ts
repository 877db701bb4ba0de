import { ChangeDetectionStrategy, Component, input } from '@angular/core';

/** A console list that could not be loaded: the mark, the heading, the reason, then any retry. */
@Component({
  selector: 'app-console-error',
  changeDetection: ChangeDetectionStrategy.OnPush,
  host: { class: 'console-error', role: 'alert' },
  template: `
    <span class="console-error__mark" aria-hidden="true">!</span>
    <strong>{{ heading() }}</strong>
    <p>{{ text() }}</p>
    <ng-content />
  `,
  styles: `
    :host {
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
    p {
      margin: 0;
      color: var(--muted);
    }
  `,
})
export class ConsoleErrorComponent {
  readonly heading = input.required<string>();
  readonly text = input.required<string>();
}
