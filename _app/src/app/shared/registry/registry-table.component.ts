import { ChangeDetectionStrategy, Component, computed, input, output } from '@angular/core';
import { RegistryLoadErrorComponent, registryRetryText } from './registry-load-error.component';
import { registryPagerText, RegistryPagerComponent } from './registry-pager.component';

/**
 * A registry's table in its three states (placeholder rows while loading, the empty row, the
 * caller's rows) with the footer pager. A failed load shows its error with a retry: in the empty
 * row, or above the rows read before. The caller's content: its `<thead>`, its rows, and the
 * empty list's words in an element marked `registryEmpty`.
 */
@Component({
  selector: 'app-registry-table',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [RegistryLoadErrorComponent, RegistryPagerComponent],
  template: `
    @if (loadError() && !empty()) {
      <app-registry-load-error
        [message]="loadError()!"
        [retryLabel]="retryLabel()"
        (retry)="retry.emit()"
      />
    }
    <div class="table-wrap">
      <table [class]="tableClass()" [style.min-width.px]="minWidth()">
        <ng-content select="thead" />
        <tbody>
          @if (loading()) {
            @for (row of placeholderRowList(); track row) {
              <tr class="skeleton-row" aria-hidden="true">
                @if (placeholderCells() > 0) {
                  @for (cell of placeholderCellList(); track cell) {
                    <td><div class="skeleton-bar"></div></td>
                  }
                } @else {
                  <td [attr.colspan]="columnCount()"><div class="skeleton-bar"></div></td>
                }
              </tr>
            }
          } @else if (empty()) {
            <tr class="empty-row">
              <td [attr.colspan]="columnCount()">
                <div class="empty-state">
                  @if (loadError(); as message) {
                    <app-registry-load-error
                      [message]="message"
                      [retryLabel]="retryLabel()"
                      (retry)="retry.emit()"
                    />
                  } @else {
                    <ng-content select="[registryEmpty]" />
                  }
                </div>
              </td>
            </tr>
          } @else {
            <ng-content />
          }
        </tbody>
      </table>
    </div>
    @if (pager()) {
      <app-registry-pager
        [page]="page()"
        [totalPages]="totalPages()"
        [pageSize]="pageSize()"
        [summary]="summary()"
        [pageSizeLabel]="pageSizeLabel()"
        [previousLabel]="previousLabel()"
        [nextLabel]="nextLabel()"
        (pageChange)="pageChange.emit($event)"
        (pageSizeChange)="pageSizeChange.emit($event)"
      />
    }
  `,
  styles: `
    :host {
      display: grid;
      grid-template-columns: minmax(0, 1fr);
      gap: 14px;
      min-width: 0;
    }
  `,
})
export class RegistryTableComponent {
  readonly tableClass = input('registry-table');
  readonly minWidth = input<number | null>(null);
  readonly loading = input(false);
  /** No rows to show once loaded. */
  readonly empty = input(false);
  /** Columns the empty row (and a one-cell placeholder row) spans. */
  readonly columnCount = input(1);
  readonly placeholderRows = input(6);
  /** Cells of a placeholder row; 0 for one cell across the table. */
  readonly placeholderCells = input(0);
  /** The message of a failed load; null while the list is sound. */
  readonly loadError = input<string | null>(null);
  readonly retryLabel = input<string>(registryRetryText);
  readonly retry = output<void>();

  /** Without it the caller draws its own footer, or none. */
  readonly pager = input(true);
  readonly page = input(1);
  readonly totalPages = input(1);
  readonly pageSize = input(20);
  readonly summary = input('');
  readonly pageSizeLabel = input<string>(registryPagerText.pageSize);
  readonly previousLabel = input<string>(registryPagerText.previous);
  readonly nextLabel = input<string>(registryPagerText.next);
  readonly pageChange = output<number>();
  readonly pageSizeChange = output<number>();

  protected readonly placeholderRowList = computed(() => count(this.placeholderRows()));
  protected readonly placeholderCellList = computed(() => count(this.placeholderCells()));
}

function count(n: number): number[] {
  return Array.from({ length: n }, (_, i) => i);
}
