// The memory of the program in the real window: the PSS of its process and of every process it
// started (the web view's web and network processes), read from /proc.
import { readFileSync } from 'node:fs';

import { processName, processTree } from '../e2e/window/program-processes.mjs';

export { programPid } from '../e2e/window/program-processes.mjs';

/** Each process of the program's tree: its pid, its name and its PSS in MiB. */
export function processes(pid) {
  const found = [];
  for (const p of processTree(pid)) {
    try {
      const line = readFileSync(`/proc/${p}/smaps_rollup`, 'utf8').match(/^Pss:\s+(\d+)/m);
      const name = processName(p);
      if (line && name) found.push({ pid: p, name, mib: Number(line[1]) / 1024 });
    } catch {
      // ended meanwhile
    }
  }
  return found;
}

export const pssMiB = (pid) => processes(pid).reduce((sum, p) => sum + p.mib, 0);
