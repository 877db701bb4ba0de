// The fake API seen from a test in Node, for the browser and the window tests alike: its control
// endpoint (the request log, the data, injected failures) and signing in through its API.

/** The fake API at `url`. */
export function fakeControl(url) {
  const control = async (method, path, body) => {
    const res = await fetch(url + path, {
      method,
      headers: body === undefined ? {} : { 'Content-Type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    if (!res.ok) throw new Error(`${method} ${path}: ${res.status} ${await res.text()}`);
    return res.json();
  };
  /** Signs in through the API; answers the tokens and the Set-Cookie values. */
  async function signIn({ email, password }) {
    const res = await fetch(url + '/api/v1/auth/login', {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify({ email, password }),
    });
    if (!res.ok) throw new Error(`sign-in failed: ${res.status}`);
    return { tokens: await res.json(), cookies: res.headers.getSetCookie() };
  }
  return {
    control,
    /** The log of API requests so far. */
    requests: () => control('GET', '/__control/requests'),
    /** The fake's data as it stands. */
    db: () => control('GET', '/__control/db'),
    /** Injects a failure: {method?, path, status?, body?, html?, drop?, delay?, times?}. */
    fail: (failure) => control('POST', '/__control/failures', failure),
    reset: () => control('POST', '/__control/reset'),
    signIn,
    /** The bytes the API answers `account` for `path` in the organization `organization`. */
    async bytes(path, account, organization) {
      const { tokens } = await signIn(account);
      const res = await fetch(url + path, {
        headers: {
          Authorization: `Bearer ${tokens.access_token}`,
          'X-Organization-ID': String(organization),
        },
      });
      return Buffer.from(await res.arrayBuffer());
    },
  };
}

/** The host's stored session for `tokens`, as the page keeps it in local storage. */
export const desktopSession = (tokens) => ({
  'quorvanta.desktop_access_token': tokens.access_token,
  'quorvanta.desktop_refresh_token': tokens.refresh_token,
});
