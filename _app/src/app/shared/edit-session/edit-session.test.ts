import { Observable, Subject, of, throwError } from 'rxjs';
import { describe, expect, it } from 'vitest';
import { markOfflineCopy } from '../../core/http/offline-cache.interceptor';
import { EditSession } from './edit-session';

type Part = 'record' | 'values';

function session() {
  const destroy: (() => void)[] = [];
  const s = new EditSession<Part>(['record', 'values'], {
    onDestroy: (fn: () => void) => {
      destroy.push(fn);
      return () => undefined;
    },
  } as never);
  return { s, close: () => destroy.forEach((fn) => fn()) };
}

describe('EditSession', () => {
  const both =
    (record: Observable<unknown>, values: Observable<unknown>) => (s: EditSession<Part>) => {
      s.read(
        'record',
        () => record,
        () => undefined,
      );
      s.read(
        'values',
        () => values,
        () => undefined,
      );
    };
  it.each<[string, (s: EditSession<Part>) => void, boolean, string[]]>([
    ['nothing read yet', () => undefined, false, []],
    ['both parts answered', both(of({ id: 1 }), of([])), true, []],
    [
      'a part failed',
      both(
        of({ id: 1 }),
        throwError(() => new Error('500')),
      ),
      false,
      ['values:failed'],
    ],
    [
      'a part came from the offline copy',
      both(of(markOfflineCopy({ data: { id: 1 } })), of([])),
      false,
      ['record:cached'],
    ],
    ['a read ended without an answer', both(of({ id: 1 }), of()), false, ['values:failed']],
    ['a new record holds nothing to read', (s) => s.reset(['record', 'values']), true, []],
  ])('%s: can save %s', (_, reads, canSave, problems) => {
    const { s } = session();
    reads(s);
    expect(s.canSave()).toBe(canSave);
    expect(s.problems().map((p) => `${p.part}:${p.kind}`)).toEqual(problems);
  });

  it('a retry reads the failed part again; an answer of a read before a reset is dropped', () => {
    const { s } = session();
    let attempts = 0;
    const applied: unknown[] = [];
    s.read(
      'record',
      () => of('r'),
      () => undefined,
    );
    s.read(
      'values',
      () => (++attempts === 1 ? throwError(() => new Error('500')) : of('fresh')),
      (v) => applied.push(v),
    );
    expect(s.state('values')).toBe('failed');
    s.retry('values');
    expect([s.state('values'), applied, s.canSave()]).toEqual(['loaded', ['fresh'], true]);

    const late = new Subject<string>();
    s.read(
      'values',
      () => late,
      (v) => applied.push(v),
    );
    s.reset();
    late.next('stale');
    expect([applied, s.state('values')]).toEqual([['fresh'], 'loading']);
  });

  it('a late answer keeps what the user edited', () => {
    const { s } = session();
    s.edit('name');
    expect(
      s.keepEdits({ name: 'Servidor', city: 'Recife' }, { name: 'Digitado', city: '' }),
    ).toEqual({ name: 'Digitado', city: 'Recife' });
    s.reset();
    expect(s.keepEdits({ name: 'Servidor' }, { name: 'Digitado' })).toEqual({ name: 'Servidor' });
  });

  it('runs one save at a time, refuses one over unread parts, and finishes after the page closed', () => {
    const { s, close } = session();
    const work = new Subject<string>();
    const heard: string[] = [];
    expect(
      s.save(
        () => work,
        (r) => heard.push(r),
      ),
    ).toBe(false);
    s.reset(['record', 'values']);
    let started = 0;
    const start = () => {
      started++;
      return work;
    };
    expect(s.save(start, (r) => heard.push(`${r}:${s.closed}`))).toBe(true);
    expect(s.save(start, (r) => heard.push(r))).toBe(false);
    expect([started, s.busy(), s.canSave()]).toEqual([1, true, false]);
    close();
    work.next('saved');
    work.complete();
    expect([heard, s.busy()]).toEqual([['saved:true'], false]);
  });

  it('a failed save frees the next one', () => {
    const { s } = session();
    s.reset(['record', 'values']);
    const errors: unknown[] = [];
    s.save(
      () => throwError(() => 'refused'),
      () => undefined,
      (e) => errors.push(e),
    );
    expect([errors, s.canSave()]).toEqual([['refused'], true]);
  });
});
