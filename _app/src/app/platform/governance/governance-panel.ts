import { inject } from '@angular/core';
import { ToastService } from '../../core/toast/toast.service';
import { ConsoleStore } from '../console/console.store';
import { consoleOnline, consoleWriter } from '../console/console-write';
import { PlatformAdminService } from '../platform-admin.service';
import { GovernanceLists } from './governance-lists';

/** What a governance panel that changes records works with: the API, its writes and the lists. */
export abstract class GovernancePanel {
  protected readonly api = inject(PlatformAdminService);
  protected readonly toast = inject(ToastService);
  protected readonly write = consoleWriter();
  protected readonly online = consoleOnline();
  protected readonly state = inject(ConsoleStore);
  protected readonly lists = inject(GovernanceLists);
}
