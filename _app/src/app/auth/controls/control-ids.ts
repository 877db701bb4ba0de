// One counter per kind for the whole page, so ids never repeat.
const counters = { field: 0, pwd: 0, phone: 0 };

export function nextControlId(kind: keyof typeof counters): string {
  counters[kind] += 1;
  return `${kind}-${counters[kind]}`;
}
