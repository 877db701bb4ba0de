// Waiting for a state, shared by the browser and the window tests: neither playwright-core nor
// plain WebDriver retries an assertion.
import { setTimeout as sleep } from 'node:timers/promises';

/**
 * Calls `check` until it answers a truthy value, which is answered; a throw counts as a falsy
 * answer. Fails after `timeout` ms with `message` and the last answer.
 */
export async function until(
  check,
  { timeout = 10_000, interval = 50, message = 'condition' } = {},
) {
  const deadline = Date.now() + timeout;
  let last;
  for (;;) {
    try {
      const value = await check();
      if (value) return value;
      last = value;
    } catch (error) {
      last = error;
    }
    if (Date.now() > deadline)
      throw new Error(
        `timed out waiting for ${message} (last: ${last instanceof Error ? last.message : JSON.stringify(last)})`,
      );
    await sleep(interval);
  }
}
