import { HttpClient } from '@angular/common/http';
import { Injectable, inject } from '@angular/core';
import { Observable, map } from 'rxjs';

import { RecordId } from '../../core/api/api-envelopes';
import { API_BASE, seg } from '../../core/api/api-request';
import { Feedback, FeedbackSubmission } from './feedback-types';

const FEEDBACKS = `${API_BASE}/feedbacks`;

/** The signed-in user's own feedback. Never kept on the device (see the offline cache). */
@Injectable({ providedIn: 'root' })
export class FeedbackApiService {
  private readonly http = inject(HttpClient);

  submit(body: FeedbackSubmission): Observable<unknown> {
    return this.http.post(FEEDBACKS, body);
  }

  listMine(): Observable<Feedback[]> {
    return this.http
      .get<unknown>(`${FEEDBACKS}/mine`, { params: { limit: 50 } })
      .pipe(map(readFeedbackList));
  }

  markResponseViewed(id: RecordId): Observable<unknown> {
    return this.http.patch(`${FEEDBACKS}/${seg(id)}/response-viewed`, {});
  }
}

/** The list sits in `data`; anything else reads as no feedback. */
export function readFeedbackList(answer: unknown): Feedback[] {
  const data = (answer as { data?: unknown } | null)?.data;
  return Array.isArray(data) ? (data as Feedback[]) : [];
}
