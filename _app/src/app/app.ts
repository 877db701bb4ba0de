import { DOCUMENT } from '@angular/common';
import { HttpClient } from '@angular/common/http';
import { ChangeDetectionStrategy, Component, DestroyRef, inject } from '@angular/core';
import { RouterOutlet } from '@angular/router';

import { lazyI18n } from './core/i18n/lazy-i18n';
import { AppConfigService } from './core/session/app-config.service';
import { AuthStore } from './core/session/auth-store';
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
