// The memory of the program in the real window: the PSS of its process and of every process it
// started (the web view's web and network processes), read from /proc.
import { readFileSync, readdirSync, readlinkSync } from 'node:fs';

import { hostBinary } from '../e2e/window/harness.mjs';

function children(pid) {
  try {
    return readFileSync(`/proc/${pid}/task/${pid}/children`, 'utf8').split(' ').filter(Boolean);
  } catch {
    return [];
  }
}

/** Each process of the program's tree: its pid, its name and its PSS in MiB. */
export function processes(pid) {
  const found = [];
  for (const todo = [String(pid)]; todo.length;) {
    const p = todo.pop();
    todo.push(...children(p));
    try {
      const line = readFileSync(`/proc/${p}/smaps_rollup`, 'utf8').match(/^Pss:\s+(\d+)/m);
      const name = readFileSync(`/proc/${p}/comm`, 'utf8').trim();
      if (line) found.push({ pid: Number(p), name, mib: Number(line[1]) / 1024 });
    } catch {
      // ended meanwhile
    }
  }
  return found;
}

export const pssMiB = (pid) => processes(pid).reduce((sum, p) => sum + p.mib, 0);

// The program started for this profile: its executable is the test build and its data folder the
// profile's.
export function programPid(profile) {
  for (const pid of readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
    try {
      if (readlinkSync(`/proc/${pid}/exe`) !== hostBinary) continue;
      if (readFileSync(`/proc/${pid}/environ`, 'utf8').includes(profile.dir)) return Number(pid);
    } catch {
      // not ours to read, or gone
    }
  }
  throw new Error('the program is not running');
}
