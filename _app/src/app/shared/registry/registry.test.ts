import { signal } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { firstValueFrom, of, throwError } from 'rxjs';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { SyncQueueItem } from '../../core/offline/sync-queue-item';
import {
  ColumnPreference,
  ColumnPreferenceOptions,
  canToggleColumn,
  columnStorageKey,
  restoreColumns,
  toggleColumn,
} from './column-preference';
import { registryPageList } from './registry-page-list';
import { activeFilterCount, RegistryMenus, sortChoices, sortLabel } from './registry-menus';
import { RegistrySelection } from './registry-selection';
import { registrySyncBadge } from './registry-sync';
import { missingRequired, relatedInputValue } from './related-record';
import { customFieldValuesOf, saveRecordThenValues } from './save-record-then-values';

const customers: ColumnPreferenceOptions = {
  list: 'customers',
  known: [
    'display_name',
    'primary_contact',
    'base_type',
    'status',
    'created_at',
    'updated_at',
    'country_code',
    'id',
  ],
  locked: 'display_name',
  defaults: ['display_name', 'primary_contact', 'base_type', 'status'],
  max: 4,
  legacy: [
    ['display_name', 'primary_contact', 'status', 'created_at'],
    ['display_name', 'primary_contact', 'status', 'country_code'],
  ],
};
const customerCatalog: ColumnPreferenceOptions = {
  list: 'customer-catalog:types',
  known: ['name', 'code', 'description', 'is_active'],
  locked: 'name',
  defaults: ['name', 'code', 'description'],
  whenEmpty: 'locked',
};
const products: ColumnPreferenceOptions = {
  list: 'catalog:product',
  known: ['name', 'category', 'code', 'price', 'stock', 'status', 'updated_at', 'id'],
  locked: 'name',
  defaults: ['name', 'category', 'price', 'status'],
  max: 4,
};

describe('column preference', () => {
  afterEach(() => localStorage.clear());

  it.each<[string, ColumnPreferenceOptions, string | null, string[], boolean]>([
    ['nothing stored', customers, null, customers.defaults as string[], false],
    ['unreadable JSON', customers, '{oops', customers.defaults as string[], false],
    ['not an array', customers, '{"a":1}', customers.defaults as string[], false],
    [
      'id and country',
      customers,
      '["id","country_code"]',
      ['display_name', 'id', 'country_code'],
      false,
    ],
    [
      'legacy set, any order',
      customers,
      '["created_at","status","display_name","primary_contact"]',
      customers.defaults as string[],
      true,
    ],
    [
      'legacy set with junk',
      customers,
      '["country_code",7,"display_name","status","primary_contact","x"]',
      customers.defaults as string[],
      true,
    ],
    [
      'repeats and cap',
      customers,
      '["id","id","status","created_at","updated_at"]',
      ['display_name', 'id', 'status', 'created_at'],
      false,
    ],
    ['empty array', customers, '[]', ['display_name'], false],
    [
      'catalog: name first',
      products,
      '["price","name","id","stock","code"]',
      ['name', 'price', 'id', 'stock'],
      false,
    ],
    ['catalog: unknown dropped', products, '["supplier","price"]', ['name', 'price'], false],
    ['customer catalog: nothing stored', customerCatalog, null, ['name'], false],
    [
      'customer catalog: stored',
      customerCatalog,
      '["is_active","code"]',
      ['name', 'is_active', 'code'],
      false,
    ],
  ])('%s', (_, options, stored, columns, resave) => {
    expect(restoreColumns(stored, options)).toEqual({ columns, resave });
  });

  it('toggles in option order, keeps the name and refuses a fifth column', () => {
    const four = ['display_name', 'primary_contact', 'base_type', 'status'];
    expect(toggleColumn(four, 'id', customers)).toEqual(four);
    expect(canToggleColumn(four, 'id', customers)).toBe(false);
    expect(canToggleColumn(four, 'status', customers)).toBe(true);
    expect(canToggleColumn(four, 'display_name', customers)).toBe(false);
    expect(toggleColumn(four, 'display_name', customers)).toEqual(four);
    const three = toggleColumn(four, 'primary_contact', customers);
    expect(three).toEqual(['display_name', 'base_type', 'status']);
    expect(toggleColumn(three, 'primary_contact', customers)).toEqual(four);
  });

  it('writes legacy sets back as defaults, stores every change and ignores write failures', () => {
    localStorage.setItem(columnStorageKey('customers'), JSON.stringify(customers.legacy![0]));
    const pref = new ColumnPreference(customers);
    expect(JSON.parse(localStorage.getItem('resource-list-columns:customers')!)).toEqual(
      customers.defaults,
    );
    pref.toggle('status');
    expect(JSON.parse(localStorage.getItem('resource-list-columns:customers')!)).toEqual([
      'display_name',
      'primary_contact',
      'base_type',
    ]);

    const catalog = new ColumnPreference(customerCatalog);
    expect(catalog.visible()).toEqual(['name']);
    catalog.restore();
    expect(catalog.visible()).toEqual(['name', 'code', 'description']);
    expect(localStorage.getItem('resource-list-columns:customer-catalog:types')).toBe(
      '["name","code","description"]',
    );
    catalog.use({ ...customerCatalog, list: 'customer-catalog:tags' });
    expect(catalog.visible()).toEqual(['name']);

    const setItem = vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new DOMException('full', 'QuotaExceededError');
    });
    expect(() => pref.toggle('status')).not.toThrow();
    expect(pref.visible()).toEqual(customers.defaults);
    setItem.mockRestore();
  });
});

