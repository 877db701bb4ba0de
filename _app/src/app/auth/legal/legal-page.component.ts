import { ChangeDetectionStrategy, Component, computed, inject, input } from '@angular/core';
import { RouterLink } from '@angular/router';

import { I18nService } from '../../core/i18n/i18n.service';
import { PageHeaderComponent } from '../../shared/components/page-header/page-header.component';
import { AuthShellComponent } from '../shell/auth-shell.component';

/** The terms or the privacy policy: the dictionary's sections, then the other document. */
@Component({
  selector: 'app-legal-page',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [AuthShellComponent, PageHeaderComponent, RouterLink],
  template: `
    <app-auth-shell [page]="kind()">
      <app-page-header
        [eyebrow]="t().legal.eyebrow"
        [title]="kind() === 'terms' ? t().legal.termsTitle : t().legal.privacyTitle"
        [accent]="kind() === 'terms' ? t().legal.termsAccent : t().legal.privacyAccent"
      />
      <article class="legal">
        @for (section of sections(); track section.heading) {
          <h2>{{ section.heading }}</h2>
          <p>{{ section.text }}</p>
        }
      </article>
      <div class="auth-links">
        @if (kind() === 'terms') {
          <a routerLink="/privacy">{{ t().terms.privacyPolicy }}</a>
        } @else {
          <a routerLink="/terms">{{ t().terms.termsOfService }}</a>
        }
        <a routerLink="/auth/login">← {{ t().ui.backToLogin }}</a>
      </div>
    </app-auth-shell>
  `,
  styleUrl: '../auth-page.css',
})
export class LegalPageComponent {
  readonly kind = input.required<'terms' | 'privacy'>();
  protected readonly t = inject(I18nService).dict;
  protected readonly sections = computed(() =>
    this.kind() === 'terms' ? this.t().legal.terms : this.t().legal.privacy,
  );
}
