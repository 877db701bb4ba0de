import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, rmSync, statSync, utimesSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { downloadProfile, listDownloads, poll, startWindow } from './harness.mjs';

// The window only ever shows the page's own document, whatever the page links or downloads;
// a download is saved or the user is told it was not; the profile is the user's alone.
const IDENTIFIER = 'com.quorvanta.desktop.test';
const ORIGIN = 'quorvanta://quorvanta.localhost';

const rendered = (window) =>
  window.execute('return (document.querySelector("app-root")?.children.length ?? 0) > 0;');

async function started(profile) {
  const window = await startWindow({ profile });
  await window.settled();
  return window;
}

// A page whose script would read the session, if it ever became the top document.
const spy = `<!doctype html><script>document.title = 'seen:' + localStorage.getItem('quorvanta.desktop_refresh_token');</script>`;

test('blob: and data: documents never replace the page; a download name with a line feed does not either', async () => {
  const { profile, downloads } = downloadProfile();
  const window = await started(profile);
  try {
    await window.execute(
      `localStorage.setItem('quorvanta.desktop_refresh_token', 'REFRESH-SECRET');`,
    );
    const before = await window.url();
    const attempts = {
      'a download named with a line feed': `
        const link = document.createElement('a');
        link.href = URL.createObjectURL(new Blob([args[0]], { type: 'text/html' }));
        link.download = 'relatorio\\n2026.html';
        document.body.append(link);
        link.click();
        link.remove();`,
      'a blob: address': `location.href = URL.createObjectURL(new Blob([args[0]], { type: 'text/html' }));`,
      'a data: address': `location.href = 'data:text/html,' + encodeURIComponent(args[0]);`,
    };
    for (const [what, script] of Object.entries(attempts)) {
      await window.run(script, [spy]);
      // A frame of the page may still show a blob: it loads, and the page stays the page.
      const framed = await window.run(
        `const frame = document.createElement('iframe');
         frame.src = URL.createObjectURL(new Blob(['<p id="x">framed</p>'], { type: 'text/html' }));
         document.body.append(frame);
         await new Promise((done) => frame.addEventListener('load', done, { once: true }));
         const text = frame.contentDocument?.getElementById('x')?.textContent;
         frame.remove();
         return text;`,
      );
      assert.deepEqual(framed, { ok: true, value: 'framed' }, what);
      assert.equal(await window.url(), before, what);
      assert.equal(await rendered(window), true, what);
      assert.equal(
        (await window.execute('return document.title;')).startsWith('seen:'),
        false,
        what,
      );
    }
    await poll(() => window.stderr().includes('Refused to replace the page'), {
      message: 'the refusal on standard error',
    });

    // The name the page cleans before saving is saved.
    await window.run(
      `const link = document.createElement('a');
       link.href = URL.createObjectURL(new Blob(['a;b'], { type: 'text/csv' }));
       link.download = args[0];
       document.body.append(link);
       link.click();
       link.remove();`,
      ['relatorio2026.csv'],
    );
    await poll(() => listDownloads(downloads).includes('relatorio2026.csv'), {
      message: 'the download',
    });
    assert.deepEqual(listDownloads(downloads), ['relatorio2026.csv']);
  } finally {
    await window.stop();
    profile.remove();
  }
});

test('the profile is private, stale download files go at start, and a failed save is shown in the window', async () => {
  const { profile, downloads } = downloadProfile();
  mkdirSync(downloads, { recursive: true });
  const stale = join(downloads, '.quorvanta-download-Ab12Cd');
  writeFileSync(stale, 'half a file');
  utimesSync(stale, new Date(Date.now() - 3600_000), new Date(Date.now() - 3600_000));
  const window = await started(profile);
  try {
    for (const dir of [
      join(profile.env.XDG_DATA_HOME, IDENTIFIER),
      join(profile.env.XDG_CACHE_HOME, IDENTIFIER),
    ]) {
      assert.equal((statSync(dir).mode & 0o777).toString(8), '700', dir);
    }
    assert.throws(() => statSync(stale), { code: 'ENOENT' });

    // A download folder that cannot be one (a file in its place): nothing is saved, the page says so.
    rmSync(downloads, { recursive: true });
    writeFileSync(downloads, '');
    await window.navigate(`${ORIGIN}/auth/login`);
    await poll(() => rendered(window), { timeout: 30000, message: 'the sign-in page' });
    await window.run(
      `const link = document.createElement('a');
       link.href = URL.createObjectURL(new Blob(['a;b'], { type: 'text/csv' }));
       link.download = 'clientes.csv';
       document.body.append(link);
       link.click();
       link.remove();`,
    );
    await poll(
      () =>
        window
          .execute('return document.body.textContent;')
          .then((text) =>
            text.includes('O arquivo "clientes.csv" não foi salvo na pasta de downloads.'),
          ),
      { timeout: 20000, message: 'the message in the window' },
    );
    assert.match(window.stderr(), /Failed to save download clientes\.csv/);
  } finally {
    await window.stop();
    profile.remove();
  }
});
