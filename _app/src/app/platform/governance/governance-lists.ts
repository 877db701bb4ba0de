import { Injectable, inject, signal } from '@angular/core';
import { map } from 'rxjs';
import type { AuditEntry } from '../../core/api/audit.models';
import type { Feedback } from '../../shell/feedback/feedback-types';
import { ConsoleStore } from '../console/console.store';
import { readPage } from '../../shared/registry/page-answer';
import { ConsoleList } from '../console/list-state';
import { PlatformAdminService } from '../platform-admin.service';
import { PlatformModule, PlatformOrganization, PlatformUser } from '../platform.models';
import { cleanUser } from './user-values';

/** The five governance lists of one console screen, with their search texts and filters. */
@Injectable()
export class GovernanceLists {
  private readonly api = inject(PlatformAdminService);
  private readonly console = inject(ConsoleStore);
  private readonly isOnline = () => this.console.online();

  readonly userSearch = signal('');
  readonly userStatus = signal('all');
  readonly organizationSearch = signal('');
  readonly feedbackSearch = signal('');
  readonly feedbackStatus = signal('');
  readonly feedbackType = signal('');
  readonly moduleSearch = signal('');
  readonly auditSearch = signal('');

  readonly users = new ConsoleList<PlatformUser>({
    fetch: (page) =>
      this.api.listUsers(page, this.userSearch()).pipe(
        map((answer) => readPage(answer)),
        map((page) => ({ ...page, rows: page.rows.map(cleanUser) })),
      ),
    isOnline: this.isOnline,
    offlineError:
      'Você está offline. Por privacidade, os dados de usuários não são mantidos neste dispositivo.',
    failure: 'Não foi possível carregar os usuários. Verifique sua conexão e tente novamente.',
  });

  readonly organizations = new ConsoleList<PlatformOrganization>({
    fetch: (page) =>
      this.api
        .listOrganizations(page, this.organizationSearch())
        .pipe(map((answer) => readPage(answer))),
    isOnline: this.isOnline,
    offlineError: 'Você está offline. Organizações não são armazenadas neste dispositivo.',
    failure: 'Não foi possível carregar as organizações. Verifique sua conexão e tente novamente.',
  });

  readonly feedbacks = new ConsoleList<Feedback>({
    fetch: (page) =>
      this.api
        .listFeedbacks(page, this.feedbackSearch(), this.feedbackStatus(), this.feedbackType())
        .pipe(map((answer) => readPage(answer))),
    isOnline: this.isOnline,
    offlineError: 'Você está offline. Feedbacks não são armazenados neste dispositivo.',
    failure: 'Não foi possível carregar os feedbacks da plataforma.',
  });

  readonly modules = new ConsoleList<PlatformModule>({
    fetch: (page) => this.api.listModules(page).pipe(map((answer) => readPage(answer))),
    isOnline: this.isOnline,
    offlineError: 'Você está offline. O catálogo de módulos não é mantido neste dispositivo.',
    failure: 'Não foi possível carregar os módulos da plataforma.',
  });

  readonly audit = new ConsoleList<AuditEntry>({
    fetch: (page) => this.api.listAuditLogs(page).pipe(map((answer) => readPage(answer))),
    isOnline: this.isOnline,
    offlineError: 'Você está offline. Eventos de auditoria não são mantidos neste dispositivo.',
    failure: 'Não foi possível carregar a auditoria da plataforma.',
  });
}
