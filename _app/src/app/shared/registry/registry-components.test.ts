import { Component, signal } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { describe, expect, it } from 'vitest';
import { ColumnPreference } from './column-preference';
import { RegistryBulkBarComponent } from './registry-bulk-bar.component';
import { RegistryColumnsMenuComponent } from './registry-columns-menu.component';
import { RegistryFiltersMenuComponent } from './registry-filters-menu.component';
import { RegistryMenus } from './registry-menus';
import { RegistrySortMenuComponent } from './registry-sort-menu.component';
import { RegistryPagerComponent } from './registry-pager.component';
import { RegistryTableComponent } from './registry-table.component';
import { RelatedField } from './related-record';
import { RelatedRecordDialogComponent } from './related-record-dialog.component';

@Component({
  imports: [RegistryPagerComponent, RegistryBulkBarComponent],
  template: `
    <app-registry-pager
      [page]="page()"
      [totalPages]="20"
      [pageSize]="20"
      summary="Mostrando 20 de 400 registros"
      (pageChange)="pages.push($event)"
      (pageSizeChange)="sizes.push($event)"
    />
    <app-registry-bulk-bar countText="2 clientes selecionados" (cleared)="cleared = cleared + 1">
      <button type="button">Arquivar</button>
    </app-registry-bulk-bar>
  `,
})
class PagerHost {
  readonly page = signal(10);
  pages: number[] = [];
  sizes: number[] = [];
  cleared = 0;
}

describe('registry pager and bulk bar', () => {
  it('lists the pages, marks the current one and reports moves and sizes', () => {
    const fixture = TestBed.createComponent(PagerHost);
    fixture.detectChanges();
    const el = fixture.nativeElement as HTMLElement;
    const buttons = () => Array.from(el.querySelectorAll('nav button, nav span'));
    expect(buttons().map((b) => b.textContent!.trim())).toEqual([
      '←',
      '1',
      '…',
      '9',
      '10',
      '11',
      '…',
      '20',
      '→',
    ]);
    expect(el.querySelector('[aria-current="page"]')!.textContent!.trim()).toBe('10');
    expect(el.textContent).toContain('Mostrando 20 de 400 registros');
    const byText = (text: string) =>
      buttons().find((b) => b.textContent!.trim() === text) as HTMLButtonElement;
    byText('→').click();
    byText('10').click();
    byText('1').click();
    const select = el.querySelector('select')!;
    select.value = '50';
    select.dispatchEvent(new Event('change'));
    expect(fixture.componentInstance.pages).toEqual([11, 1]);
    expect(fixture.componentInstance.sizes).toEqual([50]);

    const bar = el.querySelector('[role="region"]')!;
    expect(bar.getAttribute('aria-label')).toBe('Ações em lote');
    expect(bar.textContent).toContain('2 clientes selecionados');
    Array.from(bar.querySelectorAll('button'))
      .find((b) => b.textContent!.trim() === 'Limpar')!
      .click();
    expect(fixture.componentInstance.cleared).toBe(1);
  });
});

@Component({
  imports: [RelatedRecordDialogComponent],
  template: `
    <app-related-record-dialog
      [open]="open()"
      title="Adicionar contatos"
      [fields]="fields"
      [values]="values()"
      [busy]="busy()"
      (valueChange)="write($event.key, $event.value)"
      (submitted)="submits = submits + 1"
      (cancelled)="cancels = cancels + 1"
    />
  `,
})
class DialogHost {
  readonly open = signal(true);
  readonly busy = signal(false);
  readonly values = signal<Record<string, unknown>>({ tag_id: 2 });
  submits = 0;
  cancels = 0;
  write(key: string, value: unknown) {
    this.values.set({ ...this.values(), [key]: value });
  }
  readonly fields: RelatedField[] = [
    { key: 'name', label: 'Nome', type: 'text', required: true },
    {
      key: 'address_type',
      label: 'Tipo',
      type: 'select',
      options: [{ value: 'home', label: 'Residencial' }],
    },
    { key: 'is_primary', label: 'Principal', type: 'boolean' },
    { key: 'is_main', label: 'Contato principal', type: 'checkbox' },
    {
      key: 'tag_id',
      label: 'Tag',
      type: 'picker',
      options: [
        { value: 1, label: 'vip' },
        { value: 2, label: 'novo' },
      ],
    },
    { key: 'content', label: 'Nota', type: 'textarea', full: true },
  ];
}

