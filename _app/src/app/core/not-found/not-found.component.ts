import { ChangeDetectionStrategy, Component, computed, inject } from '@angular/core';
import { toSignal } from '@angular/core/rxjs-interop';
import { NavigationEnd, Router, RouterLink } from '@angular/router';
import { filter, map } from 'rxjs';

import { workspaceBase } from '../routing/workspace-url';
import { AuthStore } from '../session/auth-store';

/** Where "Voltar ao início" leads: the active workspace when there is one, else sign-in. */
export function notFoundHomeUrl(
  status: string,
  userIndex: number,
  organizationIndex: number | null,
): string {
  if (status === 'authenticated' && organizationIndex !== null) {
    return workspaceBase(userIndex, organizationIndex, 'dashboard');
  }
  return '/auth/login';
}

function attemptedAddress(): string {
  if (typeof window === 'undefined') return '';
  return window.location.pathname + window.location.search;
}

@Component({
  selector: 'app-not-found',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [RouterLink],
  template: `
    <main class="not-found">
      <section class="not-found-card">
        <span class="not-found-badge">ERRO 404</span>
        <h1>Não encontramos esta página</h1>
        <p>
          O endereço pode estar errado, ter sido renomeado, ou o item de menu apontar para uma rota
          que não existe mais.
        </p>
        <code class="not-found-path">{{ attempted() }}</code>
        <a class="not-found-home" [routerLink]="homeUrl()">Voltar ao início</a>
      </section>
    </main>
  `,
  styles: `
    .not-found {
      min-height: 100svh;
      display: grid;
      place-items: center;
      padding: var(--page-gutter);
    }
    .not-found-card {
      max-width: 560px;
      display: grid;
      gap: 14px;
      justify-items: start;
      padding: 32px;
      background: var(--card);
      border: 1px solid var(--line);
      border-radius: 20px;
    }
    .not-found-badge {
      font: 700 var(--text-xs) / 1 var(--font-mono);
      letter-spacing: 0.08em;
      padding: 6px 10px;
      border-radius: 999px;
      color: var(--purple-ink);
      background: color-mix(in srgb, var(--purple-ink) 10%, transparent);
    }
    h1 {
      margin: 0;
      font-size: var(--text-3xl);
      line-height: var(--leading-tight);
    }
    p {
      margin: 0;
      color: var(--muted);
      line-height: var(--leading-relaxed);
    }
    .not-found-path {
      font-family: var(--font-mono);
      padding: 6px 10px;
      border-radius: 8px;
      background: var(--surface);
      border: 1px solid var(--line);
      overflow-wrap: anywhere;
    }
    .not-found-home {
      font-weight: 700;
      color: #fff;
      background: var(--purple);
      padding: 10px 18px;
      border-radius: 10px;
      text-decoration: none;
    }
  `,
})
export class NotFoundComponent {
  private readonly store = inject(AuthStore);
  // The page stays when one unknown address follows another: follow the router.
  protected readonly attempted = toSignal(
    inject(Router).events.pipe(
      filter((event) => event instanceof NavigationEnd),
      map((event) => event.urlAfterRedirects),
    ),
    { initialValue: attemptedAddress() },
  );
  protected readonly homeUrl = computed(() =>
    notFoundHomeUrl(
      this.store.status(),
      this.store.activeUserIndex(),
      this.store.activeOrganizationIndex(),
    ),
  );
}
