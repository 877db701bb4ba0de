// The running program of one window test, and the processes it started (the web view's web and
// network processes), read from /proc.
import { readFileSync, readdirSync, readlinkSync } from 'node:fs';

import { hostBinary } from './harness.mjs';

function children(pid) {
  try {
    return readFileSync(`/proc/${pid}/task/${pid}/children`, 'utf8').split(' ').filter(Boolean);
  } catch {
    return [];
  }
}

/** The program's own pid and those of every process below it. */
export function processTree(pid) {
  const found = [];
  for (const todo = [String(pid)]; todo.length;) {
    const p = todo.pop();
    todo.push(...children(p));
    found.push(Number(p));
  }
  return found;
}

/** A process's name, or null once it has ended. */
export function processName(pid) {
  try {
    return readFileSync(`/proc/${pid}/comm`, 'utf8').trim();
  } catch {
    return null;
  }
}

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