describe('registryPageList', () => {
  it.each<[number, number, (number | 'gap')[]]>([
    [1, 0, []],
    [1, 1, [1]],
    [4, 7, [1, 2, 3, 4, 5, 6, 7]],
    [10, 20, [1, 'gap', 9, 10, 11, 'gap', 20]],
    [2, 20, [1, 2, 3, 'gap', 20]],
    [1, 20, [1, 2, 'gap', 20]],
    [20, 20, [1, 'gap', 19, 20]],
    [5, 10, [1, 'gap', 4, 5, 6, 'gap', 10]],
    [3, 8, [1, 2, 3, 4, 'gap', 8]],
  ])('page %s of %s', (page, total, list) => expect(registryPageList(page, total)).toEqual(list));
});

describe('registry selection', () => {
  it('selects per row and per page, and starts over only when the row ids change', () => {
    TestBed.runInInjectionContext(() => {
      const rows = signal([1, 2, 3]);
      const selection = new RegistrySelection(() => rows());
      expect(selection.state()).toBe('none');
      selection.toggle(2);
      expect([selection.state(), selection.ids()]).toEqual(['some', [2]]);
      selection.toggle(9);
      selection.togglePage();
      expect([selection.state(), selection.ids()]).toEqual(['all', [1, 2, 3]]);
      selection.togglePage();
      expect(selection.count()).toBe(0);
      selection.toggle(3);
      // The same rows read again (the enrichment) keep what was ticked.
      rows.set([1, 2, 3]);
      expect(selection.ids()).toEqual([3]);
      rows.set([3, 4]);
      expect([selection.state(), selection.count(), selection.has(3)]).toEqual(['none', 0, false]);
    });
  });
});

describe('registry menus', () => {
  it('labels both directions and reads the current sort', () => {
    const choices = sortChoices([
      { key: 'display_name', label: 'Nome' },
      { key: 'created_at', label: 'Criado em' },
    ]);
    expect(choices).toEqual([
      { key: 'display_name', label: 'Nome · crescente' },
      { key: '-display_name', label: 'Nome · decrescente' },
      { key: 'created_at', label: 'Criado em · crescente' },
      { key: '-created_at', label: 'Criado em · decrescente' },
    ]);
    expect(sortLabel('-created_at', choices, 'Mais recentes')).toBe('Criado em · decrescente');
    expect(sortLabel('price', choices, 'Mais recentes')).toBe('Mais recentes');
    expect(activeFilterCount(['', 'active', null, true, false, 3, '  '])).toBe(3);
  });

  it('keeps one menu open and closes it on a click outside its area', () => {
    document.body.innerHTML = `
      <div data-registry-menu="columns"><button id="in-columns"></button></div>
      <div data-registry-menu="sort filters"><button id="in-toolbar"></button></div>
      <button id="outside"></button>`;
    const menus = new RegistryMenus();
    menus.toggle('columns');
    menus.toggle('sort');
    expect(menus.openMenu()).toBe('sort');
    menus.closeOutside(document.getElementById('in-toolbar'));
    expect(menus.isOpen('sort')).toBe(true);
    menus.closeOutside(document.getElementById('in-columns'));
    expect(menus.openMenu()).toBeNull();
    menus.toggle('columns');
    menus.closeOutside(document.getElementById('in-columns'));
    expect(menus.isOpen('columns')).toBe(true);
    menus.closeOutside(document.getElementById('outside'));
    expect(menus.openMenu()).toBeNull();
    document.body.innerHTML = '';
  });
});

