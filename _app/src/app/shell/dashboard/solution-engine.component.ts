import { DOCUMENT } from '@angular/common';
import {
  ChangeDetectionStrategy,
  Component,
  DestroyRef,
  ElementRef,
  OnInit,
  computed,
  inject,
  output,
  signal,
} from '@angular/core';

import { I18nService } from '../../core/i18n/i18n.service';
import { outcomeOverlays } from './dashboard-outcome-overlays';
import {
  OutcomeKey,
  defaultOutcomeKey,
  localizedOutcome,
  nextOutcomeKey,
  outcomeKeys,
  outcomePicker,
} from './dashboard-outcomes';

export const cycleMs = 6500;
export const changingMs = 180;

/** The outcome picker that cycles by itself until the user looks at it. */
@Component({
  selector: 'app-solution-engine',
  changeDetection: ChangeDetectionStrategy.OnPush,
  host: {
    '[attr.data-solution]': 'key()',
    '(pointerenter)': 'pause("pointer", true)',
    '(pointerleave)': 'pause("pointer", false)',
    '(focusin)': 'pause("focus", true)',
    '(focusout)': 'focusLeft($event)',
  },
  templateUrl: './solution-engine.component.html',
  styleUrls: ['./dashboard-panel.css', './solution-engine.component.css'],
})
export class SolutionEngineComponent implements OnInit {
  private readonly i18n = inject(I18nService);
  private readonly doc = inject(DOCUMENT);
  private readonly host = inject<ElementRef<HTMLElement>>(ElementRef);
  protected readonly t = this.i18n.copy('dashboard');

  readonly solutionKeyChanged = output<OutcomeKey>();
  readonly key = signal<OutcomeKey>(defaultOutcomeKey);
  readonly autoCycle = signal(true);
  readonly isChanging = signal(false);
  protected readonly outcome = computed(() =>
    localizedOutcome(this.key(), this.i18n.locale(), outcomeOverlays),
  );
  protected readonly keys = outcomeKeys;
  protected readonly picker = outcomePicker;

  private readonly paused = new Set<string>();
  private timer: ReturnType<typeof setTimeout> | undefined;
  private changingTimer: ReturnType<typeof setTimeout> | undefined;

  constructor() {
    const onVisibility = () => this.pause('hidden', this.doc.visibilityState === 'hidden');
    this.doc.addEventListener('visibilitychange', onVisibility);
    if (this.doc.visibilityState === 'hidden') this.paused.add('hidden');
    inject(DestroyRef).onDestroy(() => {
      this.doc.removeEventListener('visibilitychange', onVisibility);
      clearTimeout(this.timer);
      clearTimeout(this.changingTimer);
    });
  }

  ngOnInit(): void {
    this.solutionKeyChanged.emit(this.key());
    this.schedule();
  }

  select(key: OutcomeKey): void {
    if (key === this.key()) return;
    this.isChanging.set(true);
    this.key.set(key);
    this.solutionKeyChanged.emit(key);
    clearTimeout(this.changingTimer);
    this.changingTimer = setTimeout(() => this.isChanging.set(false), changingMs);
    this.schedule();
  }

  toggleAuto(): void {
    this.autoCycle.update((on) => !on);
    this.schedule();
  }

  protected pause(reason: string, on: boolean): void {
    if (on) this.paused.add(reason);
    else this.paused.delete(reason);
    this.schedule();
  }

  protected focusLeft(event: FocusEvent): void {
    const next = event.relatedTarget as Node | null;
    if (!next || !this.host.nativeElement.contains(next)) this.pause('focus', false);
  }

  /** Starts the wait from zero, or stops it while paused or switched off. */
  private schedule(): void {
    clearTimeout(this.timer);
    this.timer = undefined;
    if (!this.autoCycle() || this.paused.size > 0) return;
    this.timer = setTimeout(() => this.select(nextOutcomeKey(this.key())), cycleMs);
  }
}
