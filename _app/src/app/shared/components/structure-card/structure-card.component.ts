import { ChangeDetectionStrategy, Component, input } from '@angular/core';
import { IconComponent } from '../icon/icon.component';

/** A light card that stands for a part of the product. */
@Component({
  selector: 'app-structure-card',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [IconComponent],
  template: `
    <article class="structure-card">
      <div class="top">
        <span class="badge">{{ badge() }}</span>
        @if (icon()) {
          <app-icon class="mark" [name]="icon()!" />
        } @else {
          <span class="mark" aria-hidden="true">{{ badgeIcon() }}</span>
        }
      </div>
      <h3>{{ title() }}</h3>
      <p>{{ description() }}</p>
      <div class="bars" aria-hidden="true"><span></span><span></span><span></span></div>
    </article>
  `,
  styles: `
    :host {
      display: block;
    }
    .structure-card {
      display: grid;
      gap: 10px;
      height: 100%;
      padding: 20px;
      border: 1px solid var(--border);
      border-radius: 16px;
      background: var(--card);
    }
    .top {
      display: flex;
      justify-content: space-between;
      align-items: center;
    }
    .badge {
      font-size: 0.68rem;
      font-weight: 700;
      letter-spacing: 0.12em;
      text-transform: uppercase;
      color: var(--purple-ink);
    }
    .mark {
      font-size: 1.1rem;
      color: var(--muted);
    }
    h3 {
      margin: 0;
      font-size: 1.05rem;
    }
    p {
      margin: 0;
      color: var(--muted);
      font-size: 0.85rem;
      line-height: 1.5;
    }
    .bars {
      display: grid;
      gap: 6px;
      margin-top: 6px;
    }
    .bars span {
      height: 6px;
      border-radius: 999px;
      background: var(--line);
    }
    .bars span:nth-child(2) {
      width: 78%;
    }
    .bars span:nth-child(3) {
      width: 54%;
    }
    @media (max-width: 720px) {
      .structure-card {
        padding: 14px;
        gap: 6px;
      }
      h3 {
        font-size: 0.95rem;
      }
      .bars {
        display: none;
      }
    }
  `,
})
export class StructureCardComponent {
  readonly badge = input<string>('');
  readonly badgeIcon = input<string>('↗');
  readonly icon = input<string>();
  readonly title = input<string>('');
  readonly description = input<string>('');
}
