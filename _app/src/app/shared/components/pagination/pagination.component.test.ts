import { Component, signal } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { PaginationComponent } from './pagination.component';

@Component({
  imports: [PaginationComponent],
  template: `<app-pagination
    [page]="page()"
    [totalPages]="total()"
    [disabled]="disabled()"
    [totalItems]="items()"
    (pageChange)="asked.push($event)"
  />`,
})
class HostComponent {
  readonly page = signal(1);
  readonly total = signal(11);
  readonly disabled = signal(false);
  readonly items = signal<number | undefined>(undefined);
  asked: number[] = [];
}

describe('app-pagination', () => {
  function setup(change: (h: HostComponent) => void = () => undefined) {
    const fixture = TestBed.createComponent(HostComponent);
    change(fixture.componentInstance);
    fixture.detectChanges();
    const el = fixture.nativeElement as HTMLElement;
    const buttons = () => Array.from(el.querySelectorAll('button'));
    const byText = (text: string) => buttons().find((b) => b.textContent?.trim() === text)!;
    return { host: fixture.componentInstance, el, byText };
  }

  it('draws nothing for a single page', () => {
    expect(setup((h) => h.total.set(1)).el.querySelector('nav')).toBeNull();
  });

  it('asks for other pages and emits nothing for the current page or previous on page 1', () => {
    const { host, byText } = setup();
    byText('1').click();
    byText('‹').click();
    byText('6').click();
    byText('›').click();
    expect(host.asked).toEqual([6, 2]);
    expect(byText('1').getAttribute('aria-current')).toBe('page');
    expect(byText('‹').disabled).toBe(true);
  });

  it('emits nothing while disabled', () => {
    const { host, byText } = setup((h) => {
      h.disabled.set(true);
      h.page.set(5);
    });
    for (const label of ['‹', '4', '›']) {
      const button = byText(label);
      expect(button.disabled).toBe(true);
      button.dispatchEvent(new MouseEvent('click'));
    }
    expect(host.asked).toEqual([]);
  });

  it('shows the info line with the total of items', () => {
    const { el } = setup((h) => {
      h.page.set(2);
      h.items.set(205);
    });
    const info = el.querySelector('.pagination__info')!;
    expect(info.textContent?.replace(/\s+/g, ' ').trim()).toBe(
      'Mostrando página 2 de 11 (205 itens)',
    );
    expect(Array.from(info.querySelectorAll('strong')).map((s) => s.textContent)).toEqual([
      '2',
      '11',
    ]);
    expect(el.querySelector('nav')?.getAttribute('aria-label')).toBe('Paginação');
  });
});
