/** What the page shell's key holder leaves on the window while the page opens. */
declare global {
  interface Window {
    quorvantaHeldKeys?: () => string[];
  }
}

/**
 * The keys typed while the page opened with no field to take them, in order (`Backspace`, `Tab`
 * and `Enter` by name), and the end of holding: a second call, or one from a screen shown later,
 * gets nothing. Only the first screen may take them; the root lets them go once it is drawn.
 */
export function takeStartupKeys(view: Window = window): string[] {
  const take = view.quorvantaHeldKeys;
  if (!take) return [];
  delete view.quorvantaHeldKeys;
  return take();
}
