import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { downloadProfile, listDownloads, poll, startWindow } from './harness.mjs';

// Every byte value, a CRLF and a UTF-8 text: nothing may be re-encoded on the way to the disk.
const bytes = Buffer.concat([
  Buffer.from(Array.from({ length: 256 }, (_, i) => i)),
  Buffer.from('\r\nAção;São Paulo\n'),
]);

test('page downloads land in the download folder, byte for byte, never over an existing file', async () => {
  const { profile, downloads } = downloadProfile();
  const window = await startWindow({ profile });
  try {
    await poll(
      () => window.execute('return document.querySelector("app-root")?.children.length ?? 0;'),
      {
        message: 'the page to render',
      },
    );
    const save = (name) =>
      window.run(
        `const blob = new Blob([Uint8Array.from(args[0])], { type: 'text/csv' });
         const url = URL.createObjectURL(blob);
         const link = document.createElement('a');
         link.href = url;
         link.download = args[1];
         document.body.append(link);
         link.click();
         link.remove();
         setTimeout(() => URL.revokeObjectURL(url), 30000);`,
        [[...bytes], name],
      );
    await save('clientes_42.csv');
    await poll(() => listDownloads(downloads).includes('clientes_42.csv'), {
      message: 'the first download',
    });
    await save('clientes_42.csv');
    await save('../../fora.csv');
    await poll(() => listDownloads(downloads).length === 3, { message: 'three downloads' });

    assert.deepEqual(listDownloads(downloads), [
      'clientes_42 (1).csv',
      'clientes_42.csv',
      'fora.csv',
    ]);
    for (const name of listDownloads(downloads)) {
      assert.ok(
        readFileSync(join(downloads, name)).equals(bytes),
        `${name} holds the page's bytes`,
      );
    }
    assert.equal(window.stderr().includes('Failed to save download'), false, window.stderr());
  } finally {
    await window.stop();
    profile.remove();
  }
});
