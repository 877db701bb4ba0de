import { TestBed } from '@angular/core/testing';

import type { Supplier } from '../core/api/supplier.models';
import { I18nService } from '../core/i18n/i18n.service';
import { ToastService } from '../core/toast/toast.service';
import { SUPPLIER_LIST as LIST, openSupplierList } from './suppliers-testing';

const supplier = (id: number, legal_name: string, over: Partial<Supplier> = {}): Supplier => ({
  id,
  legal_name,
  trade_name: '',
  status: 'active',
  is_archived: false,
  payment_terms_days: 30,
  ...over,
});
const page = (rows: Supplier[]) => ({
  data: rows,
  pagination: { total: rows.length, total_pages: 1 },
});

function setup(
  permissions = ['suppliers.read', 'suppliers.create', 'suppliers.update', 'suppliers.delete'],
) {
  localStorage.clear();
  const { fixture, el, http, settle, lists } = openSupplierList(permissions);
  const toast = TestBed.inject(ToastService);
  const names = () =>
    [...el.querySelectorAll('tbody .cell-title')]
      .filter((_, i) => i % 2 === 0)
      .map((n) => n.textContent?.trim());
  const toasts = () => toast.toasts().map((t) => t.message);
  const button = (text: string) =>
    [...document.querySelectorAll<HTMLButtonElement>('button')].find(
      (b) => b.textContent?.trim() === text,
    )!;
  return { fixture, el, http, settle, lists, names, toasts, button };
}

