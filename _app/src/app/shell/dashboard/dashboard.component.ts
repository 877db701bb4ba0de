import { DOCUMENT } from '@angular/common';
import { ChangeDetectionStrategy, Component, computed, inject, signal } from '@angular/core';
import { takeUntilDestroyed } from '@angular/core/rxjs-interop';
import { ActivatedRoute } from '@angular/router';

import '../../../i18n/modules/dashboard.copy';
import { openCreateOrganizationEvent } from '../../core/session/organization-profile';
import { I18nService } from '../../core/i18n/i18n.service';
import { AuthStore } from '../../core/session/auth-store';
import { StructureCardComponent } from '../../shared/components/structure-card/structure-card.component';
import { AnalyticsSectionComponent } from './analytics-section.component';
import { DashboardFooterComponent } from './dashboard-footer.component';
import { outcomeOverlays } from './dashboard-outcome-overlays';
import {
  OutcomeKey,
  dashboardOutcomes,
  defaultOutcomeKey,
  isOutcomeKey,
  localizedOutcome,
} from './dashboard-outcomes';
import { DashboardStageComponent } from './dashboard-stage.component';
import { OperationsSectionComponent } from './operations-section.component';
import { SnapshotSectionComponent } from './snapshot-section.component';
import { SolutionEngineComponent } from './solution-engine.component';
import { WelcomeLineComponent } from './welcome-line.component';

export type DashboardMode = 'inicial' | 'inteligente';

/** The mode a `dashboard` query value asks for, or null to keep the current one. */
export function requestedMode(value: string | null, superAdmin: boolean): DashboardMode | null {
  if (value === 'inicial') return 'inicial';
  if (value === 'inteligente' && superAdmin) return 'inteligente';
  return null;
}

/** The home page of a workspace: the overview, and for super administrators the demo view. */
@Component({
  selector: 'app-dashboard',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [
    StructureCardComponent,
    WelcomeLineComponent,
    DashboardStageComponent,
    DashboardFooterComponent,
    SolutionEngineComponent,
    SnapshotSectionComponent,
    AnalyticsSectionComponent,
    OperationsSectionComponent,
  ],
  host: { '[attr.data-dashboard]': 'dashboardMode()' },
  templateUrl: './dashboard.component.html',
  styleUrls: ['../ink-button.css', '../segmented-look.css', './dashboard.component.css'],
})
export class DashboardComponent {
  private readonly doc = inject(DOCUMENT);
  private readonly auth = inject(AuthStore);
  private readonly i18n = inject(I18nService);
  protected readonly t = this.i18n.copy('dashboard');

  readonly dashboardMode = signal<DashboardMode>('inicial');
  readonly activeSolutionKey = signal<OutcomeKey>(defaultOutcomeKey);
  protected readonly isSuperAdmin = computed(() => this.auth.user()?.isSuperAdmin === true);
  protected readonly hasOrganization = computed(() => this.auth.organizations().length > 0);
  protected readonly solution = computed(() =>
    localizedOutcome(this.activeSolutionKey(), this.i18n.locale(), outcomeOverlays),
  );

  constructor() {
    inject(ActivatedRoute)
      .queryParamMap.pipe(takeUntilDestroyed())
      .subscribe((params) => {
        const mode = requestedMode(params.get('dashboard'), this.isSuperAdmin());
        if (mode) this.dashboardMode.set(mode);
      });
  }

  setMode(mode: DashboardMode): void {
    if (mode === 'inteligente' && !this.isSuperAdmin()) return;
    this.dashboardMode.set(mode);
  }

  protected solutionChanged(key: string): void {
    const known = isOutcomeKey(key) ? key : defaultOutcomeKey;
    this.activeSolutionKey.set(known);
    // Kept after leaving the page: the colour follows the last outcome chosen.
    this.doc.documentElement.style.setProperty('--signal', dashboardOutcomes[known].accent);
  }

  protected createOrganization(): void {
    this.doc.defaultView?.dispatchEvent(new CustomEvent(openCreateOrganizationEvent));
  }

  protected openMovement(): void {
    this.doc.defaultView?.dispatchEvent(new CustomEvent('quorvanta:open-movement'));
  }
}
