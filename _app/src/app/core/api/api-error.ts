/**
 * What a failed request (or anything thrown) says, each text where it was found. A text is a
 * string that is not blank, trimmed; a part that is absent or blank is undefined. Screens pick
 * from these parts in their own order and fall back to their own words.
 */
export interface ApiErrorReading {
  /** The HTTP status (0: no answer); absent when the failure carries none. */
  status?: number;
  /** The answer's body when it is text, as sent: an HTML page included. */
  body?: string;
  /** The text body unless it is an HTML page (a proxy's error page says nothing to the user). */
  text?: string;
  /** The body's `error` when it is text: a code such as `slug_already_taken`, or a message. */
  error?: string;
  /** The body's `message`. */
  message?: string;
  /** The `message` of an `error` object in the body. */
  detail?: string;
  /** The per-field messages of an `error` object in the body, or of the body without `error`. */
  fields?: Record<string, unknown>;
  /** A thrown text, or the failure's own `message`; never the HTTP client's summary. */
  own?: string;
  /** The HTTP client's own summary ("Http failure response for …"). */
  summary?: string;
}

type Fields = Record<string, unknown>;

// A body that is itself an `Error` (a parse failure) is the client's, not the server's.
const fieldsOf = (value: unknown): Fields | undefined =>
  value !== null && typeof value === 'object' && !Array.isArray(value) && !(value instanceof Error)
    ? (value as Fields)
    : undefined;

const textOf = (value: unknown): string | undefined => {
  if (typeof value !== 'string') return undefined;
  const trimmed = value.trim();
  return trimmed === '' ? undefined : trimmed;
};

/** An answer that is markup (an HTML page), not a message. */
export function isMarkup(value: string): boolean {
  return value.trimStart().startsWith('<');
}

/** The one reading of a failed request: what each known place of its answer says. */
export function readApiError(failure: unknown): ApiErrorReading {
  const own = typeof failure === 'object' && failure !== null ? (failure as Fields) : {};
  const body = textOf(own['error']);
  const answer = fieldsOf(own['error']);
  const nested = answer && 'error' in answer ? fieldsOf(answer['error']) : answer;
  const ownText = typeof failure === 'string' ? textOf(failure) : textOf(own['message']);
  const fromClient = own['name'] === 'HttpErrorResponse';
  return {
    status: typeof own['status'] === 'number' ? own['status'] : undefined,
    body,
    text: body !== undefined && !isMarkup(body) ? body : undefined,
    error: textOf(answer?.['error']),
    message: textOf(answer?.['message']),
    detail: nested === answer ? undefined : textOf(nested?.['message']),
    fields: fieldsOf(nested?.['fields']),
    own: fromClient ? undefined : ownText,
    summary: fromClient ? ownText : undefined,
  };
}
