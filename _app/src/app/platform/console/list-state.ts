import { computed, signal } from '@angular/core';
import { Observable } from 'rxjs';
import { pageCount } from '../../shared/components/pagination/page-list';
import { NewestAnswer } from '../../shared/registry/newest-answer';
import { registryLoading } from '../../shared/registry/registry-loading';
import { lastPageInstead } from '../../shared/utils/last-page';

export interface ListAnswer<T> {
  rows: T[];
  total: number;
  page?: number;
}

export interface ListSource<T> {
  fetch: (page: number) => Observable<ListAnswer<T>>;
  isOnline: () => boolean;
  offlineError: string;
  failure: string;
}

/**
 * One governance list: the rows of one page, always from the server. A new request
 * replaces the one in flight, so the newest search, filter or page wins.
 */
export class ConsoleList<T> {
  readonly rows = signal<T[]>([]);
  readonly total = signal(0);
  readonly page = signal(1);
  private readonly listLoad = registryLoading();
  readonly loading = this.listLoad.loading;
  readonly error = signal<string | null>(null);
  readonly pages = computed(() => pageCount(this.total()));

  private readonly newest = new NewestAnswer();

  constructor(private readonly source: ListSource<T>) {}

  load(page = this.page()): void {
    this.cancel();
    if (!this.source.isOnline()) {
      this.listLoad.done();
      this.error.set(this.source.offlineError);
      return;
    }
    this.page.set(page);
    // After a failure there are no rows to keep showing meanwhile.
    this.listLoad.start(this.error() !== null);
    this.error.set(null);
    this.newest.run(this.source.fetch(page), {
      next: (answer) => {
        const last = lastPageInstead(
          page,
          answer.rows.length,
          answer.total,
          pageCount(answer.total),
        );
        if (last !== null) {
          this.load(last);
          return;
        }
        this.rows.set(answer.rows);
        this.total.set(answer.total);
        if (typeof answer.page === 'number' && answer.page >= 1) this.page.set(answer.page);
        this.listLoad.done();
      },
      error: () => {
        // Old rows must not stand in for a list that failed.
        this.rows.set([]);
        this.listLoad.done();
        this.error.set(this.source.failure);
      },
    });
  }

  /** A page outside 1 to the number of pages is ignored. */
  goTo(page: number): void {
    if (!Number.isInteger(page) || page < 1 || page > this.pages()) return;
    this.load(page);
  }

  cancel(): void {
    this.newest.cancel();
  }
}
