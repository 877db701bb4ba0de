import { openSupplierList } from './suppliers-testing';

const page = (rows: object[]) => ({
  data: rows,
  pagination: { total: rows.length, total_pages: 1 },
});

function setup(storedColumns?: string[]) {
  localStorage.clear();
  if (storedColumns)
    localStorage.setItem('resource-list-columns:suppliers', JSON.stringify(storedColumns));
  const { el, settle, lists } = openSupplierList(['suppliers.read', 'suppliers.create']);
  const text = () => el.textContent!.replace(/\s+/g, ' ');
  const retry = () =>
    [...el.querySelectorAll('button')].find((b) => b.textContent!.trim() === 'Tentar novamente');
  return { el, settle, lists, text, retry };
}

describe('supplier registry', () => {
  afterEach(() => localStorage.clear());

  it('shows the columns in the stored order, heads and cells alike', async () => {
    const t = setup(['legal_name', 'status', 'tax_id']);
    await t.settle();
    t.lists()[0].flush(
      page([{ id: 1, legal_name: 'Alfa', tax_id: '12.345', status: 'active', is_archived: false }]),
    );
    await t.settle();
    const heads = [...t.el.querySelectorAll('thead th[scope="col"]')].map((th) =>
      th.textContent!.trim(),
    );
    expect(heads.slice(0, 3)).toEqual(['Fornecedor', 'Situação', 'Documento']);
    const cells = [...t.el.querySelectorAll('tbody tr:first-child td')].map((td) =>
      td.textContent!.trim(),
    );
    expect(cells[1]).toContain('ATIVO');
    expect(cells[2]).toBe('12.345');
  });

  it('a failed load shows an error with a retry and keeps the rows already shown', async () => {
    const t = setup();
    await t.settle();
    t.lists()[0].flush('<html>Erro</html>', { status: 500, statusText: 'Server Error' });
    await t.settle();
    expect(t.text()).toContain('Não foi possível carregar os fornecedores.');
    expect(t.text()).not.toContain('Nenhum fornecedor cadastrado');
    expect(t.text()).not.toContain('Cadastrar fornecedor');

    t.retry()!.click();
    t.lists()[0].flush(page([{ id: 1, legal_name: 'Alfa', status: 'active' }]));
    await t.settle();
    expect(t.retry()).toBeUndefined();
    t.el.querySelector<HTMLButtonElement>('button[aria-label="Atualizar lista"]')!.click();
    t.lists()[0].flush(null, { status: 503, statusText: 'Unavailable' });
    await t.settle();
    expect(t.text()).toContain('Alfa');
    expect(t.retry()).toBeTruthy();
  });
});
