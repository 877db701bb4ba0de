import { TestBed } from '@angular/core/testing';
import { Subject } from 'rxjs';

import { FeedbackApiService } from './feedback-api.service';
import { FeedbackInboxService, inboxLoadError } from './feedback-inbox.service';
import { Feedback } from './feedback-types';

const feedback = (id: number, unread: boolean, answer = 'Resposta'): Feedback => ({
  id,
  type: 'bug',
  status: 'resolved',
  message: `Relato ${id}`,
  created_at: '2026-03-01T10:00:00Z',
  admin_response: answer,
  response_unread: unread,
});

class FakeFeedbackApi {
  lists: Subject<Feedback[]>[] = [];
  marks: { id: Feedback['id']; answer: Subject<unknown> }[] = [];
  listMine() {
    const answer = new Subject<Feedback[]>();
    this.lists.push(answer);
    return answer;
  }
  markResponseViewed(id: Feedback['id']) {
    const answer = new Subject<unknown>();
    this.marks.push({ id, answer });
    return answer;
  }
}

function answer<T>(subject: Subject<T>, value: T) {
  subject.next(value);
  subject.complete();
}

describe('FeedbackInboxService', () => {
  let api: FakeFeedbackApi;
  let inbox: FeedbackInboxService;
  let online: boolean;

  beforeEach(() => {
    online = true;
    vi.spyOn(navigator, 'onLine', 'get').mockImplementation(() => online);
    api = new FakeFeedbackApi();
    TestBed.configureTestingModule({ providers: [{ provide: FeedbackApiService, useValue: api }] });
    inbox = TestBed.inject(FeedbackInboxService);
  });
  afterEach(() => vi.restoreAllMocks());

  const loaded = (list: Feedback[]) => {
    inbox.load();
    answer(api.lists.at(-1)!, list);
  };

  it('loads nothing while the browser is offline', () => {
    online = false;
    inbox.load();
    expect(api.lists).toHaveLength(0);
    expect(inbox.loading()).toBe(false);
  });

  it('derives the unread count and the answered items', () => {
    loaded([feedback(1, true), feedback(2, false), feedback(3, false, '')]);
    expect(inbox.unreadCount()).toBe(1);
    expect(inbox.responses().map((f) => f.id)).toEqual([1, 2]);
  });

  it('keeps only the newest request answer, whatever the order they arrive', () => {
    inbox.load();
    inbox.load();
    answer(api.lists[1], [feedback(2, true)]);
    expect(inbox.loading()).toBe(false);
    answer(api.lists[0], [feedback(1, true)]);
    expect(inbox.items().map((f) => f.id)).toEqual([2]);
    api.lists[0].error?.(new Error('late'));
    expect(inbox.error()).toBeNull();
  });

  it('shows the failure of a load with no counts of the list before, and clears it on the next', () => {
    loaded([feedback(1, true)]);
    inbox.load();
    api.lists[1].error(new Error('down'));
    expect(inbox.error()).toBe(inboxLoadError);
    expect(inbox.loading()).toBe(false);
    expect([inbox.items().length, inbox.unreadCount(), inbox.responses().length]).toEqual([
      0, 0, 0,
    ]);
    inbox.markAllRead();
    expect(api.marks).toHaveLength(0);
    inbox.load();
    expect(inbox.error()).toBeNull();
  });

  it('marks at once, confirms with the server and sends nothing for a read item', () => {
    loaded([feedback(1, true), feedback(2, false)]);
    inbox.markRead(feedback(1, true));
    expect(inbox.unreadCount()).toBe(0);
    expect(inbox.items()[0].response_viewed_at).toMatch(/^\d{4}-\d\d-\d\dT/);
    inbox.markRead(feedback(1, true));
    inbox.markRead(feedback(2, false));
    expect(api.marks.map((m) => m.id)).toEqual([1]);
    answer(api.marks[0].answer, {});
    expect(inbox.unreadCount()).toBe(0);
    expect(api.lists).toHaveLength(1);
  });

  it('reloads the list from the server when a mark fails', () => {
    loaded([feedback(1, true)]);
    inbox.markRead(inbox.items()[0]);
    api.marks[0].answer.error(new Error('refused'));
    expect(api.lists).toHaveLength(2);
    answer(api.lists[1], [feedback(1, true)]);
    expect(inbox.unreadCount()).toBe(1);
  });

  it('a list asked before the mark was confirmed does not show the item unread again', () => {
    loaded([feedback(1, true)]);
    inbox.markRead(inbox.items()[0]);
    inbox.load(); // sent while the mark is on its way
    answer(api.marks[0].answer, {});
    answer(api.lists[1], [feedback(1, true)]);
    expect(inbox.unreadCount()).toBe(0);
    // A list asked after the confirmation is the server's word again.
    loaded([feedback(1, true)]);
    expect(inbox.unreadCount()).toBe(1);
  });

  it('marks every unread item', () => {
    loaded([feedback(1, true), feedback(2, false), feedback(3, true)]);
    inbox.markAllRead();
    expect(api.marks.map((m) => m.id)).toEqual([1, 3]);
    expect(inbox.unreadCount()).toBe(0);
  });
});
