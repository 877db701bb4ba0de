/**
 * The overlays open right now, oldest first. Only the top one answers
 * Escape and keeps Tab inside itself, so stacked overlays close one at a time.
 */
const stack: object[] = [];

export function pushOverlay(owner: object): void {
  removeOverlay(owner);
  stack.push(owner);
}

export function removeOverlay(owner: object): void {
  const index = stack.indexOf(owner);
  if (index >= 0) stack.splice(index, 1);
}

export function isTopOverlay(owner: object): boolean {
  return stack.length > 0 && stack[stack.length - 1] === owner;
}
