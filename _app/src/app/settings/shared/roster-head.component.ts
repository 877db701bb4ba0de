import { ChangeDetectionStrategy, Component, input, output } from '@angular/core';

import { IconComponent } from '../../shared/components/icon/icon.component';

/** A figure card: its label and note, and which of the panel's metrics it shows. */
export interface RosterFigure<K extends string = string> {
  label: string;
  metric: K;
  note: string;
}

/** The head of a people or roles panel: its titles, refresh and add buttons and figure cards. */
@Component({
  selector: 'app-settings-roster-head',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [IconComponent],
  template: `
    <header class="panel-head">
      <div>
        <p class="panel-eyebrow">{{ eyebrow() }}</p>
        <h2>{{ heading() }}</h2>
        <p>{{ lead() }}</p>
      </div>
      <div class="panel-tools">
        <button type="button" class="btn" [disabled]="busy()" (click)="refresh.emit()">
          <span [class.spin]="busy()" aria-hidden="true"><app-icon name="refresh" /></span>
          Atualizar
        </button>
        <button
          type="button"
          class="btn btn-primary"
          [title]="addTitle()"
          [disabled]="!canAdd()"
          (click)="add.emit()"
        >
          <app-icon name="plus" /> {{ addLabel() }}
        </button>
      </div>
    </header>
    <div class="figures">
      @for (figure of figures(); track figure.label) {
        <div class="figure">
          <span>{{ figure.label }}</span><strong>{{ metrics()[figure.metric] }}</strong
          ><small>{{ figure.note }}</small>
        </div>
      }
    </div>
  `,
  styleUrl: './settings-panel.css',
})
export class RosterHeadComponent {
  readonly eyebrow = input.required<string>();
  readonly heading = input.required<string>();
  readonly lead = input.required<string>();
  readonly busy = input(false);
  readonly addLabel = input.required<string>();
  readonly addTitle = input.required<string>();
  readonly canAdd = input(false);
  readonly figures = input.required<readonly RosterFigure[]>();
  readonly metrics = input.required<Readonly<Record<string, number>>>();
  readonly refresh = output();
  readonly add = output();
}
