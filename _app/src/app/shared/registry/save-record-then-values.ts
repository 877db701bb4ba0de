import { Observable, catchError, defer, map, of, switchMap } from 'rxjs';
import { CustomFieldValue, CustomFieldValueData } from '../../core/api/custom-field.models';

export type SaveRecordOutcome<R> =
  | { kind: 'saved'; answer: R; id: number }
  /** The record is saved (a new one exists with `id`); only its custom values were refused. */
  | { kind: 'values-failed'; answer: R; id: number; error: unknown }
  | { kind: 'record-failed'; error: unknown };

/**
 * Saves a record, then its custom values under the id of the answer. `saveValues` gives null
 * when there is nothing to send. The outcome says which step failed, so a created record whose
 * values failed is still known by its id.
 */
export function saveRecordThenValues<R>(
  saveRecord: Observable<R>,
  idOf: (answer: R) => number,
  saveValues: (id: number) => Observable<unknown> | null,
): Observable<SaveRecordOutcome<R>> {
  type Step = { ok: true; answer: R } | { ok: false; error: unknown };
  return saveRecord.pipe(
    map((answer): Step => ({ ok: true, answer })),
    catchError((error: unknown) => of<Step>({ ok: false, error })),
    switchMap((step) => {
      if (!step.ok) return of<SaveRecordOutcome<R>>({ kind: 'record-failed', error: step.error });
      const answer = step.answer;
      const raw = idOf(answer);
      const id = Number.isInteger(raw) && raw > 0 ? raw : 0;
      const saved: SaveRecordOutcome<R> = { kind: 'saved', answer, id };
      return defer(() => (id > 0 ? saveValues(id) : null) ?? of(null)).pipe(
        map(() => saved),
        catchError((error: unknown) =>
          of<SaveRecordOutcome<R>>({ kind: 'values-failed', answer, id, error }),
        ),
      );
    }),
  );
}

/** The id of a write answer's `data` as a number (0 when absent). */
export function answerId(answer: { data?: { id?: unknown } | null } | null | undefined): number {
  const n = Number(answer?.data?.id);
  return Number.isInteger(n) && n > 0 ? n : 0;
}

/**
 * Custom values keyed by definition id (`12` or `custom:12`) as the wire pairs; keys that are
 * not whole ids above 0 are left out.
 */
export function customFieldValuesOf(values: Readonly<Record<string, unknown>>): CustomFieldValue[] {
  return Object.entries(values).flatMap(([key, value]) => {
    const id = Number(key.startsWith('custom:') ? key.slice('custom:'.length) : key);
    if (!Number.isInteger(id) || id <= 0) return [];
    return [{ custom_field_id: id, value: (value ?? null) as CustomFieldValueData }];
  });
}
