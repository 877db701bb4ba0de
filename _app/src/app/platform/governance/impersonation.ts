function tokenText(value: unknown): string | null {
  return typeof value === 'string' && value.trim() !== '' ? value : null;
}

/** The tokens of an impersonation answer, in either spelling, at the top or under `data`. */
export function impersonationTokens(
  answer: unknown,
): { access: string; refresh: string | null } | null {
  const records = [answer, (answer as { data?: unknown } | null)?.data];
  for (const record of records) {
    if (typeof record !== 'object' || record === null) continue;
    const r = record as Record<string, unknown>;
    const access = tokenText(r['access_token']) ?? tokenText(r['accessToken']);
    if (access)
      return { access, refresh: tokenText(r['refresh_token']) ?? tokenText(r['refreshToken']) };
  }
  return null;
}
