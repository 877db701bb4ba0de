import { Component, signal } from '@angular/core';
import { TestBed } from '@angular/core/testing';

import { ConsoleStore } from './console.store';
import { RowMenuComponent } from './row-menu.component';
import {
  RowMenuEntry,
  action,
  divider,
  keepInWindow,
  menuKeyTarget,
  menuPlacement,
} from './row-menu';
import { fittedZoom, stepZoom, zoomReadout, zoomedWidth } from '../widgets/image-zoom';

describe('row menu position', () => {
  const button = { top: 300, bottom: 334, right: 900 };

  it('is a bottom sheet on a window 720 px wide or less', () => {
    expect(menuPlacement(button, 700)).toEqual({ top: null, left: null, compact: true });
    expect(menuPlacement(button, 720).compact).toBe(true);
  });

  it.each([
    ['below, right edges aligned', 900, 1200, 702],
    ['kept 12 px from the left', 100, 1200, 12],
    ['kept inside the right edge', 1190, 1200, 990],
  ])('%s', (_name, right, width, left) => {
    expect(menuPlacement({ ...button, right }, width)).toEqual({ top: 340, left, compact: false });
  });

  it('moves above its button only when it would pass the bottom edge', () => {
    const below = menuPlacement(button, 1200);
    expect(keepInWindow(below, 200, button, 850).top).toBe(340);
    expect(keepInWindow(below, 200, button, 500).top).toBe(94);
    expect(keepInWindow(below, 400, { ...button, top: 40 }, 500).top).toBe(12);
  });
});

describe('row menu keys', () => {
  it.each([
    ['ArrowDown', 0, 1],
    ['ArrowDown', 2, 0],
    ['ArrowDown', -1, 0],
    ['ArrowUp', 0, 2],
    ['ArrowUp', -1, 2],
    ['Home', 2, 0],
    ['End', 0, 2],
    ['a', 0, null],
  ])('%s from %i of three goes to %j', (key, current, target) => {
    expect(menuKeyTarget(key, current, 3)).toBe(target);
  });

  @Component({
    imports: [RowMenuComponent],
    template: `<app-row-menu menuId="r1" label="Ações de Ana" [entries]="entries()" />`,
  })
  class Host {
    readonly entries = signal<RowMenuEntry[]>([
      action('edit', 'Editar'),
      action('off', 'Suspender', { disabled: true }),
      divider,
      action('delete', 'Excluir'),
    ]);
  }

  it('moves the focus in, along the enabled items, and back to its button on Escape', async () => {
    TestBed.configureTestingModule({ providers: [ConsoleStore] });
    const fixture = TestBed.createComponent(Host);
    fixture.autoDetectChanges();
    const el = fixture.nativeElement as HTMLElement;
    document.body.append(el);
    const trigger = el.querySelector<HTMLButtonElement>('.user-menu__trigger')!;
    trigger.focus();
    trigger.click();
    await fixture.whenStable();
    const focused = () => document.activeElement?.textContent?.trim();
    await vi.waitFor(() => expect(focused()).toBe('Editar'));
    const key = (k: string) =>
      document.activeElement!.dispatchEvent(
        new KeyboardEvent('keydown', { key: k, bubbles: true }),
      );
    key('ArrowDown');
    expect(focused()).toBe('Excluir');
    key('ArrowDown');
    expect(focused()).toBe('Editar');
    key('Escape');
    await fixture.whenStable();
    expect(el.querySelector('[role="menu"]')).toBeNull();
    expect(document.activeElement).toBe(trigger);
    el.remove();
  });
});

describe('image zoom', () => {
  it.each([
    ['out from 0.25 stays', { fitted: false, zoom: 0.25 }, -1, 0.25, '25%'],
    ['in from 2.9 stops at 3', { fitted: false, zoom: 2.9 }, 1, 3, '300%'],
    ['in while fitted', fittedZoom, 1, 1.25, '125%'],
  ] as const)('%s', (_name, state, direction, zoom, readout) => {
    const next = stepZoom(state, direction);
    expect(next).toEqual({ fitted: false, zoom });
    expect(zoomReadout(next)).toBe(readout);
  });

  it('sizes the image from its natural width out of the fitted view', () => {
    expect(zoomReadout(fittedZoom)).toBe('Auto');
    expect(zoomedWidth(fittedZoom, 800)).toBeNull();
    expect(zoomedWidth({ fitted: false, zoom: 1.25 }, 801)).toBe(1001);
    expect(zoomedWidth({ fitted: false, zoom: 0.25 }, 0)).toBe(1);
  });
});
