import { ChangeDetectionStrategy, Component, input, output } from '@angular/core';

import { IconComponent } from '../../shared/components/icon/icon.component';
import { SessionDevice } from './profile-model';

/** The account's signed-in devices, as the devices tab and the security tab list them. */
@Component({
  selector: 'app-profile-devices',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [IconComponent],
  template: `
    @if (loading() && devices().length === 0) {
      <p class="empty">Carregando dispositivos…</p>
    } @else if (devices().length === 0) {
      <p class="empty">Nenhum dispositivo ativo encontrado.</p>
    } @else {
      <ul class="rows">
        @for (device of devices(); track device.id) {
          <li class="row" [class.current]="device.current" [attr.data-device-id]="device.id">
            <span class="glyph" aria-hidden="true"
              ><app-icon [name]="device.device_type === 'mobile' ? 'phone' : 'laptop'"
            /></span>
            <span class="what">
              <strong>
                {{ device.device_name || 'Dispositivo desconhecido' }}
                @if (device.current) {
                  <span class="tag">{{
                    variant() === 'security' ? 'ESTE DISPOSITIVO' : 'ESTA SESSÃO'
                  }}</span>
                }
              </strong>
              <small>
                {{ device.device_type || '—' }} · {{ device.ip_address || '—' }} · Último uso
                {{ device.last_used_at || '—' }}
              </small>
            </span>
            @if (variant() === 'security') {
              @if (!device.current) {
                <button type="button" class="end" (click)="end.emit(device)">Revogar acesso</button>
              }
            } @else {
              <button
                type="button"
                class="end"
                [disabled]="device.current"
                (click)="end.emit(device)"
              >
                {{ device.current ? 'Sessão atual' : 'Encerrar' }}
              </button>
            }
          </li>
        }
      </ul>
    }
  `,
  styles: `
    .empty {
      margin: 0;
      padding: 18px 0;
      color: var(--muted);
    }
    .rows {
      display: grid;
      gap: 8px;
      margin: 0;
      padding: 0;
      list-style: none;
    }
    .row {
      display: grid;
      grid-template-columns: auto 1fr auto;
      gap: 12px;
      align-items: center;
      padding: 12px 14px;
      border: 1px solid var(--line);
      border-radius: 14px;
      background: var(--surface);
    }
    .row.current {
      border-color: color-mix(in srgb, var(--purple) 45%, var(--line));
    }
    .glyph {
      font-size: 20px;
      color: var(--muted);
    }
    .what {
      display: grid;
      gap: 2px;
      min-width: 0;
    }
    small {
      color: var(--muted);
      font-size: 12px;
    }
    .tag {
      margin-left: 6px;
      padding: 1px 7px;
      border-radius: 999px;
      background: color-mix(in srgb, var(--purple) 16%, transparent);
      font: 700 10px var(--font-mono);
      letter-spacing: 0.08em;
    }
    .end {
      padding: 6px 12px;
      border: 1px solid var(--line);
      border-radius: 10px;
      background: var(--card);
      color: var(--ink);
      font: inherit;
      font-size: 12px;
      font-weight: 600;
      cursor: pointer;
    }
    .end:disabled {
      opacity: 0.55;
      cursor: default;
    }
  `,
})
export class ProfileDevicesComponent {
  readonly devices = input.required<readonly SessionDevice[]>();
  readonly loading = input(false);
  readonly variant = input<'devices' | 'security'>('devices');
  readonly end = output<SessionDevice>();
}
