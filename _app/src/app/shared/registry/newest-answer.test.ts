import { Subject, of } from 'rxjs';
import { describe, expect, it, vi } from 'vitest';
import { NewestAnswer } from './newest-answer';

describe('NewestAnswer', () => {
  /** Three requests started in order, answered in the order given. */
  it.each([
    ['in order', [0, 1, 2], ['c']],
    ['newest first', [2, 1, 0], ['c']],
    ['oldest last', [1, 2, 0], ['c']],
    ['newest between', [0, 2, 1], ['c']],
  ])('lets only the newest answer through when they arrive %s', (_, order, seen) => {
    const newest = new NewestAnswer();
    const requests = ['a', 'b', 'c'].map(() => new Subject<string>());
    const got: string[] = [];
    for (const request of requests) newest.run(request, (value) => got.push(value));
    for (const i of order) {
      requests[i].next('abc'[i]);
      requests[i].complete();
    }
    expect(got).toEqual(seen);
    expect(requests.map((r) => r.observed)).toEqual([false, false, false]);
  });

  it('drops the errors of older rounds and reports its own', () => {
    const newest = new NewestAnswer();
    const old = new Subject<number>();
    const current = new Subject<number>();
    const errors: unknown[] = [];
    newest.run(old, { error: (e) => errors.push(e) });
    newest.run(current, { error: (e) => errors.push(e) });
    old.error('old');
    current.error('current');
    expect(errors).toEqual(['current']);
  });

  it('answers every request of a round until a newer round begins', () => {
    const newest = new NewestAnswer();
    const isNewest = newest.begin();
    const a = new Subject<string>();
    const b = new Subject<string>();
    const got: string[] = [];
    newest.add(a, (v) => got.push(v));
    newest.add(b, (v) => got.push(v));
    a.next('a');
    expect(isNewest()).toBe(true);
    newest.begin();
    b.next('b');
    expect(got).toEqual(['a']);
    expect(isNewest()).toBe(false);
    expect(b.observed).toBe(false);
  });

  it('keeps the round a listener starts while its source answers at once', () => {
    const newest = new NewestAnswer();
    const later = new Subject<string>();
    const got: string[] = [];
    newest.run(of('first'), (value) => {
      got.push(value);
      newest.run(later, (v) => got.push(v));
    });
    later.next('second');
    expect(got).toEqual(['first', 'second']);
    expect(later.observed).toBe(true);
  });

  it('cancels what waits when cancelled or destroyed', () => {
    let destroy = () => undefined as void;
    const newest = new NewestAnswer({ onDestroy: (fn: () => void) => (destroy = fn) } as never);
    const request = new Subject<string>();
    const next = vi.fn();
    newest.run(request, next);
    destroy();
    request.next('late');
    expect(next).not.toHaveBeenCalled();
    expect(request.observed).toBe(false);

    const again = new Subject<string>();
    newest.run(again, next);
    newest.cancel();
    again.next('late');
    expect(next).not.toHaveBeenCalled();
  });
});
