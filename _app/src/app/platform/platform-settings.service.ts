import { HttpClient } from '@angular/common/http';
import { Injectable, inject } from '@angular/core';
import { Observable } from 'rxjs';
import { API_BASE, noOfflineCache } from '../core/api/api-request';
import {
  MailTransport,
  MailTransportInfo,
  ResendSettings,
  ResendSettingsBody,
  SettingEntry,
  SmtpSettings,
  SmtpSettingsBody,
} from './platform.models';

const BASE = `${API_BASE}/settings/platform`;

/** Platform-wide settings and the e-mail transport. No answer is kept for offline use. */
@Injectable({ providedIn: 'root' })
export class PlatformSettingsService {
  private readonly http = inject(HttpClient);
  private readonly context = noOfflineCache();

  list(module?: string | null): Observable<{ data?: SettingEntry[] }> {
    const filter = module ? `module=${encodeURIComponent(module)}&` : '';
    return this.http.get<{ data?: SettingEntry[] }>(`${BASE}?${filter}limit=10`, {
      context: this.context,
    });
  }

  save(entry: SettingEntry): Observable<unknown> {
    return this.http.post(BASE, entry);
  }

  getMailTransport(): Observable<MailTransportInfo> {
    return this.http.get<MailTransportInfo>(`${BASE}/mail-transport`, { context: this.context });
  }

  setMailTransport(transport: MailTransport): Observable<MailTransportInfo> {
    return this.http.put<MailTransportInfo>(`${BASE}/mail-transport`, { transport });
  }

  getSMTP(): Observable<SmtpSettings> {
    return this.http.get<SmtpSettings>(`${BASE}/smtp`, { context: this.context });
  }

  saveSMTP(settings: SmtpSettingsBody): Observable<unknown> {
    return this.http.put(`${BASE}/smtp`, settings);
  }

  testSMTP(to: string): Observable<unknown> {
    return this.http.post(`${BASE}/smtp/test`, { to });
  }

  getResend(): Observable<ResendSettings> {
    return this.http.get<ResendSettings>(`${BASE}/resend`, { context: this.context });
  }

  saveResend(settings: ResendSettingsBody): Observable<unknown> {
    return this.http.put(`${BASE}/resend`, settings);
  }
}
