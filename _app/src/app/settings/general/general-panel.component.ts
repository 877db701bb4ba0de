import { ChangeDetectionStrategy, Component, inject } from '@angular/core';

import { BrandBlockComponent } from './brand-block.component';
import { GeneralStore } from './general.store';
import { ProfileFormComponent } from './profile-form.component';

@Component({
  selector: 'app-settings-general',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [BrandBlockComponent, ProfileFormComponent],
  template: `
    <header class="panel-head">
      <div>
        <p class="panel-eyebrow">01 / GERAL</p>
        <h2>A identidade operacional da empresa.</h2>
        <p>Dados usados em documentos, experiência e regras da organização.</p>
      </div>
      <span class="tag">{{ state.completion().percent }}% COMPLETO</span>
    </header>
    <app-settings-brand />
    <app-settings-profile-form />
  `,
  styleUrl: '../shared/settings-panel.css',
})
export class GeneralPanelComponent {
  protected readonly state = inject(GeneralStore);
}
