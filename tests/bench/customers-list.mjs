// Benchmark of the customer list at 100 rows a page over 1,000 fake customers, in Debian's
// Chromium: from choosing 100 rows until every row shows its primary contact (one list
// request and three sub-record requests per row: 301 requests). Not a test: it prints timings.
// Needs the built page (npx ng build in _app).
//   node tests/bench/customers-list.mjs [--count 1000] [--runs 5]
import { parseArgs } from 'node:util';
import { ACCOUNTS, launchBrowser, startApp, until } from '../e2e/browser/harness.mjs';

const { values } = parseArgs({
  options: {
    count: { type: 'string', default: '1000' },
    runs: { type: 'string', default: '5' },
  },
});
const count = Number(values.count);
const runs = Number(values.runs);

const app = await startApp();
const browser = await launchBrowser();
try {
  await fetch(app.url + '/__control/customers/seed', {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify({ count }),
  });
  const { page, context } = browser;
  await context.request.post(app.url + '/api/v1/auth/login', {
    data: ACCOUNTS.customerManager,
  });
  // Rows drawn with their contact: the row is no longer marked busy by its enrichment.
  const rowsWithContact = () =>
    page.$$eval(
      'app-customer-registry tbody tr:has(.customer-cell)',
      (rows) => rows.filter((r) => r.getAttribute('aria-busy') !== 'true').length,
    );
  const times = [];
  for (let run = 0; run < runs; run++) {
    await page.goto(app.url + '/u/0/org/0/customers');
    await until(
      async () => (await page.locator('app-customer-registry .customer-cell').count()) === 20,
      { timeout: 30_000 },
    );
    await until(async () => (await rowsWithContact()) === 20, {
      timeout: 30_000,
    });
    const before = (await app.requests()).length;
    const start = performance.now();
    await page.selectOption('app-registry-pager select', '100');
    await until(async () => (await rowsWithContact()) === 100, {
      timeout: 60_000,
      interval: 5,
    });
    const ms = performance.now() - start;
    const requests = (await app.requests()).length - before;
    times.push(ms);
    console.log(`run ${run + 1}: ${ms.toFixed(0)} ms, ${requests} requests`);
  }
  times.sort((a, b) => a - b);
  console.log(
    `100 rows with contacts: median ${times[Math.floor(times.length / 2)].toFixed(0)} ms, best ${times[0].toFixed(0)} ms, worst ${times.at(-1).toFixed(0)} ms`,
  );
} finally {
  await browser.close();
  await app.close();
}
