import { ChangeDetectionStrategy, Component, inject, input } from '@angular/core';
import { IconComponent } from '../../shared/components/icon/icon.component';
import { SalesOperation } from './composer.models';
import { initialsOf } from './composer-operations';
import { ComposerStore } from './composer.store';
import { eventValue } from './composer-view';

/** The customer card and the seller card of the active operation. */
@Component({
  selector: 'app-composer-parties',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [IconComponent],
  template: `
    @let o = op();
    @let t = store.tab(o.id);
    <section class="composer-card" aria-label="Cliente">
      <p class="composer-eyebrow">CLIENTE</p>
      @if (t.searchingCustomer) {
        <label class="composer-search">
          <span class="sr-only">Buscar cliente</span>
          <input
            type="search"
            placeholder="Nome, documento ou e-mail do cliente"
            [value]="t.customerSearch"
            (input)="store.searchCustomers(o.id, value($event))"
          />
        </label>
        @if (t.customerSearchLoading) {
          <p class="composer-hint">Buscando…</p>
        }
        <ul class="composer-suggestions">
          @for (c of t.customerSuggestions; track c.id) {
            <li>
              <button type="button" (click)="store.chooseCustomer(o.id, c)">{{ c.name }}</button>
            </li>
          }
        </ul>
        <div class="composer-row">
          <button type="button" class="secondary-button button--sm" (click)="store.setWalkIn(o.id)">
            Consumidor Final (sem cadastro)
          </button>
          <button type="button" class="field-link" (click)="store.cancelCustomerSearch(o.id)">
            Cancelar
          </button>
        </div>
      } @else if (o.customer) {
        <div class="composer-party">
          <span class="composer-avatar">{{ initials(o.customer.name) }}</span>
          <div>
            <strong>{{ o.customer.name }}</strong>
            <small>{{ o.customer.document || o.customer.email || 'Cliente identificado' }}</small>
          </div>
          <button
            type="button"
            class="composer-icon-button"
            aria-label="Remover cliente"
            title="Remover cliente"
            (click)="store.setWalkIn(o.id, false)"
          >
            <app-icon name="close" />
          </button>
        </div>
      } @else {
        <div class="composer-party">
          <span class="composer-avatar composer-avatar--muted"><app-icon name="user" /></span>
          <div>
            <strong>Consumidor Final</strong>
            <small>Balcão (sem cadastro)</small>
          </div>
          <button
            type="button"
            class="secondary-button button--sm"
            (click)="store.startCustomerSearch(o.id)"
          >
            Identificar
          </button>
        </div>
      }
    </section>

    <section class="composer-card" aria-label="Vendedor">
      <p class="composer-eyebrow">VENDEDOR</p>
      @if (t.searchingSeller) {
        <label class="composer-search">
          <span class="sr-only">Buscar vendedor</span>
          <input
            type="search"
            placeholder="Nome, e-mail ou função"
            [value]="t.sellerSearch"
            (input)="store.filterSellers(o.id, value($event))"
          />
        </label>
        @if (t.sellerSearchLoading) {
          <p class="composer-hint">Buscando…</p>
        }
        <ul class="composer-suggestions">
          @for (s of t.sellerSuggestions; track s.id) {
            <li>
              <button type="button" (click)="store.chooseSeller(o.id, s)">
                {{ s.name }} <small>{{ s.role }}</small>
              </button>
            </li>
          }
        </ul>
        <div class="composer-row">
          <button
            type="button"
            class="secondary-button button--sm"
            (click)="store.chooseSeller(o.id, null)"
          >
            Usar minha conta (Você)
          </button>
          <button type="button" class="field-link" (click)="store.cancelSellerSearch(o.id)">
            Cancelar
          </button>
        </div>
      } @else {
        <div class="composer-party">
          <span class="composer-avatar">{{ initials(o.seller.name, 'VC') }}</span>
          <div>
            <strong>{{ o.seller.name || 'Você' }}</strong>
            <small>{{ o.seller.role || o.seller.email || 'Operador comercial' }}</small>
          </div>
          <button
            type="button"
            class="secondary-button button--sm"
            (click)="store.startSellerSearch(o.id)"
          >
            Trocar
          </button>
        </div>
      }
    </section>
  `,
  styles: `
    :host {
      display: grid;
      grid-template-columns: repeat(auto-fit, minmax(240px, 1fr));
      gap: 12px;
    }
  `,
})
export class ComposerPartiesComponent {
  readonly op = input.required<SalesOperation>();
  protected readonly store = inject(ComposerStore);
  protected readonly value = eventValue;
  protected readonly initials = initialsOf;
}
