import { Subject } from 'rxjs';
import { ConsoleList, ListAnswer } from './list-state';

describe('ConsoleList', () => {
  function list(online = true) {
    const answers: Subject<ListAnswer<string>>[] = [];
    const asked: number[] = [];
    const state = new ConsoleList<string>({
      fetch: (page) => {
        const s = new Subject<ListAnswer<string>>();
        answers.push(s);
        asked.push(page);
        return s;
      },
      isOnline: () => online,
      offlineError: 'offline',
      failure: 'failed',
    });
    return { state, answers, asked };
  }

  it('drops an older answer that arrives after a newer request', () => {
    const { state, answers } = list();
    state.load(1);
    state.load(2);
    answers[1].next({ rows: ['new'], total: 21 });
    answers[0].next({ rows: ['old'], total: 1 });
    expect(state.rows()).toEqual(['new']);
    expect(state.page()).toBe(2);
    expect(state.pages()).toBe(3);
    expect(answers[0].observed).toBe(false);
  });

  it('shows the failure without the old rows, and refuses offline without a request', () => {
    const { state, answers } = list();
    state.load();
    answers[0].next({ rows: ['a'], total: 1 });
    state.load();
    answers[1].error(new Error('500'));
    expect(state.rows()).toEqual([]);
    expect(state.error()).toBe('failed');
    const offline = list(false);
    offline.state.load();
    expect(offline.answers).toHaveLength(0);
    expect(offline.state.error()).toBe('offline');
  });

  it('ignores a page outside 1 to the number of pages', () => {
    const { state, answers } = list();
    state.load();
    answers[0].next({ rows: [], total: 21 });
    state.goTo(4);
    state.goTo(0);
    expect(answers).toHaveLength(1);
    state.goTo(3);
    expect(answers).toHaveLength(2);
  });

  it('asks for the last page when the one asked for came back empty past the end', () => {
    const { state, answers, asked } = list();
    state.load(3);
    answers[0].next({ rows: [], total: 20 });
    expect(asked).toEqual([3, 2]);
    answers[1].next({ rows: ['t'], total: 20 });
    expect([state.page(), state.rows()]).toEqual([2, ['t']]);
  });
});
