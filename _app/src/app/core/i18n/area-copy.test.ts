import { ApplicationRef } from '@angular/core';
import { TestBed } from '@angular/core/testing';

import { registerAreaCopy, registerAreaCopyLoader } from './area-copy';
import { I18nService } from './i18n.service';

const fetchedCopy = {
  'pt-BR': { title: 'Buscado' },
  en: { title: 'Fetched' },
  es: { title: 'Buscado' },
};

describe('area copy', () => {
  it('is fetched when a screen asks for an area whose file was not imported yet', async () => {
    let loads = 0;
    registerAreaCopyLoader('fetched', () =>
      Promise.resolve().then(() => {
        loads++;
        registerAreaCopy('fetched', fetchedCopy);
      }),
    );
    const i18n = TestBed.inject(I18nService);
    i18n.setLocale('pt-BR');
    const read = i18n.copy('fetched');
    i18n.copy('fetched');
    expect(read('title')).toBe('fetched.title');
    await TestBed.inject(ApplicationRef).whenStable();
    expect(read('title')).toBe('Buscado');
    expect(loads).toBe(1);
  });

  it('asks again on the next use when fetching failed', async () => {
    let loads = 0;
    registerAreaCopyLoader('flaky', () =>
      Promise.resolve().then(() => {
        if (++loads === 1) throw new Error('offline');
        registerAreaCopy('flaky', fetchedCopy);
      }),
    );
    const i18n = TestBed.inject(I18nService);
    i18n.setLocale('en');
    const read = i18n.copy('flaky');
    await TestBed.inject(ApplicationRef).whenStable();
    expect(read('title')).toBe('flaky.title');
    i18n.copy('flaky');
    await TestBed.inject(ApplicationRef).whenStable();
    expect(read('title')).toBe('Fetched');
  });

  it('leaves an unknown area as <area>.<key>', async () => {
    const read = TestBed.inject(I18nService).copy('nowhere');
    await TestBed.inject(ApplicationRef).whenStable();
    expect(read('x')).toBe('nowhere.x');
  });
});
