import { Subject } from 'rxjs';
import { TabSearches } from './composer-tab';

describe('the searches of the tabs', () => {
  function setup() {
    const searches = new TabSearches();
    const shown: string[] = [];
    const start = (tab: string, kind: 'customer' | 'item', text: string) => {
      const answer = new Subject<string>();
      const search = searches.start(tab, kind, text, answer, 'failed', (a) =>
        shown.push(`${tab} ${kind} ${a}`),
      );
      return { search, answer };
    };
    return { searches, shown, start };
  }

  it('a newer search of the same tab and kind cancels the older one; others run on', async () => {
    const { shown, start } = setup();
    const old = start('t1', 'item', 'pa');
    const customer = start('t1', 'customer', 'an');
    const other = start('t2', 'item', 'bo');
    const newer = start('t1', 'item', 'pão');
    old.answer.next('late');
    newer.answer.next('pão francês');
    customer.answer.error(new Error('down'));
    other.answer.next('bolo');
    expect(shown).toEqual(['t1 item pão francês', 't1 customer failed', 't2 item bolo']);
    expect(await old.search.answer).toBeNull();
    expect(await newer.search.answer).toBe('pão francês');
  });

  it.each([
    [
      'one kind of the tab',
      (s: TabSearches) => s.cancel('t1', 'item'),
      ['t1 customer c', 't2 item c'],
    ],
    ['the whole tab', (s: TabSearches) => s.cancel('t1'), ['t2 item c']],
    ['everything', (s: TabSearches) => s.cancelAll(), []],
  ])('cancelling %s drops its answers', async (_, cancel, left) => {
    const { searches, shown, start } = setup();
    const running = [
      start('t1', 'item', 'a'),
      start('t1', 'customer', 'b'),
      start('t2', 'item', 'c'),
    ];
    cancel(searches);
    for (const r of running) r.answer.next('c');
    expect(shown).toEqual(left);
    expect(searches.current('t1', 'item')).toBeUndefined();
    expect(await running[0].search.answer).toBeNull();
  });

  it('keeps the answered search as the current one, for its text', async () => {
    const { searches, start } = setup();
    const { answer } = start('t1', 'item', 'pão');
    answer.next('pão francês');
    const current = searches.current<string>('t1', 'item');
    expect(current?.text).toBe('pão');
    expect(await current?.answer).toBe('pão francês');
  });
});
