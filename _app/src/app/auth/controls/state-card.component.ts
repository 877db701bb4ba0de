import { ChangeDetectionStrategy, Component, input } from '@angular/core';
import { RouterLink } from '@angular/router';

import { GlyphComponent } from '../../shared/components/icon/glyph.component';
import { IconComponent } from '../../shared/components/icon/icon.component';

export type StateCardTone = 'neutral' | 'success' | 'error';

/** The result that replaces a sign-in form once it is done. */
@Component({
  selector: 'app-state-card',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [GlyphComponent, IconComponent, RouterLink],
  template: `
    <section class="state-card" [class]="tone()">
      <span class="state-icon">
        @if (tone() === 'error') {
          <svg width="1em" height="1em" aria-hidden="true" [appGlyph]="errorMark"></svg>
        } @else {
          <app-icon [name]="tone() === 'success' ? 'check' : 'info'" />
        }
      </span>
      <h2>{{ title() }}</h2>
      <p>{{ description() }}</p>
      @if (actionHref() && actionLabel()) {
        <a class="state-action" [routerLink]="actionHref()">
          {{ actionLabel() }} <app-icon name="arrow-right" />
        </a>
      }
    </section>
  `,
  styles: `
    .state-card {
      --tone: var(--purple-ink);
      display: grid;
      gap: 12px;
      justify-items: start;
      padding: var(--auth-card-padding);
      border: 1px solid var(--line);
      border-top: 4px solid var(--tone);
      border-radius: 14px;
      background: var(--card);
    }
    .state-card.success {
      --tone: var(--success);
    }
    .state-card.error {
      --tone: var(--danger);
    }
    .state-icon {
      display: inline-flex;
      padding: 10px;
      border-radius: 50%;
      font-size: 22px;
      color: var(--tone);
      background: color-mix(in srgb, var(--tone) 12%, var(--card));
    }
    h2 {
      margin: 0;
      font-size: var(--text-xl);
    }
    p {
      margin: 0;
      color: var(--ink-soft);
    }
    .state-action {
      display: flex;
      align-items: center;
      justify-content: center;
      gap: 8px;
      width: 100%;
      min-height: var(--auth-button-height);
      border-radius: 10px;
      background: var(--deep);
      color: #fff;
      font-weight: 700;
      text-decoration: none;
    }
  `,
})
export class StateCardComponent {
  /** An exclamation mark in a ring. */
  protected readonly errorMark = ['M3 12a9 9 0 1 0 18 0a9 9 0 1 0-18 0', 'M12 7.5v5.5M12 16.4v.1'];
  readonly tone = input<StateCardTone>('neutral');
  readonly title = input.required<string>();
  readonly description = input.required<string>();
  readonly actionHref = input<string>();
  readonly actionLabel = input<string>();
}
