import { DestroyRef } from '@angular/core';
import { Observable, Observer, Subscription } from 'rxjs';

type Listener<T> = Partial<Observer<T>> | ((value: T) => void);

/**
 * Requests of which only the newest round may answer. A round is one load: it may send several
 * requests. Starting a round cancels what the one before still waits for, so a slow answer to an
 * older search, page or record never lands over a newer one.
 */
export class NewestAnswer {
  private round = 0;
  private waiting = new Subscription();

  constructor(destroyRef?: DestroyRef) {
    destroyRef?.onDestroy(() => this.cancel());
  }

  /** Starts a round; the check answers whether it is still the newest. */
  begin(): () => boolean {
    this.cancel();
    const round = this.round;
    return () => round === this.round;
  }

  /** Starts a round with one request. */
  run<T>(source: Observable<T>, listener: Listener<T>): void {
    this.begin();
    this.add(source, listener);
  }

  /** Another request of the round now running. */
  add<T>(source: Observable<T>, listener: Listener<T>): void {
    const round = this.round;
    const live = () => round === this.round;
    const to = typeof listener === 'function' ? { next: listener } : listener;
    const subscription = source.subscribe({
      next: (value) => live() && to.next?.(value),
      error: (error: unknown) => live() && to.error?.(error),
      complete: () => live() && to.complete?.(),
    });
    // A listener may have started a newer round while the source answered at once.
    if (live()) this.waiting.add(subscription);
    else subscription.unsubscribe();
  }

  /** Ends the round: nothing it sent will be answered. */
  cancel(): void {
    this.round++;
    this.waiting.unsubscribe();
    this.waiting = new Subscription();
  }
}
