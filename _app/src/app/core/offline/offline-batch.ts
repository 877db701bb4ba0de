/**
 * Calls made in the same turn of the event loop share one run of `run`, which answers one settled
 * result per item, in order. A burst of cache writes or reads then costs one transaction, not one
 * per call; nothing waits longer than the current turn.
 */
interface Waiter<I, O> {
  item: I;
  resolve: (value: O) => void;
  reject: (reason: unknown) => void;
}

export function batched<I, O>(
  run: (items: I[]) => Promise<PromiseSettledResult<O>[]>,
): (item: I) => Promise<O> {
  let pending: Waiter<I, O>[] | null = null;

  const flush = () => {
    const batch = pending ?? [];
    pending = null;
    run(batch.map((waiter) => waiter.item)).then(
      (results) =>
        batch.forEach((waiter, i) => {
          const result = results[i];
          if (result?.status === 'fulfilled') waiter.resolve(result.value);
          else waiter.reject(result ? result.reason : new Error('missing batch result'));
        }),
      (error: unknown) => batch.forEach((waiter) => waiter.reject(error)),
    );
  };

  return (item) =>
    new Promise<O>((resolve, reject) => {
      if (!pending) {
        pending = [];
        queueMicrotask(flush);
      }
      pending.push({ item, resolve, reject });
    });
}
