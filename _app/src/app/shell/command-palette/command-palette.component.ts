import { DOCUMENT } from '@angular/common';
import {
  ChangeDetectionStrategy,
  Component,
  DestroyRef,
  computed,
  inject,
  signal,
} from '@angular/core';

import { FrameModal } from '../modal-focus';
import { PaletteAction, matchingActions, movedSelection } from './palette-actions';

@Component({
  selector: 'app-command-palette',
  changeDetection: ChangeDetectionStrategy.OnPush,
  templateUrl: './command-palette.component.html',
  styleUrl: './command-palette.component.css',
})
export class CommandPaletteComponent extends FrameModal {
  // Kept across closing and reopening.
  protected readonly query = signal('');
  protected readonly selected = signal(0);
  protected readonly actions = computed(() => matchingActions(this.query()));

  constructor() {
    super();
    const win = inject(DOCUMENT).defaultView;
    const onKey = (event: KeyboardEvent) => this.onKey(event);
    win?.addEventListener('keydown', onKey);
    inject(DestroyRef).onDestroy(() => win?.removeEventListener('keydown', onKey));
  }

  protected run(_action: PaletteAction): void {
    this.closeRequested.emit();
  }

  private onKey(event: KeyboardEvent): void {
    if (!this.isOpen()) return;
    const count = this.actions().length;
    switch (event.key) {
      case 'ArrowDown':
      case 'ArrowUp':
        event.preventDefault();
        this.selected.set(
          movedSelection(this.selected(), count, event.key === 'ArrowDown' ? 1 : -1),
        );
        break;
      case 'Enter': {
        const action = this.actions()[this.selected()];
        if (action) {
          event.preventDefault();
          this.run(action);
        }
        break;
      }
    }
  }
}
