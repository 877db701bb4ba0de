import type { ComponentFixture } from '@angular/core/testing';

/**
 * Test helper: `render` draws the fixture once its pending work is done; `until` draws it again
 * and again until `check` passes, since answers and file reads land on later turns.
 */
export function renderingOf(fixture: ComponentFixture<unknown>) {
  const render = async () => {
    await fixture.whenStable();
    fixture.detectChanges();
  };
  const until = <T>(check: () => T) =>
    vi.waitFor(() => {
      fixture.detectChanges();
      return check();
    });
  return { render, until };
}
