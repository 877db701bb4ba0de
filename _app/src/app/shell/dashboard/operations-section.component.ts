import { ChangeDetectionStrategy, Component, inject, input } from '@angular/core';

import { I18nService } from '../../core/i18n/i18n.service';
import { Outcome, dashboardOutcomes } from './dashboard-outcomes';

// Fictional customers of the demonstration.
const customers = [
  { id: 'ana', initials: 'AM', color: '#ff755e', name: 'Ana Martins', signal: 'hot' },
  { id: 'roca', initials: 'RC', color: '#7be0df', name: 'Roça Comercial', signal: '' },
  { id: 'norte', initials: 'NS', color: '#c6da60', name: 'Norte Sabores', signal: 'warm' },
];

const stages = [
  { id: 'Discovery', value: 'R$ 86k' },
  { id: 'Conversation', value: 'R$ 104k' },
  { id: 'Proposal', value: 'R$ 78k' },
  { id: 'Decision', value: 'R$ 44k' },
];

/** Example customers in motion and the sales funnel of the outcome. */
@Component({
  selector: 'app-operations-section',
  changeDetection: ChangeDetectionStrategy.OnPush,
  templateUrl: './operations-section.component.html',
  styleUrls: ['./dashboard-panel.css', './operations-section.component.css'],
})
export class OperationsSectionComponent {
  readonly solution = input<Outcome>(dashboardOutcomes.relationship);
  protected readonly t = inject(I18nService).copy('dashboard');
  protected readonly customers = customers;
  protected readonly stages = stages;
}
