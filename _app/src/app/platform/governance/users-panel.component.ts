import {
  ChangeDetectionStrategy,
  Component,
  computed,
  inject,
  signal,
  viewChild,
} from '@angular/core';
import { Observable } from 'rxjs';
import { AuthTransportService } from '../../core/auth/auth-transport.service';
import { apiErrorText } from '../../core/i18n/api-error-message';
import { AuthStore } from '../../core/session/auth-store';
import { DataTableColumn } from '../../shared/components/data-table/data-table.models';
import { StatusBadgeComponent } from '../../shared/module-kit/status-badge.component';
import { ConsoleCell, actionsColumn } from '../console/console-cell';
import { consoleDateTime } from '../console/console-dates';
import { closeThenLoad, setDraftField, typedValue } from '../console/console-write';
import { PAGE_RELOAD } from '../console/page-reload';
import { consolePanelKit } from '../console/panel-kit';
import { GovernancePanel } from './governance-panel';
import { RowMenuEntry, action, divider } from '../console/row-menu';
import { InvitationBody, PlatformUser, UserUpdateBody } from '../platform.models';
import { impersonationTokens } from './impersonation';
import { UserAvatarComponent } from './user-avatar.component';
import {
  UserAction,
  actionPhrase,
  deleteErrorMessage,
  displayName,
  filterUsers,
} from './user-values';

interface UserEditor extends UserUpdateBody {
  id: PlatformUser['id'];
}

/** Registered accounts: view, edit, approve, suspend, act as, delete and invite. */
@Component({
  selector: 'app-console-users',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [consolePanelKit, StatusBadgeComponent, UserAvatarComponent],
  templateUrl: './users-panel.component.html',
})
export class UsersPanelComponent extends GovernancePanel {
  private readonly auth = inject(AuthStore);
  private readonly transport = inject(AuthTransportService);
  private readonly reload = inject(PAGE_RELOAD);
  protected readonly list = this.lists.users;

  protected readonly displayName = displayName;
  protected readonly dateTime = consoleDateTime;
  protected readonly rows = computed(() =>
    filterUsers(this.list.rows(), this.lists.userSearch(), this.lists.userStatus()),
  );

  private readonly userCell = viewChild.required<ConsoleCell>('userCell');
  private readonly statusCell = viewChild.required<ConsoleCell>('statusCell');
  private readonly actionsCell = viewChild.required<ConsoleCell>('actionsCell');
  protected readonly columns = computed<DataTableColumn<PlatformUser>[]>(() => [
    { key: 'user', header: 'Usuário', width: '48%', cellTemplate: this.userCell() },
    { key: 'status', header: 'Status', width: '20%', cellTemplate: this.statusCell() },
    actionsColumn('32%', this.actionsCell()),
  ]);

  protected readonly pending = signal<{ action: UserAction; user: PlatformUser } | null>(null);
  protected readonly actionBusy = signal(false);
  protected readonly viewed = signal<PlatformUser | null>(null);
  protected readonly editor = signal<UserEditor | null>(null);
  protected readonly editorBusy = signal(false);
  protected readonly invitation = signal<InvitationBody | null>(null);
  protected readonly inviteBusy = signal(false);

  protected search(text: string): void {
    this.lists.userSearch.set(text);
    this.list.load(1);
  }

  protected filter(event: Event): void {
    this.lists.userStatus.set(typedValue(event));
  }

  protected menuFor(user: PlatformUser): RowMenuEntry[] {
    const offline = !this.state.online();
    const active = user.status === 'active';
    return [
      action('view', 'Ver usuário'),
      action('edit', 'Editar dados', { disabled: offline }),
      divider,
      action('approve', 'Aprovar conta', { disabled: offline || active }),
      action('status', active ? 'Suspender conta' : 'Ativar conta', { disabled: offline }),
      action('sessions', 'Encerrar sessões', { disabled: offline }),
      divider,
      action('reset', 'Redefinir senha', { disabled: offline }),
      action('verify', 'Reenviar verificação', { disabled: offline }),
      action('impersonate', 'Acessar como usuário', { disabled: offline || !active }),
      divider,
      action('delete', 'Excluir conta', { disabled: offline, danger: true }),
    ];
  }

