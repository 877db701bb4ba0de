import { ChangeDetectionStrategy, Component, input } from '@angular/core';

export type SyncButtonVariant = 'pill' | 'button' | 'badge' | 'icon' | 'sidebar';

@Component({
  selector: 'app-sync-status-button',
  changeDetection: ChangeDetectionStrategy.OnPush,
  template: ``,
})
export class SyncStatusButtonComponent {
  readonly resource = input<string>();
  readonly moduleTitle = input<string>();
  readonly variant = input<SyncButtonVariant>('pill');
  readonly itemCount = input<number>();
  readonly collapsed = input(false);
  readonly placement = input<'bottom' | 'top'>('bottom');
  readonly align = input<'right' | 'left'>('right');
}