describe('registry sync badge', () => {
  const item = (extra: Partial<SyncQueueItem> = {}): SyncQueueItem => ({
    id: 'x',
    resource: 'customers',
    method: 'POST',
    label: 'Cliente',
    createdAt: 0,
    attempts: 0,
    ...extra,
  });
  const texts = {
    offline: 'Offline',
    failed: 'Falha',
    syncing: 'Sincronizando…',
    pending: (n: number) => `${n} pendente(s)`,
    online: 'Online',
  };

  it.each<[string, boolean, boolean, SyncQueueItem[], string, string]>([
    ['offline wins', false, true, [item({ attempts: 2 })], 'offline', 'Offline'],
    ['an attempt failed', true, true, [item(), item({ attempts: 1 })], 'failed', 'Falha'],
    ['a last error', true, false, [item({ lastError: 'x' })], 'failed', 'Falha'],
    ['syncing with items', true, true, [item()], 'syncing', 'Sincronizando…'],
    ['waiting', true, false, [item(), item()], 'pending', '2 pendente(s)'],
    ['syncing another module', true, true, [], 'online', 'Online'],
  ])('%s', (_, online, syncing, items, state, label) => {
    const badge = registrySyncBadge(online, syncing, items, texts);
    expect([badge.state, badge.label]).toEqual([state, label]);
    expect(badge.pending).toBe(online && items.length > 0);
  });

  it('shows the pending text when the page has no syncing text', () => {
    const { syncing: _, ...catalog } = texts;
    expect(registrySyncBadge(true, true, [item()], catalog).label).toBe('1 pendente(s)');
  });
});

describe('sub-record values', () => {
  it.each<[string, Parameters<typeof relatedInputValue>[0]['type'], string | boolean, unknown]>([
    ['boolean select', 'boolean', 'true', true],
    ['boolean select off', 'boolean', 'false', false],
    ['checkbox', 'checkbox', true, true],
    ['picker id', 'picker', '12', 12],
    ['number', 'number', '3.5', 3.5],
    ['empty number', 'number', '', ''],
    ['text kept as typed', 'text', ' a ', ' a '],
  ])('%s', (_, type, raw, value) => {
    expect(relatedInputValue({ key: 'k', label: 'K', type }, raw)).toBe(value);
  });

  it('names the required fields left blank', () => {
    const fields = [
      { key: 'name', label: 'Nome', type: 'text' as const, required: true },
      { key: 'city', label: 'Cidade', type: 'text' as const, required: true },
      { key: 'primary', label: 'Principal', type: 'checkbox' as const, required: true },
      { key: 'email', label: 'E-mail', type: 'email' as const },
    ];
    expect(missingRequired(fields, { name: '  ', city: 'Recife' })).toEqual(['Nome']);
    expect(missingRequired(fields, { name: 'Ana', city: 0 })).toEqual([]);
  });
});

describe('saveRecordThenValues', () => {
  const answer = { data: { id: 7 } };

  it.each<[string, boolean, 'ok' | 'fail' | 'none', string, number]>([
    ['saved with values', true, 'ok', 'saved', 7],
    ['saved without values', true, 'none', 'saved', 7],
    ['values refused', true, 'fail', 'values-failed', 7],
    ['record refused', false, 'ok', 'record-failed', 0],
  ])('%s', async (_, recordOk, values, kind, id) => {
    const sent: number[] = [];
    const outcome = await firstValueFrom(
      saveRecordThenValues(
        recordOk ? of(answer) : throwError(() => new Error('409')),
        (a) => a.data.id,
        (savedId) => {
          sent.push(savedId);
          if (values === 'none') return null;
          return values === 'ok' ? of({}) : throwError(() => new Error('422'));
        },
      ),
    );
    expect(outcome.kind).toBe(kind);
    expect('id' in outcome ? outcome.id : 0).toBe(id);
    expect(sent).toEqual(recordOk ? [7] : []);
  });

  it('sends no values without an id', async () => {
    const saveValues = vi.fn(() => of({}));
    const outcome = await firstValueFrom(saveRecordThenValues(of({}), () => 0, saveValues));
    expect(outcome).toEqual({ kind: 'saved', answer: {}, id: 0 });
    expect(saveValues).not.toHaveBeenCalled();
  });

  it('keeps whole definition ids only', () => {
    expect(
      customFieldValuesOf({
        'custom:3': 'a',
        'custom:5': true,
        'custom:x': 1,
        'custom:0': 1,
        'custom:2.5': 2,
        'custom:9': undefined,
      }),
    ).toEqual([
      { custom_field_id: 3, value: 'a' },
      { custom_field_id: 5, value: true },
      { custom_field_id: 9, value: null },
    ]);
  });
});
