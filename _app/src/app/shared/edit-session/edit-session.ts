import { DestroyRef, Signal, computed, inject, signal } from '@angular/core';
import { Observable, Subscription, defer, finalize } from 'rxjs';
import { isOfflineCopy } from '../../core/http/offline-cache.interceptor';

/**
 * Where one part of a page's stored data stands in this visit: still being read, read from the
 * service, failed, or answered by this device's offline copy (shown, never saved over).
 */
export type PartRead = 'loading' | 'loaded' | 'failed' | 'cached';

export interface PartProblem<P extends string> {
  readonly part: P;
  readonly kind: 'failed' | 'cached';
}

interface PartReader {
  readonly start: () => void;
  subscription: Subscription | null;
}

/**
 * The reads and the save of a page that loads stored data and writes it back (a record with its
 * custom values, a settings section). A save is possible only once every part it sends was read
 * from the service in this visit; a late answer keeps what the user edited; one save runs at a
 * time, and it finishes (or fails visibly) even when the page is left meanwhile.
 *
 * Made in an injection context, it ends its reads with the page; saves outlive it.
 */
export class EditSession<P extends string> {
  private readonly states = signal<Readonly<Record<P, PartRead>>>({} as Record<P, PartRead>);
  private readonly readers = new Map<P, PartReader>();
  private readonly edited = new Set<string>();
  private readonly busyState = signal(false);
  private generation = 0;
  private ended = false;

  /** A save is under way. */
  readonly busy: Signal<boolean> = this.busyState.asReadonly();
  /** Every part was read from the service in this visit. */
  readonly ready = computed(() => this.readyFor(this.parts));
  readonly canSave = computed(() => this.ready() && !this.busyState());
  /** The parts that failed or came from the offline copy, in the order they were named. */
  readonly problems = computed<PartProblem<P>[]>(() => {
    const states = this.states();
    return this.parts.flatMap((part) => {
      const kind: PartRead = states[part];
      return kind === 'failed' || kind === 'cached' ? [{ part, kind } as PartProblem<P>] : [];
    });
  });

  constructor(
    private readonly parts: readonly P[],
    destroyRef: DestroyRef | null = inject(DestroyRef, { optional: true }),
  ) {
    this.reset();
    destroyRef?.onDestroy(() => this.end());
  }

  state(part: P): PartRead {
    return this.states()[part];
  }

  /** Every one of `parts` was read from the service in this visit (a save sending only them). */
  readyFor(parts: readonly P[]): boolean {
    const states = this.states();
    return parts.every((part) => states[part] === 'loaded');
  }

  /** The page is gone: reads stop, a save under way still finishes. */
  get closed(): boolean {
    return this.ended;
  }

  /**
   * Starts over (another record, or a new one): reads in flight are dropped and edits forgotten.
   * `nothingToRead` are parts that hold nothing stored yet (a record being created).
   */
  reset(nothingToRead: readonly P[] = []): void {
    this.generation++;
    for (const reader of this.readers.values()) reader.subscription?.unsubscribe();
    this.readers.clear();
    this.edited.clear();
    const states = {} as Record<P, PartRead>;
    for (const part of this.parts)
      states[part] = nothingToRead.includes(part) ? 'loaded' : 'loading';
    this.states.set(states);
  }

  /**
   * Reads one part. Only the newest read of a part, made since the last reset, is applied;
   * `apply` hears whether the answer is this device's offline copy. A retry repeats the read.
   */
  read<T>(
    part: P,
    source: () => Observable<T>,
    apply: (value: T, offlineCopy: boolean) => void,
    failed?: (error: unknown) => void,
  ): void {
    if (this.ended) return;
    const generation = this.generation;
    this.readers.get(part)?.subscription?.unsubscribe();
    const reader: PartReader = {
      subscription: null,
      start: () => {
        reader.subscription?.unsubscribe();
        const current = () => generation === this.generation && this.readers.get(part) === reader;
        this.set(part, 'loading');
        let answered = false;
        reader.subscription = defer(source).subscribe({
          next: (value) => {
            if (!current() || answered) return;
            answered = true;
            const copy = isOfflineCopy(value);
            apply(value, copy);
            this.set(part, copy ? 'cached' : 'loaded');
          },
          error: (error: unknown) => {
            if (!current()) return;
            this.set(part, 'failed');
            failed?.(error);
          },
          complete: () => {
            // A read that ends without an answer read nothing.
            if (!current() || answered) return;
            this.set(part, 'failed');
            failed?.(new Error(`no answer for ${part}`));
          },
        });
      },
    };
    this.readers.set(part, reader);
    reader.start();
  }

  /** Reads again the parts that failed or came from the offline copy (or only `part`). */
  retry(part?: P): void {
    for (const problem of this.problems()) {
      if (part === undefined || problem.part === part) this.readers.get(problem.part)?.start();
    }
  }

  /** A part the page holds without a read (a default, a value just saved). */
  markRead(part: P): void {
    this.set(part, 'loaded');
  }

  /** The user changed `key`: a late answer leaves it as the user left it. */
  edit(key: string): void {
    this.edited.add(key);
  }

  isEdited(key: string): boolean {
    return this.edited.has(key);
  }

  /** The fresh values, with what the user edited in this visit kept from `current`. */
  keepEdits<T extends object>(fresh: T, current: T): T {
    const merged = { ...fresh } as Record<string, unknown>;
    const held = current as Record<string, unknown>;
    for (const key of this.edited) if (key in held) merged[key] = held[key];
    return merged as T;
  }

  /**
   * Starts a save unless a part is unread or another save runs; false when refused. The save is
   * not tied to the page: it runs to its end, and `done` or `failed` hear it even after the page
   * closed (check `closed` before touching what it shows).
   */
  save<T>(
    work: () => Observable<T>,
    done: (result: T) => void,
    failed?: (error: unknown) => void,
  ): boolean {
    if (!this.canSave()) return false;
    this.busyState.set(true);
    const settle = () => this.busyState.set(false);
    defer(work)
      .pipe(finalize(settle))
      .subscribe({
        next: (result) => {
          settle();
          done(result);
        },
        error: (error: unknown) => {
          settle();
          failed?.(error);
        },
      });
    return true;
  }

  private set(part: P, state: PartRead): void {
    this.states.update((states) =>
      states[part] === state ? states : { ...states, [part]: state },
    );
  }

  private end(): void {
    this.ended = true;
    for (const reader of this.readers.values()) reader.subscription?.unsubscribe();
  }
}

/** A session over `parts`; call it in an injection context so its reads end with the page. */
export function editSession<P extends string>(parts: readonly P[]): EditSession<P> {
  return new EditSession(parts);
}
