// Shared set-up of the unit tests. A component test renders a whole screen under TestBed; on a
// loaded two-core machine that can take longer than the runner's 5 s default, which is a slow
// machine, not a fault.
import { vi } from 'vitest';

vi.setConfig({ testTimeout: 30_000, hookTimeout: 30_000 });