@Component({
  imports: [RegistryColumnsMenuComponent, RegistrySortMenuComponent, RegistryFiltersMenuComponent],
  host: { '(document:click)': 'menus.closeOutside($event.target)' },
  template: `
    <app-registry-columns-menu [menus]="menus" [columns]="columns" [options]="options" [max]="2" />
    <app-registry-sort-menu
      [menus]="menus"
      [choices]="sorts"
      [current]="sort()"
      (chosen)="sort.set($event)"
    />
    <app-registry-filters-menu [menus]="menus" [count]="filters()" (cleared)="filters.set(0)">
      <button type="button">Ativos</button>
    </app-registry-filters-menu>
  `,
})
class MenusHost {
  readonly menus = new RegistryMenus();
  readonly columns = new ColumnPreference({
    list: 'menus-test',
    known: ['name', 'code', 'id'],
    locked: 'name',
    defaults: ['name', 'code'],
    max: 2,
  });
  readonly options = [
    { key: 'name', label: 'Nome' },
    { key: 'code', label: 'Código' },
    { key: 'id', label: 'Identificador' },
  ];
  readonly sorts = [
    { key: 'name', label: 'Nome · crescente' },
    { key: '-name', label: 'Nome · decrescente' },
  ];
  readonly sort = signal('name');
  readonly filters = signal(1);
}

describe('registry toolbar menus', () => {
  it('one panel at a time: columns with count and restore, sort with the current order, filters with the caller content', () => {
    localStorage.removeItem('resource-list-columns:menus-test');
    const fixture = TestBed.createComponent(MenusHost);
    const el = fixture.nativeElement as HTMLElement;
    const host = fixture.componentInstance;
    const click = (target: Element) => {
      (target as HTMLElement).click();
      fixture.detectChanges();
    };
    const toggle = (text: string) =>
      click(
        [...el.querySelectorAll('button.outline-action')].find((b) =>
          b.textContent!.includes(text),
        )!,
      );
    fixture.detectChanges();

    toggle('Colunas');
    expect(el.querySelector('.dropdown-panel strong')!.textContent).toContain('COLUNAS (2/2)');
    const boxes = () => [...el.querySelectorAll<HTMLInputElement>('.dropdown-panel input')];
    expect(boxes().map((b) => [b.checked, b.disabled])).toEqual([
      [true, true],
      [true, false],
      [false, true],
    ]);
    click(boxes()[1]);
    expect(host.columns.visible()).toEqual(['name']);
    click(
      [...el.querySelectorAll('.dropdown-panel button')].find((b) =>
        b.textContent!.includes('Restaurar'),
      )!,
    );
    expect(host.columns.visible()).toEqual(['name', 'code']);

    toggle('Ordenar');
    expect(el.querySelectorAll('.dropdown-panel')).toHaveLength(1);
    const items = () => [...el.querySelectorAll('[role="menuitemradio"]')];
    expect(items().map((b) => b.getAttribute('aria-checked'))).toEqual(['true', 'false']);
    click(items()[1]);
    expect(host.sort()).toBe('-name');
    expect(items().map((b) => b.getAttribute('aria-checked'))).toEqual(['false', 'true']);

    toggle('Filtros');
    expect(el.querySelector('.filters-badge')!.textContent).toBe('1');
    expect(el.querySelector('.filters-panel')!.textContent).toContain('Ativos');
    expect(el.querySelector('.dropdown-panel')).toBeNull();
    const clear = el.querySelector<HTMLButtonElement>('.filters-panel .filters-clear')!;
    expect(clear.textContent!.trim()).toBe('Limpar filtros');
    click(clear);
    expect(host.filters()).toBe(0);
    expect(clear.disabled).toBe(true);
    click(document.body);
    expect(el.querySelector('.filters-panel')).toBeNull();
  });
});

