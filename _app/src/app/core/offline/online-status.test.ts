import { DestroyRef, EnvironmentInjector, createEnvironmentInjector } from '@angular/core';
import { TestBed } from '@angular/core/testing';

import { OnlineStatus } from './online-status';

describe('OnlineStatus', () => {
  const go = (state: 'online' | 'offline') => window.dispatchEvent(new Event(state));

  it('starts from the browser’s word and follows its events', () => {
    vi.spyOn(navigator, 'onLine', 'get').mockReturnValue(false);
    const status = TestBed.inject(OnlineStatus);
    expect(status.online()).toBe(false);
    go('online');
    expect(status.online()).toBe(true);
    go('offline');
    expect(status.online()).toBe(false);
  });

  it('calls back on each return, already online, until the owner ends', () => {
    const status = TestBed.inject(OnlineStatus);
    const owner = createEnvironmentInjector([], TestBed.inject(EnvironmentInjector));
    const seen: boolean[] = [];
    status.onReconnect(() => seen.push(status.online()), owner.get(DestroyRef));
    go('offline');
    expect(seen).toEqual([]);
    go('online');
    go('online');
    expect(seen).toEqual([true, true]);
    owner.destroy();
    go('online');
    expect(seen).toEqual([true, true]);
  });
});
