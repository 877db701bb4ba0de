// Shared set-up of the unit tests. A component test renders a whole screen under TestBed; on a
// loaded two-core machine that can take longer than the runner's 5 s default, which is a slow
// machine, not a fault.
import { vi } from 'vitest';

vi.setConfig({ testTimeout: 30_000, hookTimeout: 30_000 });

// For the same reason `vi.waitFor` waits up to 15 s rather than its default second; a call that
// names its own limit keeps it.
const waitFor = vi.waitFor.bind(vi);
vi.waitFor = ((callback, options) =>
  waitFor(callback, {
    timeout: 15_000,
    ...(typeof options === 'number' ? { timeout: options } : options),
  })) as typeof vi.waitFor;

// jsdom fetches no style sheets: a linked one is answered as loaded, as a browser would.
new MutationObserver((records) => {
  for (const record of records)
    for (const node of Array.from(record.addedNodes))
      if (node instanceof HTMLLinkElement && node.rel === 'stylesheet')
        node.dispatchEvent(new Event('load'));
}).observe(document.head, { childList: true });
