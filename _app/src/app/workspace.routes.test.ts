import { ApplicationRef } from '@angular/core';
import { TestBed } from '@angular/core/testing';

import { I18nService } from './core/i18n/i18n.service';
import './workspace.routes';

describe('workspace routes', () => {
  it.each([
    ['dashboard', 'mode.initial', 'Visão Geral'],
    ['customers', 'hero.records', 'REGISTROS'],
    ['products', 'hero.eyebrow.product', 'OPERAÇÃO / PRODUTOS'],
  ])('bring the %s copy to a screen that asks for it first', async (area, key, text) => {
    const i18n = TestBed.inject(I18nService);
    i18n.setLocale('pt-BR');
    const read = i18n.copy(area);
    await TestBed.inject(ApplicationRef).whenStable();
    expect(read(key)).toBe(text);
  });
});
