// Browser benchmark of the template catalog's model editor: a model of 20 sections of 25
// fields each, opened from the catalog, then one keystroke in a field. Not a test: it
// prints timings only. Needs the built page (npx ng build in _app).
//   node tests/bench/model-editor.mjs [--sections 20] [--fields 25] [--runs 5]
import { parseArgs } from 'node:util';

import { ACCOUNTS, launchBrowser, startApp, untilElement } from '../e2e/browser/harness.mjs';

const { values } = parseArgs({
  options: {
    sections: { type: 'string', default: '20' },
    fields: { type: 'string', default: '25' },
    runs: { type: 'string', default: '5' },
  },
});
const sections = Number(values.sections);
const fields = Number(values.fields);
const runs = Number(values.runs);

const types = [
  'text',
  'textarea',
  'number',
  'date',
  'email',
  'phone',
  'boolean',
  'select',
  'multiselect',
  'file',
];
const definition = {
  sections: Array.from({ length: sections }, (_, s) => ({
    key: `section_${s + 1}`,
    name: `Seção ${s + 1}`,
    fields: Array.from({ length: fields }, (_, f) => {
      const type = types[f % types.length];
      const field = {
        key: `field_${s}_${f}`,
        label: `Campo ${s}.${f}`,
        type,
        required: f % 3 === 0,
        shared: f % 4 === 0,
      };
      if (type === 'select' || type === 'multiselect')
        field.options = [
          { label: 'Sim', value: 'sim' },
          { label: 'Não', value: 'nao' },
        ];
      if (type === 'file') Object.assign(field, { storage: 's3', accept: '*/*', multiple: false });
      return field;
    }),
  })),
};

const app = await startApp();
const { tokens } = await app.signIn(ACCOUNTS.admin);
const created = await fetch(app.url + '/api/v1/template-admin/models', {
  method: 'POST',
  headers: { 'Content-Type': 'application/json', Authorization: `Bearer ${tokens.access_token}` },
  body: JSON.stringify({
    business_type_id: 1,
    domain_key: 'customers',
    code: 'bench',
    name: 'Modelo grande',
    description: '',
    status: 'draft',
    definition,
  }),
});
if (!created.ok) throw new Error(`seeding the model failed: ${created.status}`);

const browser = await launchBrowser();
const { page, context } = browser;
await context.request.post(app.url + '/api/v1/auth/login', { data: ACCOUNTS.admin });
const cdp = await context.newCDPSession(page);
await cdp.send('Performance.enable');
const scriptMs = async () => {
  const { metrics } = await cdp.send('Performance.getMetrics');
  return metrics.find((m) => m.name === 'ScriptDuration').value * 1000;
};
const lastKey = `[name="fieldKey${sections - 1}-${fields - 1}"]`;
const opens = [];
const fills = [];
const keystrokes = [];

try {
  await page.goto(app.url + '/platform/models');
  await untilElement(page, 'app-console-templates tr.data-row');
  for (let run = 0; run < runs; run++) {
    await page
      .locator('app-console-templates tr.data-row', { hasText: 'Modelo grande' })
      .locator('.user-menu__trigger')
      .click();
    // From the click on the menu entry to the first frame with the editor and its first
    // section, and to the frame with the last field of the last section.
    const [open, full] = await page.evaluate(
      (selector) =>
        new Promise((done) => {
          const entry = [...document.querySelectorAll('.user-menu__panel [role=menuitem]')].find(
            (b) => b.textContent.includes('Editar modelo'),
          );
          const start = performance.now();
          let opened = null;
          entry.click();
          const check = () => {
            if (opened === null && document.querySelector('[name="fieldKey0-0"]'))
              opened = performance.now() - start;
            if (document.querySelector(selector))
              requestAnimationFrame(() => done([opened, performance.now() - start]));
            else requestAnimationFrame(check);
          };
          requestAnimationFrame(check);
        }),
      lastKey,
    );
    opens.push(open);
    fills.push(full);
    const label = page.locator('[name="fieldLabel10-10"]');
    await label.click();
    for (let k = 0; k < 5; k++) {
      const before = await scriptMs();
      await page.keyboard.type('x');
      await page.evaluate(
        () => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))),
      );
      keystrokes.push((await scriptMs()) - before);
    }
    await page.locator('[role=dialog] button', { hasText: 'Cancelar' }).click();
    await page.locator('[role=dialog]').waitFor({ state: 'detached' });
  }
} finally {
  await browser.close();
  await app.close();
}

const stats = (list) => {
  const sorted = [...list].sort((a, b) => a - b);
  return `median ${sorted[Math.floor(sorted.length / 2)].toFixed(1)} ms, max ${sorted.at(-1).toFixed(1)} ms`;
};
console.log(`model of ${sections} sections x ${fields} fields`);
console.log(`open the editor, first section drawn (${runs} runs): ${stats(opens)}`);
console.log(`every field drawn (${runs} runs): ${stats(fills)}`);
console.log(`one keystroke, script time (${keystrokes.length} keys): ${stats(keystrokes)}`);