describe('app-related-record-dialog', () => {
  it('draws each control, writes typed values and submits without the browser check', () => {
    const fixture = TestBed.createComponent(DialogHost);
    fixture.detectChanges();
    const el = fixture.nativeElement as HTMLElement;
    const form = el.querySelector('form')!;
    expect(form.noValidate).toBe(true);
    expect(el.querySelector('label[for$="-name"]')!.textContent).toContain('*');
    const picker = el.querySelector<HTMLSelectElement>('select[id$="-tag_id"]')!;
    expect(Array.from(picker.options).map((o) => o.text.trim())).toEqual(['vip', 'novo']);
    expect(picker.value).toBe('2');

    const name = el.querySelector<HTMLInputElement>('input[id$="-name"]')!;
    name.value = 'Ana';
    name.dispatchEvent(new Event('input'));
    const yes = el.querySelector<HTMLSelectElement>('select[id$="-is_primary"]')!;
    yes.value = 'true';
    yes.dispatchEvent(new Event('change'));
    const box = el.querySelector<HTMLInputElement>('input[type="checkbox"]')!;
    box.click();
    picker.value = '1';
    picker.dispatchEvent(new Event('change'));
    expect(fixture.componentInstance.values()).toEqual({
      tag_id: 1,
      name: 'Ana',
      is_primary: true,
      is_main: true,
    });

    form.dispatchEvent(new Event('submit', { cancelable: true }));
    expect(fixture.componentInstance.submits).toBe(1);
    fixture.componentInstance.busy.set(true);
    fixture.detectChanges();
    form.dispatchEvent(new Event('submit', { cancelable: true }));
    expect(fixture.componentInstance.submits).toBe(1);
  });
});

@Component({
  imports: [RegistryTableComponent],
  template: `
    <app-registry-table
      [loading]="loading()"
      [empty]="rows().length === 0"
      [columnCount]="3"
      [placeholderRows]="4"
      [placeholderCells]="cells()"
      [loadError]="failed() ? 'Não foi possível carregar.' : null"
      (retry)="retries = retries + 1"
      [pager]="paged()"
      [page]="1"
      [totalPages]="2"
      summary="Mostrando 1 de 21 registros"
    >
      <thead>
        <tr>
          <th>Nome</th>
        </tr>
      </thead>
      @for (row of rows(); track row) {
        <tr class="row">
          <td>{{ row }}</td>
        </tr>
      }
      <span registryEmpty>Nada por aqui</span>
    </app-registry-table>
  `,
})
class TableHost {
  readonly loading = signal(true);
  readonly rows = signal<string[]>([]);
  readonly cells = signal(0);
  readonly failed = signal(false);
  readonly paged = signal(true);
  retries = 0;
}

describe('app-registry-table', () => {
  it('shows placeholders, then the rows or the empty words, and a failed load with its retry', () => {
    const fixture = TestBed.createComponent(TableHost);
    const host = fixture.componentInstance;
    const el = fixture.nativeElement as HTMLElement;
    const show = () => fixture.detectChanges();
    const texts = (selector: string) =>
      [...el.querySelectorAll(selector)].map((e) => e.textContent!.trim());
    const retry = () =>
      [...el.querySelectorAll<HTMLButtonElement>('.registry-load-error button')].forEach((b) =>
        b.click(),
      );
    show();
    expect(texts('thead th')).toEqual(['Nome']);
    const skeleton = () => [...el.querySelectorAll('tr.skeleton-row')];
    expect(skeleton()).toHaveLength(4);
    expect(skeleton()[0].getAttribute('aria-hidden')).toBe('true');
    expect(skeleton()[0].querySelector('td')!.getAttribute('colspan')).toBe('3');
    host.cells.set(2);
    show();
    expect(skeleton()[0].querySelectorAll('td .skeleton-bar')).toHaveLength(2);

    host.loading.set(false);
    show();
    expect(skeleton()).toHaveLength(0);
    expect(el.querySelector('.empty-row td')!.getAttribute('colspan')).toBe('3');
    expect(texts('.empty-row .empty-state')).toEqual(['Nada por aqui']);

    host.failed.set(true);
    show();
    expect(texts('.empty-row .registry-load-error span')).toEqual(['Não foi possível carregar.']);
    expect(el.textContent).not.toContain('Nada por aqui');
    retry();
    expect(host.retries).toBe(1);

    // The rows read before stay under the error.
    host.rows.set(['Ana', 'Bia']);
    show();
    expect(texts('tbody tr.row')).toEqual(['Ana', 'Bia']);
    expect(el.querySelector('.empty-row')).toBeNull();
    expect(texts('.registry-load-error span')).toEqual(['Não foi possível carregar.']);
    retry();
    expect(host.retries).toBe(2);

    expect(el.textContent).toContain('Mostrando 1 de 21 registros');
    host.paged.set(false);
    show();
    expect(el.querySelector('app-registry-pager')).toBeNull();
  });
});
