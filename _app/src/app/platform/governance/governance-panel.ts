import { inject } from '@angular/core';
import { ToastService } from '../../core/toast/toast.service';
import { ConsoleState } from '../console/console-state';
import { consoleOnline, consoleWriter } from '../console/console-write';
import { PlatformAdminService } from '../platform-admin.service';
import { GovernanceLists } from './governance-lists';

/** What a governance panel that changes records works with: the API, its writes and the lists. */
export abstract class GovernancePanel {
  protected readonly api = inject(PlatformAdminService);
  protected readonly toast = inject(ToastService);
  protected readonly write = consoleWriter();
  protected readonly online = consoleOnline();
  protected readonly state = inject(ConsoleState);
  protected readonly lists = inject(GovernanceLists);
}
