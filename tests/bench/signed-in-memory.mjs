// Memory of the real window before and after signing in, with the fake API: the PSS of the program
// and every process it started, 8 s after the sign-in page shows and 8 s after the home page
// shows. Not a test: it prints figures only. Needs the test build (desktop/build-e2e) and Xvfb:
//   xvfb-run -a -s "-screen 0 1920x1080x24" node tests/bench/signed-in-memory.mjs [--runs 3]
import { parseArgs } from 'node:util';

import { startFakeApi } from '../fake-api/server.mjs';
import { poll, startWindow } from '../e2e/window/harness.mjs';
import { programPid, pssMiB } from './window-memory.mjs';

const { values } = parseArgs({ options: { runs: { type: 'string', default: '3' } } });
const settle = () => new Promise((done) => setTimeout(done, 8000));

const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];
const fake = await startFakeApi({ port: 3005 });
const signInPage = [];
const homePage = [];
try {
  for (let run = 0; run < Number(values.runs); run++) {
    const window = await startWindow();
    try {
      await poll(
        () => window.execute('return !!document.querySelector("app-password-field input");'),
        { timeout: 30000, message: 'the sign-in form' },
      );
      const pid = programPid(window.profile);
      await settle();
      signInPage.push(pssMiB(pid));
      await window.type('input[type=email]', 'ana@quorvanta.test');
      await window.type('app-password-field input', 'Senha#2026');
      await window.click('button[type=submit]');
      await poll(() => window.url().then((u) => /\/u\/0\/org\/\d+\/dashboard/.test(u)), {
        timeout: 30000,
        message: 'the home page',
      });
      await window.settled();
      await settle();
      homePage.push(pssMiB(pid));
      console.log(
        `run ${run + 1}: sign-in page ${signInPage.at(-1).toFixed(0)} MiB, home page ${homePage.at(-1).toFixed(0)} MiB`,
      );
    } finally {
      await window.stop();
      window.profile.remove();
    }
  }
} finally {
  await fake.close();
}
console.log(
  `median: sign-in page ${median(signInPage).toFixed(0)} MiB, signed in (home page) ${median(homePage).toFixed(0)} MiB`,
);
