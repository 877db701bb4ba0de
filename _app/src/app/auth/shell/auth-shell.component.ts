import { DOCUMENT } from '@angular/common';
import {
  ChangeDetectionStrategy,
  Component,
  DestroyRef,
  effect,
  inject,
  input,
} from '@angular/core';
import { RouterLink } from '@angular/router';

import { I18nService } from '../../core/i18n/i18n.service';
import { AppConfigService } from '../../core/session/app-config.service';
import { LocaleSwitcherComponent } from './locale-switcher.component';

/** The frame of every signed-out page: brand, language, the page's card and the legal links. */
@Component({
  selector: 'app-auth-shell',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [LocaleSwitcherComponent, RouterLink],
  templateUrl: './auth-shell.component.html',
  styleUrl: './auth-shell.component.css',
})
export class AuthShellComponent {
  readonly page = input('login');
  readonly fields = input(2);

  protected readonly t = inject(I18nService).dict;
  protected readonly app = inject(AppConfigService);

  constructor() {
    const body = inject(DOCUMENT, { optional: true })?.body;
    if (!body) return;
    effect(() => {
      body.dataset['authPage'] = this.page();
      body.dataset['fields'] = String(this.fields());
    });
    inject(DestroyRef).onDestroy(() => {
      delete body.dataset['authPage'];
      delete body.dataset['fields'];
    });
  }
}
