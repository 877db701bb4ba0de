import { feedbackRecord, screenshotOf, senderInitials } from './feedback-values';
import type { Feedback } from '../../shell/feedback/feedback-types';

const base: Feedback = { id: 1, type: 'bug', status: 'new', message: 'm', created_at: '' };

describe('feedback values', () => {
  it.each([
    ['a PNG data URL', 'data:image/png;base64,AAAA', 'data:image/png;base64,AAAA'],
    ['a page address', 'https://evil.test/x.png', null],
    ['a script URL', 'javascript:alert(1)', null],
    ['a data URL of HTML', 'data:text/html,<b>x</b>', null],
    ['nothing', null, null],
  ])('screenshot from %s', (_name, data, drawn) => {
    expect(screenshotOf({ ...base, screenshot_data: data })).toBe(drawn);
  });

  it.each([
    [{ user_name: 'ana lima' }, 'AN'],
    [{ user_name: '', user_email: 'bo@x' }, 'BO'],
    [{}, '?'],
  ])('initials of %j', (patch, initials) => {
    expect(senderInitials({ ...base, ...patch })).toBe(initials);
  });

  it('reads the record bare or under data', () => {
    expect(feedbackRecord({ data: base })).toBe(base);
    expect(feedbackRecord(base)).toBe(base);
    expect(feedbackRecord({ data: null })).toBeNull();
  });
});
