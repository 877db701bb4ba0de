import {
  ChangeDetectionStrategy,
  Component,
  ViewEncapsulation,
  computed,
  input,
} from '@angular/core';

/**
 * The first cell of a console row: a mark, the name and, from the content, a detail line.
 * The mark is the first two letters of `mark` (the name when not given) upper-cased, or
 * the `[cell-avatar]` content.
 */
@Component({
  selector: 'app-console-name-cell',
  changeDetection: ChangeDetectionStrategy.OnPush,
  // The user avatar, a component of its own, takes the same mark style.
  encapsulation: ViewEncapsulation.None,
  host: { class: 'cell-main' },
  template: `
    <ng-content select="[cell-avatar]"
      ><span class="console-avatar" aria-hidden="true">{{ initials() }}</span></ng-content
    ><span
      ><strong>{{ name() }}</strong
      ><small><ng-content /></small
    ></span>
  `,
  styles: `
    .cell-main {
      display: flex;
      align-items: center;
      gap: 10px;
      min-width: 0;
    }
    .cell-main > span:last-child {
      display: grid;
      min-width: 0;
    }
    .cell-main small {
      color: var(--muted);
      overflow: hidden;
      text-overflow: ellipsis;
      white-space: nowrap;
    }
    .console-avatar {
      display: grid;
      flex: none;
      place-items: center;
      width: 34px;
      height: 34px;
      overflow: hidden;
      border-radius: 10px;
      background: var(--paper);
      color: var(--purple-ink);
      font-size: var(--text-xs);
      font-weight: 800;
    }
    .console-avatar img {
      width: 100%;
      height: 100%;
      object-fit: cover;
    }
  `,
})
export class NameCellComponent {
  readonly name = input.required<string | undefined>();
  readonly mark = input<string | undefined>();
  protected readonly initials = computed(() =>
    (this.mark() ?? this.name() ?? '').slice(0, 2).toUpperCase(),
  );
}
