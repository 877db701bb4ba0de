import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { hostBinary, invoke, poll, startWindow } from './harness.mjs';
import { processName, processTree, programPid } from './program-processes.mjs';

test('the window opens with its sizes, shows the embedded page and exits 0 when closed', async () => {
  const window = await startWindow();
  try {
    const url = await poll(
      () => window.url().then((u) => (u.startsWith('quorvanta://quorvanta.localhost/') ? u : null)),
      {
        message: 'the page origin',
      },
    );
    assert.match(url, /^quorvanta:\/\/quorvanta\.localhost\//);

    // The page shell and its module scripts came from the executable and ran.
    const rendered = await poll(
      () => window.execute('return document.querySelector("app-root")?.children.length ?? 0;'),
      { message: 'the page to render' },
    );
    assert.ok(rendered > 0);
    // The page shell tells the window when the keys it holds from the first show may come in.
    assert.equal(
      await window.execute(
        'return typeof window.webkit.messageHandlers.quorvantaKeys?.postMessage;',
      ),
      'function',
    );

    assert.deepEqual(await invoke(window, 'plugin:window|title'), { ok: true, value: 'Quorvanta' });
    const rect = await window.rect();
    assert.equal(rect.width, 1280);
    assert.equal(rect.height, 850);

    await window.setRect({ width: 400, height: 300 });
    const clamped = await poll(() => window.rect().then((r) => (r.width !== 1280 ? r : null)), {
      message: 'resize',
    });
    assert.equal(clamped.width, 900);
    assert.equal(clamped.height, 600);

    await window.setRect({ width: 1900, height: 1000 });
    const grown = await poll(() => window.rect().then((r) => (r.width === 1900 ? r : null)), {
      message: 'grow',
    });
    assert.equal(grown.height, 1000);

    // The page's engine runs in its small-footprint mode: its web process was started after the
    // program set it.
    const web = processTree(programPid(window.profile)).filter(
      (pid) => processName(pid) === 'WebKitWebProces',
    );
    assert.equal(web.length, 1);
    assert.match(readFileSync(`/proc/${web[0]}/environ`, 'utf8'), /(^|\0)JSC_forceMiniVMMode=1\0/);

    await window.closeWindow();
    assert.equal(await window.waitForExit(), 0);
    // A call the toolkit refused (a setting out of range, say) says so only on stderr.
    assert.doesNotMatch(window.stderr(), /\(quorvanta:\d+\): [\w-]*(CRITICAL|WARNING) \*\*/);
  } finally {
    await window.stop();
    window.profile.remove();
  }
});

test('without a display the program ends with 101 and says why', () => {
  const env = { ...process.env };
  delete env.DISPLAY;
  delete env.WAYLAND_DISPLAY;
  const result = spawnSync(hostBinary, [], { env, encoding: 'utf8', timeout: 20000 });
  assert.equal(result.status, 101);
  assert.match(result.stderr, /^Failed to setup app: .+\n$/);
});
