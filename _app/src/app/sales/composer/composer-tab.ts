// What a tab shows around its sale and never keeps on the device: the searches and the save running.
import { Observable } from 'rxjs';
import { CatalogItem } from '../../core/api/catalog.models';
import { NewestAnswer } from '../../shared/registry/newest-answer';
import { SaleCustomerRef } from '../sales.models';
import { SaleSeller } from './composer.models';

export interface ComposerTab {
  searchingCustomer: boolean;
  customerSearch: string;
  customerSuggestions: SaleCustomerRef[];
  customerSearchLoading: boolean;
  searchingSeller: boolean;
  sellerSearch: string;
  sellerSuggestions: SaleSeller[];
  sellerSearchLoading: boolean;
  itemSearch: string;
  itemSuggestions: CatalogItem[];
  itemSearchLoading: boolean;
  busy: boolean;
}

export const idleTab = (): ComposerTab => ({
  searchingCustomer: false,
  customerSearch: '',
  customerSuggestions: [],
  customerSearchLoading: false,
  searchingSeller: false,
  sellerSearch: '',
  sellerSuggestions: [],
  sellerSearchLoading: false,
  itemSearch: '',
  itemSuggestions: [],
  itemSearchLoading: false,
  busy: false,
});

export type SearchKind = 'customer' | 'item';

/** A search of one tab: its text and its answer, null when it was cancelled first. */
export interface TabSearch<T> {
  readonly text: string;
  readonly answer: Promise<T | null>;
}

interface Running {
  text: string;
  answer: Promise<unknown>;
  cancel: () => void;
}

/**
 * The searches running per tab and kind. A newer search of the same kind cancels the older one, so
 * only the newest answer is shown; closing the tab or the composer cancels them all.
 */
export class TabSearches {
  private readonly running = new Map<string, Running>();

  /**
   * Sends the request; `show` gets its answer, or `fallback` when it fails, unless a newer search
   * or a cancel came first.
   */
  start<T>(
    tab: string,
    kind: SearchKind,
    text: string,
    request: Observable<T>,
    fallback: T,
    show: (answer: T) => void,
  ): TabSearch<T> {
    this.cancel(tab, kind);
    let settle: (answer: T | null) => void = () => undefined;
    const answer = new Promise<T | null>((resolve) => (settle = resolve));
    const done = (value: T) => {
      show(value);
      settle(value);
    };
    const newest = new NewestAnswer();
    this.running.set(key(tab, kind), {
      text,
      answer,
      cancel: () => {
        newest.cancel();
        settle(null);
      },
    });
    newest.run(request, { next: done, error: () => done(fallback) });
    return { text, answer };
  }

  current<T>(tab: string, kind: SearchKind): TabSearch<T> | undefined {
    return this.running.get(key(tab, kind)) as TabSearch<T> | undefined;
  }

  /** Cancels the tab's search of the kind, or all of the tab's searches. */
  cancel(tab: string, kind?: SearchKind): void {
    for (const k of kind ? [kind] : (['customer', 'item'] as const)) {
      this.running.get(key(tab, k))?.cancel();
      this.running.delete(key(tab, k));
    }
  }

  cancelAll(): void {
    for (const search of this.running.values()) search.cancel();
    this.running.clear();
  }
}

const key = (tab: string, kind: SearchKind) => `${kind}:${tab}`;
