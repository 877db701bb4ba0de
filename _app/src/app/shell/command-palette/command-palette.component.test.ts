import { Component, signal } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { describe, expect, it } from 'vitest';

import { CommandPaletteComponent } from './command-palette.component';

@Component({
  imports: [CommandPaletteComponent],
  template: `<button id="opener">open</button>
    <app-command-palette
      [isOpen]="open()"
      (closeRequested)="closes = closes + 1; open.set(false)"
    />`,
})
class Host {
  readonly open = signal(false);
  closes = 0;
}

describe('CommandPaletteComponent', () => {
  it('focuses the search, wraps the selection, runs with Enter and keeps its state across reopening', async () => {
    TestBed.resetTestingModule();
    const fixture = TestBed.createComponent(Host);
    document.body.appendChild(fixture.nativeElement);
    const host = fixture.componentInstance;
    const el: HTMLElement = fixture.nativeElement;
    const key = (k: string) =>
      window.dispatchEvent(new KeyboardEvent('keydown', { key: k, cancelable: true }));
    const selected = () =>
      el.querySelector('li[aria-selected="true"]')?.getAttribute('data-action');
    const reopen = async () => {
      host.open.set(true);
      fixture.detectChanges();
      await fixture.whenStable();
    };

    (el.querySelector('#opener') as HTMLElement).focus();
    await reopen();
    const search = el.querySelector('input')!;
    expect(document.activeElement).toBe(search);
    expect(selected()).toBe('new-sale');

    key('ArrowUp');
    fixture.detectChanges();
    expect(selected()).toBe('automation');
    search.value = 'a';
    search.dispatchEvent(new Event('input'));
    key('ArrowDown');
    fixture.detectChanges();
    expect(selected()).toBe('new-sale');

    key('Enter');
    fixture.detectChanges();
    await fixture.whenStable();
    expect(host.closes).toBe(1);
    expect(el.querySelector('[role="dialog"]')).toBeNull();
    expect(document.activeElement).toBe(el.querySelector('#opener'));

    key('Enter');
    expect(host.closes).toBe(1);
    await reopen();
    expect(el.querySelector('input')!.value).toBe('a');
    expect(selected()).toBe('new-sale');

    key('Escape');
    expect(host.closes).toBe(2);
    fixture.nativeElement.remove();
  });
});
