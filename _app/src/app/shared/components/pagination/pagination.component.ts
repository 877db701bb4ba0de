import { ChangeDetectionStrategy, Component, computed, input, output } from '@angular/core';
import { canRequestPage, pageList } from './page-list';

/** Page numbers with previous and next; the parent owns the current page. */
@Component({
  selector: 'app-pagination',
  changeDetection: ChangeDetectionStrategy.OnPush,
  template: `
    @if (totalPages() > 1) {
      <div class="pagination">
        @if (totalItems() !== null && totalItems() !== undefined) {
          <p class="pagination__info">
            Mostrando página <strong>{{ page() }}</strong> de
            <strong>{{ totalPages() }}</strong> ({{ totalItems() }} itens)
          </p>
        }
        <nav aria-label="Paginação">
          <button
            type="button"
            class="pagination__step"
            aria-label="Página anterior"
            title="Página anterior"
            [disabled]="disabled() || page() <= 1"
            (click)="request(page() - 1)"
          >
            ‹
          </button>
          @for (item of pages(); track $index) {
            @if (item === 'gap') {
              <span class="pagination__gap" aria-hidden="true">…</span>
            } @else {
              <button
                type="button"
                class="pagination__page"
                [class.active]="item === page()"
                [attr.aria-current]="item === page() ? 'page' : null"
                [disabled]="disabled()"
                (click)="request(item)"
              >
                {{ item }}
              </button>
            }
          }
          <button
            type="button"
            class="pagination__step"
            aria-label="Próxima página"
            title="Próxima página"
            [disabled]="disabled() || page() >= totalPages()"
            (click)="request(page() + 1)"
          >
            ›
          </button>
        </nav>
      </div>
    }
  `,
  styleUrl: './page-buttons.css',
  styles: `
    .pagination {
      display: flex;
      flex-wrap: wrap;
      align-items: center;
      justify-content: space-between;
      gap: 12px;
      padding: 12px 0;
    }
    .pagination__info {
      margin: 0;
      font-size: 0.8rem;
      color: var(--muted);
    }
    .pagination__info strong {
      color: var(--ink);
    }
    nav {
      display: flex;
      align-items: center;
      gap: 4px;
      margin-left: auto;
    }
    button {
      min-width: 34px;
      height: 34px;
      padding: 0 8px;
      border: 1px solid var(--line);
      border-radius: 8px;
      background: var(--card);
      color: var(--ink);
      font: inherit;
      font-size: 0.8rem;
      cursor: pointer;
    }
    .pagination__gap {
      min-width: 22px;
      text-align: center;
      color: var(--muted);
    }
  `,
})
export class PaginationComponent {
  readonly page = input(1);
  readonly totalPages = input(1);
  readonly disabled = input(false);
  readonly totalItems = input<number | null>();
  readonly pageChange = output<number>();

  protected readonly pages = computed(() => pageList(this.page(), this.totalPages()));

  protected request(target: number): void {
    if (canRequestPage(target, this.page(), this.totalPages(), this.disabled()))
      this.pageChange.emit(target);
  }
}
