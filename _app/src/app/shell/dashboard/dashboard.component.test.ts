import { Component, Type } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { ActivatedRoute, convertToParamMap } from '@angular/router';
import { BehaviorSubject } from 'rxjs';

import { openCreateOrganizationEvent } from '../../core/session/organization-profile';
import { I18nService } from '../../core/i18n/i18n.service';
import { AuthStore } from '../../core/session/auth-store';
import { testUser } from '../../core/session/session-testing';
import { DashboardComponent } from './dashboard.component';
import { SolutionEngineComponent, cycleMs } from './solution-engine.component';
import { WelcomeLineComponent } from './welcome-line.component';

const user = (isSuperAdmin: boolean) => testUser({ isSuperAdmin });

@Component({
  imports: [SolutionEngineComponent],
  template: `<app-solution-engine (solutionKeyChanged)="keys.push($event)" />`,
})
class EngineHost {
  keys: string[] = [];
}

describe('the dashboard', () => {
  let query: BehaviorSubject<ReturnType<typeof convertToParamMap>>;

  beforeEach(() => {
    vi.useFakeTimers();
    query = new BehaviorSubject(convertToParamMap({}));
    TestBed.configureTestingModule({
      providers: [{ provide: ActivatedRoute, useValue: { queryParamMap: query } }],
    });
  });
  afterEach(() => {
    vi.useRealTimers();
    vi.restoreAllMocks();
    document.documentElement.style.removeProperty('--signal');
  });

  function mount<T>(type: Type<T>) {
    const fixture = TestBed.createComponent(type);
    fixture.detectChanges();
    const el = fixture.nativeElement as HTMLElement;
    const settle = async (ms = 0) => {
      await vi.advanceTimersByTimeAsync(ms);
      fixture.detectChanges();
    };
    return { fixture, el, settle };
  }

  it.each([
    ['a member stays on the overview', false, 'inicial', 1],
    ['a super administrator gets the intelligent view', true, 'inteligente', 2],
  ])('?dashboard=inteligente: %s', async (_name, superAdmin, mode, buttons) => {
    TestBed.inject(AuthStore).setAuthenticated(user(superAdmin), [
      { id: '10', name: 'Padaria', isOwner: true },
    ]);
    query.next(convertToParamMap({ dashboard: 'inteligente' }));
    const { el, settle } = mount(DashboardComponent);
    await settle();
    expect(el.getAttribute('data-dashboard')).toBe(mode);
    expect(el.querySelectorAll('.modes button')).toHaveLength(buttons);
    expect(el.querySelector('.no-org')).toBeNull();
  });

  it('offers to create an organization to a session without one', async () => {
    TestBed.inject(AuthStore).setAuthenticated(user(false), []);
    const { el } = mount(DashboardComponent);
    const heard = vi.fn();
    window.addEventListener(openCreateOrganizationEvent, heard);
    (el.querySelector('.no-org button') as HTMLElement).click();
    window.removeEventListener(openCreateOrganizationEvent, heard);
    expect(heard).toHaveBeenCalledTimes(1);
  });

  it('shows "--:--:--" until the clock first ticks, then the time every second', async () => {
    vi.setSystemTime(new Date(2026, 2, 5, 9, 4, 7));
    const fixture = TestBed.createComponent(WelcomeLineComponent);
    const el = fixture.nativeElement as HTMLElement;
    fixture.detectChanges();
    // Render hooks run after the first draw.
    expect(['--:--:--', '09:04:07']).toContain(el.querySelector('.time')?.textContent);
    await vi.advanceTimersByTimeAsync(0);
    fixture.detectChanges();
    expect(el.querySelector('.time')?.textContent).toBe('09:04:07');
    await vi.advanceTimersByTimeAsync(1000);
    fixture.detectChanges();
    expect(el.querySelector('.time')?.textContent).toBe('09:04:08');
    fixture.destroy();
    expect(vi.getTimerCount()).toBe(0);
  });

  it('cycles every 6500 ms, stops while hovered and waits in full after the pointer leaves', async () => {
    const { fixture, el, settle } = mount(EngineHost);
    const engine = el.querySelector('app-solution-engine') as HTMLElement;
    expect(fixture.componentInstance.keys).toEqual(['relationship']);
    await settle(cycleMs - 1);
    expect(engine.getAttribute('data-solution')).toBe('relationship');
    await settle(1);
    expect(engine.getAttribute('data-solution')).toBe('control');

    engine.dispatchEvent(new Event('pointerenter'));
    await settle(cycleMs * 3);
    expect(engine.getAttribute('data-solution')).toBe('control');
    await settle(cycleMs - 100);
    engine.dispatchEvent(new Event('pointerleave'));
    await settle(cycleMs - 1);
    expect(engine.getAttribute('data-solution')).toBe('control');
    await settle(1);
    expect(engine.getAttribute('data-solution')).toBe('predictability');
    expect(fixture.componentInstance.keys).toEqual(['relationship', 'control', 'predictability']);
  });

  it('does not cycle while the document is hidden', async () => {
    const visibility = vi.spyOn(document, 'visibilityState', 'get').mockReturnValue('hidden');
    const { el, settle } = mount(EngineHost);
    const engine = el.querySelector('app-solution-engine') as HTMLElement;
    document.dispatchEvent(new Event('visibilitychange'));
    await settle(cycleMs * 2);
    expect(engine.getAttribute('data-solution')).toBe('relationship');
    visibility.mockReturnValue('visible');
    document.dispatchEvent(new Event('visibilitychange'));
    await settle(cycleMs);
    expect(engine.getAttribute('data-solution')).toBe('control');
  });

  it('choosing automation shows 31 h and colours the page with its accent', async () => {
    TestBed.inject(I18nService).setLocale('pt-BR');
    TestBed.inject(AuthStore).setAuthenticated(user(true), [
      { id: '10', name: 'Padaria', isOwner: true },
    ]);
    query.next(convertToParamMap({ dashboard: 'inteligente' }));
    const { el, settle } = mount(DashboardComponent);
    await settle();
    (el.querySelector('.pick[data-key="automation"]') as HTMLElement).click();
    await settle(200);
    expect(el.querySelector('.score .value')?.textContent?.replace(/\s+/g, '')).toBe('31h');
    expect(document.documentElement.style.getPropertyValue('--signal')).toBe('#eca9c5');
    // The title comes from static data through the sanitising binding.
    expect(el.querySelector('.title em')?.textContent).toBe('É devolver tempo a quem decide.');
  });
});
