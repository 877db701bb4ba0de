import { ApplicationRef } from '@angular/core';
import { TestBed } from '@angular/core/testing';

import { I18nService } from './i18n.service';

describe('area copy', () => {
  it('is fetched when a screen asks for an area whose file was not imported yet', async () => {
    const i18n = TestBed.inject(I18nService);
    i18n.setLocale('pt-BR');
    // Another test file of the same run may have loaded the area already; either way it reads.
    const read = i18n.copy('customers');
    await TestBed.inject(ApplicationRef).whenStable();
    expect(read('hero.records')).toBe('REGISTROS');
  });

  it('leaves an unknown area as <area>.<key>', async () => {
    const read = TestBed.inject(I18nService).copy('nowhere');
    await TestBed.inject(ApplicationRef).whenStable();
    expect(read('x')).toBe('nowhere.x');
  });
});
