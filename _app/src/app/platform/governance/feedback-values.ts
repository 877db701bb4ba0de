import type { Feedback } from '../../shell/feedback/feedback-types';

/** Only an image data URL is drawn; anything else in `screenshot_data` is ignored. */
export function screenshotOf(feedback: Feedback | null | undefined): string | null {
  const data = feedback?.screenshot_data;
  return typeof data === 'string' && /^data:image\//i.test(data) ? data : null;
}

export function senderInitials(feedback: Feedback): string {
  const source = (feedback.user_name || feedback.user_email || '').trim();
  return source ? source.slice(0, 2).toUpperCase() : '?';
}

/** The record of a `getFeedback` answer, bare or under `data`. */
export function feedbackRecord(answer: unknown): Feedback | null {
  if (typeof answer !== 'object' || answer === null) return null;
  const inner = (answer as { data?: unknown }).data;
  const record = typeof inner === 'object' && inner !== null ? inner : answer;
  return 'id' in record ? (record as Feedback) : null;
}
