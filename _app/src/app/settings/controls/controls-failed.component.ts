import { ChangeDetectionStrategy, Component, inject } from '@angular/core';

import { ControlsStore } from './controls.store';

/** Stands in for the switches when the organization's controls could not be read. */
@Component({
  selector: 'app-settings-controls-failed',
  changeDetection: ChangeDetectionStrategy.OnPush,
  template: `
    <div class="notice" role="alert">
      <strong>Não foi possível carregar os controles da organização</strong>
      <p class="muted">As opções aparecem aqui quando a leitura der certo.</p>
      <button type="button" class="btn" (click)="controls.load()">Tentar novamente</button>
    </div>
  `,
  styleUrl: '../shared/settings-panel.css',
  styles: `
    .notice {
      display: grid;
      justify-items: start;
      gap: 6px;
      padding: 8px 0;
    }
    .notice p {
      margin: 0;
    }
  `,
})
export class ControlsFailedComponent {
  protected readonly controls = inject(ControlsStore);
}
