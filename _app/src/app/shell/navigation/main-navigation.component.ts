import { HttpClient } from '@angular/common/http';
import {
  ChangeDetectionStrategy,
  Component,
  DestroyRef,
  computed,
  inject,
  input,
  signal,
} from '@angular/core';
import { takeUntilDestroyed } from '@angular/core/rxjs-interop';
import { NgTemplateOutlet } from '@angular/common';
import { Router, RouterLink, RouterLinkActive, UrlTree } from '@angular/router';
import { Observable, catchError, exhaustMap, filter, forkJoin, map, of, timer } from 'rxjs';

import { CatalogApiService } from '../../core/api/catalog-api.service';
import type { NavigationMenu } from '../../core/api/navigation-menu.models';
import { CustomersApiService } from '../../core/api/customers-api.service';
import { SuppliersApiService } from '../../core/api/suppliers-api.service';
import { I18nService } from '../../core/i18n/i18n.service';
import { AuthStore } from '../../core/session/auth-store';
import { readPage } from '../../shared/registry/page-answer';
import { NavigationIconComponent } from './navigation-icon.component';
import {
  NavigationCounters,
  PreparedItem,
  customMenuFrom,
  navigationGroups,
  showsBadge,
  zeroCounters,
} from './navigation-model';

export const counterRefreshMs = 30_000;
const rootOnly = 'disponível apenas para ROOT durante o desenvolvimento';
const exactChildren = new Set(['sales-list', 'sales-pdv']);

interface Tip {
  label: string;
  badge: string | number | undefined;
  top: number;
  left: number;
}

function totalOf(answer: Observable<{ pagination?: { total?: unknown } }>): Observable<number> {
  return answer.pipe(
    map((a) => readPage(a).total),
    catchError(() => of(0)),
  );
}

@Component({
  selector: 'app-main-navigation',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [NgTemplateOutlet, RouterLink, RouterLinkActive, NavigationIconComponent],
  templateUrl: './main-navigation.component.html',
  styleUrl: './main-navigation.component.css',
})
export class MainNavigationComponent {
  readonly collapsed = input(false);

  private readonly store = inject(AuthStore);
  private readonly i18n = inject(I18nService);
  private readonly router = inject(Router);
  private readonly customers = inject(CustomersApiService);
  private readonly suppliers = inject(SuppliersApiService);
  private readonly catalog = inject(CatalogApiService);

  protected readonly counters = signal<NavigationCounters>(zeroCounters);
  private readonly custom = signal<NavigationMenu | null>(null);
  protected readonly tip = signal<Tip | null>(null);
  protected readonly showsBadge = showsBadge;

  protected readonly groups = computed(() =>
    navigationGroups({
      texts: this.i18n.app().navigation,
      counters: this.counters(),
      custom: this.custom(),
      userIndex: this.store.activeUserIndex(),
      organizationIndex: this.store.activeOrganizationIndex(),
      isSuperAdmin: this.store.user()?.isSuperAdmin === true,
      canAccessOrganizationSettings: this.store.canAccessOrganizationSettings(),
      can: (code) => this.store.can(code),
    }),
  );

  constructor() {
    const destroyRef = inject(DestroyRef);
    inject(HttpClient)
      .get('/api/v1/settings/platform', { params: { module: 'system', limit: 10 } })
      .pipe(takeUntilDestroyed(destroyRef))
      .subscribe({
        next: (answer) => this.custom.set(customMenuFrom(answer)),
        error: () => undefined,
      });
    // Between sign-out and leaving the frame there is no session to count for; a count still
    // waiting for its answer is not asked for again.
    timer(0, counterRefreshMs)
      .pipe(
        filter(() => this.store.status() === 'authenticated'),
        exhaustMap(() => this.countAll()),
        takeUntilDestroyed(destroyRef),
      )
      .subscribe((counters) => this.counters.set(counters));
  }

  /** Counts only the lists the user may read: a refused read would also wipe the offline store. */
  private countAll(): Observable<NavigationCounters> {
    const count = (
      permission: string,
      list: () => Observable<{ pagination?: { total?: unknown } }>,
    ) => (this.store.can(permission) ? totalOf(list()) : of(0));
    return forkJoin({
      clientsCount: count('customers.read', () => this.customers.list(1, 1, '', 'active')),
      suppliersCount: count('suppliers.read', () => this.suppliers.list(1, 1, '', 'active')),
      productsCount: count('products.read', () =>
        this.catalog.list('product', 1, 1, { status: 'active' }),
      ),
      servicesCount: count('products.read', () =>
        this.catalog.list('service', 1, 1, { status: 'active' }),
      ),
    });
  }

  /** Menu routes are stored text: they go through the router's parser, never out as raw links. */
  protected link(route: string): UrlTree {
    try {
      return this.router.parseUrl(route);
    } catch {
      return this.router.parseUrl('/' + encodeURIComponent(route));
    }
  }

  protected exact(item: PreparedItem): boolean {
    return item.id === 'dashboard';
  }

  protected exactChild(id: string): boolean {
    return exactChildren.has(id);
  }

  protected ariaLabel(item: PreparedItem): string {
    return item.disabled ? `${item.label}: ${rootOnly}` : item.label;
  }

  protected title(item: PreparedItem): string | null {
    if (item.disabled) return `${item.label} — ${rootOnly}`;
    return this.collapsed() ? null : item.label;
  }

  protected showTip(item: PreparedItem, event: Event): void {
    if (!this.collapsed()) return;
    const rect = (event.currentTarget as HTMLElement).getBoundingClientRect();
    this.tip.set({
      label: item.label,
      badge: showsBadge(item.statusBadge) ? item.statusBadge : undefined,
      top: Math.round(rect.top + rect.height / 2),
      left: Math.round(rect.right + 10),
    });
  }

  protected hideTip(): void {
    this.tip.set(null);
  }
}
