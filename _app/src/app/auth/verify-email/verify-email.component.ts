import { ChangeDetectionStrategy, Component, inject, signal } from '@angular/core';
import { takeUntilDestroyed } from '@angular/core/rxjs-interop';
import { ActivatedRoute } from '@angular/router';
import { EMPTY, catchError, map, of, switchMap } from 'rxjs';

import { AuthApiService } from '../../core/auth/auth-api.service';
import { I18nService } from '../../core/i18n/i18n.service';
import { ToastService } from '../../core/toast/toast.service';
import { authPageImports } from '../page-imports';

@Component({
  selector: 'app-verify-email',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [...authPageImports],
  template: `
    <app-auth-shell page="verify-email" [fields]="0">
      <app-page-header
        [eyebrow]="t().ui.eyebrowVerify"
        [title]="isSuccess() ? t().ui.verifyTitleOk : t().ui.verifyTitleFail"
        [accent]="isSuccess() ? t().ui.verifyOkTitle : t().ui.verifyResendTitle"
      />
      @if (busy()) {
        <p class="lead" role="status">{{ t().ui.leadVerify }}</p>
      } @else if (isSuccess()) {
        <app-state-card
          class="result"
          tone="success"
          [title]="t().ui.verifyAllGood"
          [description]="message()"
          actionHref="/auth/login"
          [actionLabel]="t().ui.enterPlatform"
        />
      } @else {
        <app-state-card
          class="result"
          tone="error"
          [title]="t().ui.verifyNotOk"
          [description]="message()"
          actionHref="/auth/register"
          [actionLabel]="t().ui.backToRegister"
        />
      }
    </app-auth-shell>
  `,
  styleUrl: '../auth-page.css',
})
export class VerifyEmailComponent {
  private readonly api = inject(AuthApiService);
  private readonly toast = inject(ToastService);
  protected readonly t = inject(I18nService).dict;

  readonly busy = signal(true);
  readonly isSuccess = signal(false);
  readonly message = signal('');

  constructor() {
    inject(ActivatedRoute)
      .queryParamMap.pipe(
        switchMap((params) => {
          const token = params.get('token');
          this.busy.set(true);
          this.isSuccess.set(false);
          if (!token) return of<'ok' | 'failed' | 'missing'>('missing');
          return this.api.verifyEmail({ token }).pipe(
            map(() => 'ok' as const),
            catchError(() => of('failed' as const)),
          );
        }),
        catchError(() => EMPTY),
        takeUntilDestroyed(),
      )
      .subscribe((outcome) => this.finish(outcome));
  }

  private finish(outcome: 'ok' | 'failed' | 'missing'): void {
    const ui = this.t().ui;
    this.busy.set(false);
    this.isSuccess.set(outcome === 'ok');
    if (outcome === 'ok') {
      this.message.set(ui.verifyOk);
      this.toast.success(ui.verifyOk);
    } else {
      const message = outcome === 'missing' ? ui.verifyNoToken : ui.verifyExpired;
      this.message.set(message);
      this.toast.error(message);
    }
  }
}
