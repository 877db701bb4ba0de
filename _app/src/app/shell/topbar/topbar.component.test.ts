import { provideHttpClient } from '@angular/common/http';
import { provideHttpClientTesting } from '@angular/common/http/testing';
import { TestBed } from '@angular/core/testing';
import { beforeEach, describe, expect, it } from 'vitest';

import { I18nService } from '../../core/i18n/i18n.service';
import { TopbarComponent } from './topbar.component';
import { languageCodeKey } from './language-options';

describe('TopbarComponent language menu', () => {
  beforeEach(() => {
    TestBed.resetTestingModule();
    localStorage.clear();
    TestBed.configureTestingModule({
      providers: [provideHttpClient(), provideHttpClientTesting()],
    });
  });

  async function render() {
    const fixture = TestBed.createComponent(TopbarComponent);
    fixture.detectChanges();
    await fixture.whenStable();
    return { fixture, el: fixture.nativeElement as HTMLElement };
  }

  it('a legacy stored code is read, and choosing a language switches the locale and stores the code', async () => {
    localStorage.setItem(languageCodeKey, 'ES-AR');
    const { fixture, el } = await render();
    const button = el.querySelector<HTMLButtonElement>('.language-button')!;
    expect(button.querySelector('.code')?.textContent).toBe('ES');
    button.click();
    fixture.detectChanges();
    expect(button.getAttribute('aria-expanded')).toBe('true');

    const english = [...el.querySelectorAll<HTMLButtonElement>('.language-menu button')].find((b) =>
      b.textContent?.includes('English'),
    )!;
    english.click();
    fixture.detectChanges();
    expect(TestBed.inject(I18nService).locale()).toBe('en');
    expect(localStorage.getItem(languageCodeKey)).toBe('EN');
    expect(el.querySelector('.language-menu')).toBeNull();
    expect(button.querySelector('.code')?.textContent).toBe('EN');
  });

  it('a flag that cannot be loaded leaves the code shown once, and the code in the menu', async () => {
    const { fixture, el } = await render();
    const button = el.querySelector<HTMLButtonElement>('.language-button')!;
    const flag = button.querySelector<HTMLImageElement>('img.flag')!;
    expect(flag.alt).toBeTruthy();
    flag.dispatchEvent(new Event('error'));
    fixture.detectChanges();
    expect(button.querySelector('img')).toBeNull();
    const code = button.querySelector('.code')!.textContent!.trim();
    expect(button.textContent?.trim()).toBe(code);
    button.click();
    fixture.detectChanges();
    const item = el.querySelector('.language-menu [aria-checked="true"]')!;
    expect(item.querySelector('.flag-text')?.textContent?.trim()).toBe(code);
  });
});