describe('suppliers list page', () => {
  afterEach(() => localStorage.clear());

  it('shows placeholders, not zeros, in the banner, strip and panel until a page is read', async () => {
    const t = setup();
    await t.settle();
    const values = () =>
      [...t.el.querySelectorAll('app-catalog-stats .stats__value, .health__value')].map((v) =>
        v.textContent!.trim(),
      );
    expect(values()).toEqual(['—', '—', '—', '—', '—', '—']);
    t.lists()[0].flush(page([supplier(1, 'Alfa')]));
    await t.settle();
    expect(values()[0]).toBe('1');
    expect(values().at(-1)).toMatch(/^\d+%$/);
  });

  it('shows only the newest search answer: the older search is cancelled', async () => {
    const t = setup();
    await t.settle();
    t.lists()[0].flush(page([supplier(1, 'Alfa')]));
    await t.settle();
    const search = t.el.querySelector<HTMLInputElement>('input[type="search"]')!;
    for (const text of ['m', 'mo']) {
      search.value = text;
      search.dispatchEvent(new Event('input'));
    }
    const [first, second] = t.lists();
    expect([first.request.params.get('search'), second.request.params.get('search')]).toEqual([
      'm',
      'mo',
    ]);
    expect(second.request.params.get('page')).toBe('1');
    expect(first.cancelled).toBe(true);
    second.flush(page([supplier(2, 'Moinho')]));
    await t.settle();
    expect(t.names()).toEqual(['Moinho']);
  });

  it("holds the quick dialog's save while the payment terms do not read as whole days", async () => {
    const t = setup();
    TestBed.inject(I18nService).setLocale('pt-BR');
    await t.settle();
    t.lists()[0].flush(page([]));
    await t.settle();
    t.button('Novo fornecedor').click();
    await t.settle();
    const type = async (selector: string, text: string) => {
      const input = document.querySelector<HTMLInputElement>(selector)!;
      input.value = text;
      input.dispatchEvent(new Event('input'));
      await t.settle();
    };
    await type('#supplier-legal-name', 'Moinho Paulista');
    await type('#supplier-terms', '30,5');
    expect(document.querySelector('app-supplier-quick-dialog')!.textContent).toContain(
      'Use um número inteiro.',
    );
    document.querySelector<HTMLFormElement>('#supplier-form')!.requestSubmit();
    await t.settle();
    t.http.expectNone({ method: 'POST' });
    expect(t.toasts()).toEqual(['Corrija os campos destacados antes de salvar.']);
    await type('#supplier-terms', '30');
    document.querySelector<HTMLFormElement>('#supplier-form')!.requestSubmit();
    await t.settle();
    const [post] = t.http.match({ method: 'POST' });
    expect(post.request.body).toMatchObject({
      legal_name: 'Moinho Paulista',
      payment_terms_days: 30,
    });
  });

  it('reads a wrong answer shape as an empty page without failing', async () => {
    const t = setup();
    await t.settle();
    t.lists()[0].flush({ data: 'nada' });
    await t.settle();
    expect(t.el.textContent).toContain('Nenhum fornecedor cadastrado');
    expect(t.el.textContent).toContain('0 registros · parceiros que abastecem a operação.');
  });

  it('shows the last page that exists after deleting the one row of the last page', async () => {
    const t = setup();
    await t.settle();
    const first = Array.from({ length: 20 }, (_, i) => supplier(i + 1, `Fornecedor ${i + 1}`));
    t.lists()[0].flush({ data: first, pagination: { total: 21, total_pages: 2 } });
    await t.settle();
    [...t.el.querySelectorAll<HTMLButtonElement>('app-registry-pager button')]
      .find((b) => b.textContent?.trim() === '2')!
      .click();
    await t.settle();
    t.lists()[0].flush({
      data: [supplier(21, 'Último')],
      pagination: { total: 21, total_pages: 2 },
    });
    await t.settle();
    t.el.querySelector<HTMLInputElement>('[aria-label="Selecionar todos da página"]')!.click();
    await t.settle();
    t.button('Excluir definitivamente').click();
    await t.settle();
    [...document.querySelectorAll<HTMLButtonElement>('app-resource-confirm-dialog button')]
      .find((b) => b.textContent?.trim() === 'Excluir definitivamente')!
      .click();
    await t.settle();
    t.http.expectOne(`${LIST}/bulk-delete`).flush({ data: { deleted: 1, blocked: [] } });
    await t.settle();
    const [emptied] = t.lists();
    expect(emptied.request.params.get('page')).toBe('2');
    emptied.flush({ data: [], pagination: { total: 20, total_pages: 1 } });
    await t.settle();
    const [last] = t.lists();
    expect(last.request.params.get('page')).toBe('1');
    last.flush({ data: first, pagination: { total: 20, total_pages: 1 } });
    await t.settle();
    expect(t.names()).toHaveLength(20);
    expect(t.el.textContent).not.toContain('Nenhum fornecedor cadastrado');
    expect(
      t.el.querySelector('app-registry-pager [aria-current="page"]')?.textContent?.trim(),
    ).toBe('1');
  });

  it('empties the selection after a bulk delete and reports the blocked supplier', async () => {
    const t = setup();
    await t.settle();
    t.lists()[0].flush(page([supplier(1, 'Alfa'), supplier(2, 'Beta'), supplier(3, 'Gama')]));
    await t.settle();
    t.el.querySelector<HTMLInputElement>('[aria-label="Selecionar todos da página"]')!.click();
    await t.settle();
    expect(t.el.textContent).toContain('3 fornecedores selecionados');
    t.button('Excluir definitivamente').click();
    await t.settle();
    expect(document.body.textContent).toContain('Excluir 3 fornecedores');
    [...document.querySelectorAll<HTMLButtonElement>('app-resource-confirm-dialog button')]
      .find((b) => b.textContent?.trim() === 'Excluir definitivamente')!
      .click();
    await t.settle();
    const bulk = t.http.expectOne(`${LIST}/bulk-delete`);
    expect(bulk.request.body).toEqual({ ids: [1, 2, 3], archived: true });
    bulk.flush({ data: { deleted: 2, blocked: [{ id: 3 }], affected: 2 } });
    await t.settle();
    expect(t.toasts()).toContain(
      '2 excluído(s). 1 vinculado(s) ao catálogo não puderam ser excluídos.',
    );
    // The reload answers with the same supplier that could not be deleted: it is not selected.
    t.lists()[0].flush(page([supplier(3, 'Gama')]));
    await t.settle();
    expect(t.el.querySelector('app-registry-bulk-bar')).toBeNull();
    expect(t.el.querySelector<HTMLInputElement>('[aria-label="Selecionar Gama"]')!.checked).toBe(
      false,
    );
  });

  it('drops the drawer answers of a supplier it no longer shows', async () => {
    const t = setup();
    await t.settle();
    t.lists()[0].flush(page([supplier(1, 'Alfa'), supplier(2, 'Beta')]));
    await t.settle();
    t.el.querySelector<HTMLButtonElement>('[aria-label="Abrir ficha de Alfa"]')!.click();
    await t.settle();
    const forAlfa = t.http.match((r) => r.url.startsWith(`${LIST}/1/`));
    // Beta's drawer opens before Alfa's answers arrive.
    t.el.querySelector<HTMLButtonElement>('[aria-label="Abrir ficha de Beta"]')!.click();
    await t.settle();
    const forBeta = t.http.match((r) => r.url.startsWith(`${LIST}/2/`));
    expect(forBeta.map((r) => r.request.url).sort()).toEqual([
      `${LIST}/2/addresses`,
      `${LIST}/2/bank-accounts`,
      `${LIST}/2/contacts`,
      `${LIST}/2/custom-fields`,
    ]);
    // Opening Beta cancels what Alfa's drawer still waited for.
    expect(forAlfa.map((r) => r.cancelled)).toEqual([true, true, true, true]);
    await t.settle();
    const drawer = () => document.querySelector('app-supplier-detail')!.textContent ?? '';
    expect(drawer()).toContain('Carregando registros…');
    for (const r of forBeta)
      r.flush({ data: r.request.url.endsWith('contacts') ? [{ name: 'Contato de Beta' }] : [] });
    await t.settle();
    button(document, 'Contatos').click();
    await t.settle();
    expect(drawer()).toContain('Contato de Beta');
    expect(drawer()).not.toContain('Contato de Alfa');

    // Its own heading brings the eyebrow and the close button.
    const panel = document.querySelector('app-supplier-detail [role="dialog"]')!;
    expect(panel.querySelector('.detail-eyebrow')?.textContent?.trim()).toBe('FORNECEDOR');
    panel.querySelector<HTMLButtonElement>('button[aria-label="Fechar"]')!.click();
    await t.settle();
    expect(document.querySelector('app-supplier-detail [role="dialog"]')).toBeNull();
  });
});

function button(root: ParentNode, text: string): HTMLButtonElement {
  return [...root.querySelectorAll<HTMLButtonElement>('button')].find(
    (b) => b.textContent?.trim() === text,
  )!;
}
