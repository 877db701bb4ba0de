import { Component, TemplateRef, signal, viewChild } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { DataTableComponent } from './data-table.component';
import { DataTableCellContext, DataTableColumn } from './data-table.models';

interface Row {
  id?: number;
  name: string;
  total?: number;
}

@Component({
  imports: [DataTableComponent],
  template: `
    <ng-template #badge let-row let-alsoRow="row"
      ><b>{{ row.name }}|{{ alsoRow.id }}</b></ng-template
    >
    <app-data-table
      [columns]="columns()"
      [data]="data()"
      [loading]="loading()"
      [minimumRows]="min()"
    />
  `,
})
class HostComponent {
  readonly badge = viewChild.required<TemplateRef<DataTableCellContext<Row>>>('badge');
  readonly columns = signal<DataTableColumn<Row>[]>([
    { key: 'name', header: 'Nome' },
    { key: 'total', header: 'Total', align: 'right', width: '120px' },
  ]);
  readonly data = signal<Row[]>([]);
  readonly loading = signal(false);
  readonly min = signal(10);
}

describe('app-data-table', () => {
  function setup(change: (h: HostComponent) => void) {
    const fixture = TestBed.createComponent(HostComponent);
    fixture.detectChanges();
    change(fixture.componentInstance);
    fixture.detectChanges();
    const el = fixture.nativeElement as HTMLElement;
    return { el, rows: (selector: string) => el.querySelectorAll(`tbody tr${selector}`) };
  }
  const rowsOf = (n: number): Row[] =>
    Array.from({ length: n }, (_, i) => ({ id: i + 1, name: `R${i + 1}`, total: i }));

  it.each([
    [3, 10, 3, 7],
    [12, 10, 12, 0],
    [10, 10, 10, 0],
  ])('%i rows with minimumRows %i draw %i rows and %i fillers', (count, min, data, fillers) => {
    const { rows } = setup((h) => {
      h.min.set(min);
      h.data.set(rowsOf(count));
    });
    expect(rows('.data-row').length).toBe(data);
    expect(rows('.filler-row').length).toBe(fillers);
    for (const filler of Array.from(rows('.filler-row')))
      expect(filler.getAttribute('aria-hidden')).toBe('true');
  });

  it.each([
    [10, 10],
    [0, 1],
  ])('loading with minimumRows %i draws %i placeholder rows of skeletons', (min, count) => {
    const { rows } = setup((h) => {
      h.min.set(min);
      h.loading.set(true);
      h.data.set(rowsOf(3));
    });
    expect(rows('.placeholder-row').length).toBe(count);
    expect(rows('.data-row').length).toBe(0);
    expect(rows('.placeholder-row')[0].querySelectorAll('app-skeleton').length).toBe(2);
  });

  it('empty with minimumRows 6 is one spanning row 300 px high with the message and caption', () => {
    const { rows } = setup((h) => h.min.set(6));
    const cells = rows('.empty-row td');
    expect(rows('').length).toBe(1);
    expect(cells[0].getAttribute('colspan')).toBe('2');
    expect((cells[0] as HTMLElement).style.height).toBe('300px');
    expect(cells[0].textContent).toContain('Nenhum registro encontrado.');
    expect(cells[0].textContent).toContain('SEM REGISTROS');
  });

  it('aligns and sizes by column and draws templates with the row as implicit value and as row', () => {
    const { el } = setup((h) => {
      h.columns.update((cols) => [{ ...cols[0], cellTemplate: h.badge() }, cols[1]]);
      h.data.set([{ id: 4, name: 'Ana', total: 0 }]);
    });
    const header = el.querySelectorAll('th')[1] as HTMLElement;
    expect(header.style.textAlign).toBe('right');
    expect(header.style.width).toBe('120px');
    const cells = el.querySelectorAll('.data-row td');
    expect(cells[0].querySelector('b')?.textContent).toBe('Ana|4');
    expect(cells[1].textContent?.trim()).toBe('0');
  });
});
