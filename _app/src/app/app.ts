import { DOCUMENT } from '@angular/common';
import { HttpClient } from '@angular/common/http';
import {
  ChangeDetectionStrategy,
  Component,
  DestroyRef,
  Injector,
  afterNextRender,
  inject,
} from '@angular/core';
import { NavigationEnd, Router, RouterOutlet } from '@angular/router';
import { filter, take } from 'rxjs';

import { lazyI18n } from './core/i18n/lazy-i18n';
import { AppConfigService } from './core/session/app-config.service';
import { AuthStore } from './core/session/auth-store';
import { removeStartupCopy } from './core/startup/startup-copy-shown';
import { takeStartupKeys } from './core/startup/startup-keys';
import { ThemeService } from './core/theme/theme.service';
import { ToastContainerComponent } from './core/toast/toast-container.component';
import { installFieldChecks } from './shared/components/form-field/field-check';

const mainRegionId = 'conteudo-principal';

@Component({
  selector: 'app-root',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [RouterOutlet, ToastContainerComponent],
  template: `
    <a class="skip-link" href="#${mainRegionId}" (click)="skipToContent($event)"
      >Pular para o conteúdo</a
    >
    <router-outlet />
    <!-- Toasts wait in their service; the list that shows them need not delay the first page. -->
    @defer (on idle) {
      <app-toast-container />
    }
  `,
})
export class App {
  constructor() {
    inject(ThemeService);
    const i18n = lazyI18n();
    inject(DestroyRef).onDestroy(
      installFieldChecks(inject(DOCUMENT), () =>
        i18n().then((service) => service.app().fieldCheck),
      ),
    );
    // Keys held while the page opened belong to its first screen only: once it is drawn, holding ends.
    const injector = inject(Injector);
    inject(Router)
      .events.pipe(
        filter((event) => event instanceof NavigationEnd),
        take(1),
      )
      .subscribe(() =>
        afterNextRender(
          () => {
            takeStartupKeys();
            // The sign-in copy shown while the page opened, where the start led elsewhere.
            removeStartupCopy(document);
          },
          { injector },
        ),
      );
    const http = inject(HttpClient);
    const store = inject(AuthStore);
    const config = inject(AppConfigService);
    // Answers from the network either way: fetching their code with them keeps it off the first page.
    void import('./core/routing/identity-overrides').then((m) =>
      m.loadIdentityOverrides(http, store, config),
    );
  }

  // With a base href a bare fragment link would load another page (and lose what was typed),
  // so the link never navigates: it focuses the region when the page has one.
  protected skipToContent(event: Event): void {
    event.preventDefault();
    const target = document.getElementById(mainRegionId);
    if (!target) return;
    if (!target.hasAttribute('tabindex')) target.setAttribute('tabindex', '-1');
    target.focus();
    target.scrollIntoView();
  }
}