  protected choose(id: string, user: PlatformUser): void {
    if (id === 'view') this.viewed.set(user);
    else if (id === 'edit') {
      this.editor.set({
        id: user.id,
        first_name: user.first_name,
        last_name: user.last_name,
        email: user.email,
        phone: user.phone,
      });
    } else this.pending.set({ action: id as UserAction, user });
  }

  protected phrase(): string {
    const p = this.pending();
    return p ? actionPhrase(p.action, p.user.status) : '';
  }

  protected confirmAction(): void {
    const p = this.pending();
    if (
      !p ||
      this.actionBusy() ||
      !this.online('Reconecte-se para executar ações administrativas.')
    )
      return;
    const id = p.user.id;
    const requests: Record<UserAction, () => Observable<unknown>> = {
      approve: () => this.api.approveUser(id),
      status: () => this.api.setUserStatus(id, p.user.status === 'active' ? 'suspended' : 'active'),
      sessions: () => this.api.revokeUserSessions(id),
      reset: () => this.api.sendPasswordReset(id),
      verify: () => this.api.resendVerification(id),
      delete: () => this.api.deleteUser(id),
      impersonate: () => this.api.impersonateUser(id),
    };
    this.actionBusy.set(true);
    requests[p.action]().subscribe({
      next: (answer) => void this.actionDone(p.action, answer),
      error: (error) => {
        this.actionBusy.set(false);
        this.toast.error(
          p.action === 'delete'
            ? deleteErrorMessage(error)
            : apiErrorText(error, 'Não foi possível concluir a ação.'),
        );
      },
    });
  }

  private async actionDone(done: UserAction, answer: unknown): Promise<void> {
    if (done === 'impersonate') {
      if (this.transport.isDesktop) {
        // Inside the host the session is the stored tokens: without new ones nothing changed.
        const tokens = impersonationTokens(answer);
        if (!tokens) {
          this.actionBusy.set(false);
          this.toast.error('Não foi possível concluir a ação.');
          return;
        }
        try {
          await this.transport.clearTokens();
          await this.transport.setTokens(tokens.access, tokens.refresh);
        } catch (error) {
          console.error('The impersonation tokens could not be stored', error);
          this.actionBusy.set(false);
          this.toast.error('Não foi possível iniciar a sessão de acesso.');
          return;
        }
      }
      this.actionBusy.set(false);
      this.pending.set(null);
      this.toast.success('Sessão de acesso iniciada.');
      this.reload('/');
      return;
    }
    this.actionBusy.set(false);
    this.pending.set(null);
    this.toast.success('Ação de usuário concluída.');
    this.list.load();
  }

  protected editField(field: keyof UserUpdateBody, event: Event): void {
    const value = typedValue(event);
    setDraftField(this.editor, field, field === 'phone' && value === '' ? null : value);
  }

  protected saveEditor(): void {
    const e = this.editor();
    if (!e || this.editorBusy() || !this.online('Reconecte-se para atualizar dados pessoais.'))
      return;
    const { id, ...body } = e;
    this.write(this.editorBusy, this.api.updateUser(id, body), {
      success: 'Dados do usuário atualizados.',
      failure: 'Não foi possível atualizar este usuário.',
      done: closeThenLoad(this.editor, this.list),
    });
  }

  protected openInvitation(): void {
    this.invitation.set({ first_name: '', last_name: '', email: '' });
  }

  protected inviteField(field: keyof InvitationBody, event: Event): void {
    setDraftField(this.invitation, field, typedValue(event));
  }

  protected sendInvitation(): void {
    const body = this.invitation();
    if (!body || this.inviteBusy() || !this.online('Reconecte-se para enviar um convite.')) return;
    const organization = this.auth.activeOrganization()?.id ?? null;
    this.write(this.inviteBusy, this.api.inviteUser(body, organization), {
      success: 'Convite enviado. A pessoa definirá a própria senha.',
      failure: 'Não foi possível enviar o convite.',
      done: closeThenLoad(this.invitation, this.list, 1),
    });
  }
}
