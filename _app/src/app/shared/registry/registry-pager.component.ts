import { ChangeDetectionStrategy, Component, computed, input, output } from '@angular/core';
import { canRequestPage } from '../components/pagination/page-list';
import { registryPageList, registryPageSizes } from './registry-page-list';

/** The pager's own words, for callers that pass them on. */
export const registryPagerText = {
  pageSize: 'Linhas por página',
  navigation: 'Paginação',
  previous: 'Página anterior',
  next: 'Próxima página',
} as const;

/** The footer of a registry table: a caller's summary, the page size and the page list. */
@Component({
  selector: 'app-registry-pager',
  changeDetection: ChangeDetectionStrategy.OnPush,
  template: `
    <footer class="registry-pager">
      <p class="registry-pager__summary">{{ summary() }}</p>
      <label class="registry-pager__size">
        <span>{{ pageSizeLabel() }}</span>
        <select [value]="pageSize()" (change)="onSize($event)">
          @for (size of pageSizes(); track size) {
            <option [value]="size" [selected]="size === pageSize()">{{ size }}</option>
          }
        </select>
      </label>
      <nav class="registry-pager__pages" [attr.aria-label]="navigationLabel()">
        <button
          type="button"
          [attr.aria-label]="previousLabel()"
          [disabled]="page() <= 1"
          (click)="go(page() - 1)"
        >
          ←
        </button>
        @for (item of pages(); track $index) {
          @if (item === 'gap') {
            <span class="registry-pager__gap" aria-hidden="true">…</span>
          } @else {
            <button
              type="button"
              [class.active]="item === page()"
              [attr.aria-current]="item === page() ? 'page' : null"
              (click)="go(item)"
            >
              {{ item }}
            </button>
          }
        }
        <button
          type="button"
          [attr.aria-label]="nextLabel()"
          [disabled]="page() >= totalPages()"
          (click)="go(page() + 1)"
        >
          →
        </button>
      </nav>
    </footer>
  `,
  styleUrl: '../components/pagination/page-buttons.css',
  styles: `
    .registry-pager {
      display: flex;
      flex-wrap: wrap;
      align-items: center;
      gap: 12px 20px;
      padding: 12px 4px 0;
      font-size: var(--text-xs, 0.75rem);
      color: var(--muted);
    }
    .registry-pager__summary {
      margin: 0;
      margin-right: auto;
    }
    .registry-pager__size {
      display: inline-flex;
      align-items: center;
      gap: 8px;
      white-space: nowrap;
    }
    select,
    button {
      height: 32px;
      border: 1px solid var(--line);
      border-radius: 8px;
      background: var(--card);
      color: var(--ink);
      font: inherit;
    }
    select {
      padding: 0 6px;
    }
    .registry-pager__pages {
      display: inline-flex;
      align-items: center;
      gap: 4px;
    }
    button {
      min-width: 32px;
      padding: 0 8px;
      cursor: pointer;
    }
    .registry-pager__gap {
      min-width: 18px;
      text-align: center;
    }
  `,
})
export class RegistryPagerComponent {
  readonly page = input(1);
  readonly totalPages = input(1);
  readonly pageSize = input(20);
  readonly pageSizes = input<readonly number[]>(registryPageSizes);
  /** "Mostrando 20 de 200 registros", built by the caller in its own words. */
  readonly summary = input('');
  readonly pageSizeLabel = input<string>(registryPagerText.pageSize);
  readonly navigationLabel = input<string>(registryPagerText.navigation);
  readonly previousLabel = input<string>(registryPagerText.previous);
  readonly nextLabel = input<string>(registryPagerText.next);
  readonly pageChange = output<number>();
  readonly pageSizeChange = output<number>();

  protected readonly pages = computed(() => registryPageList(this.page(), this.totalPages()));

  protected go(target: number): void {
    if (canRequestPage(target, this.page(), this.totalPages(), false)) this.pageChange.emit(target);
  }

  protected onSize(event: Event): void {
    const size = Number((event.target as HTMLSelectElement).value);
    if (this.pageSizes().includes(size) && size !== this.pageSize()) this.pageSizeChange.emit(size);
  }
}
