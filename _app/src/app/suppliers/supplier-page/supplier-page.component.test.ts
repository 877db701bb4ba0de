import { TestBed } from '@angular/core/testing';
import { ActivatedRoute, Router, convertToParamMap } from '@angular/router';
import { BehaviorSubject } from 'rxjs';

import type { CustomFieldDefinition } from '../../core/api/custom-field.models';
import { I18nService } from '../../core/i18n/i18n.service';
import { ToastService } from '../../core/toast/toast.service';
import { signInToSuppliers } from '../suppliers-testing';
import { SupplierPageComponent } from './supplier-page.component';

const BASE = '/api/v1/suppliers';
const record = {
  id: 7,
  legal_name: 'Moinho Paulista Ltda',
  trade_name: 'Moinho',
  status: 'active',
  is_archived: false,
  payment_terms_days: 30,
};

function setup(
  id: string | null,
  section: string | null,
  definitions: CustomFieldDefinition[] = [],
) {
  const params = new BehaviorSubject(
    convertToParamMap({ ...(id ? { id } : {}), ...(section ? { section } : {}) }),
  );
  const http = signInToSuppliers(
    { provide: ActivatedRoute, useValue: { paramMap: params } },
    { isSuperAdmin: true },
  );
  // The page stays mounted across its own URLs: a navigation only brings new parameters.
  const navigations: string[] = [];
  vi.spyOn(TestBed.inject(Router), 'navigateByUrl').mockImplementation(async (url) => {
    navigations.push(String(url));
    const [, nextId, nextSection] = /suppliers\/(\d+)\/(\w+)$/.exec(String(url)) ?? [];
    params.next(convertToParamMap({ id: nextId, section: nextSection }));
    return true;
  });
  const toast = TestBed.inject(ToastService);
  let fixture = TestBed.createComponent(SupplierPageComponent);
  let el = fixture.nativeElement as HTMLElement;
  // What the router does between two page routes: a fresh page on the current parameters.
  const remount = () => {
    fixture.destroy();
    fixture = TestBed.createComponent(SupplierPageComponent);
    el = fixture.nativeElement as HTMLElement;
  };
  const settle = async () => {
    fixture.detectChanges();
    await fixture.whenStable();
    fixture.detectChanges();
  };
  const start = async () => {
    await settle();
    http.expectOne(`${BASE}/custom-fields`).flush({ data: definitions });
    http.expectOne((r) => r.url === '/api/v1/settings/organization').flush({ data: [] });
    await settle();
  };
  const type = async (selector: string, value: string) => {
    const input = el.querySelector<HTMLInputElement>(selector)!;
    input.value = value;
    input.dispatchEvent(new Event('input'));
    input.dispatchEvent(new Event('change'));
    await settle();
  };
  const tab = async (label: string) => {
    [...el.querySelectorAll<HTMLButtonElement>('[role="tab"]')]
      .find((b) => b.textContent?.trim() === label)!
      .click();
    await settle();
  };
  const submit = async () => {
    el.querySelector<HTMLFormElement>('#supplier-page-form')!.requestSubmit();
    await settle();
  };
  const toasts = () => toast.toasts().map((t) => `${t.tone}: ${t.message}`);
  return {
    get fixture() {
      return fixture;
    },
    get el() {
      return el;
    },
    remount,
    http,
    settle,
    start,
    type,
    tab,
    submit,
    toasts,
    navigations,
  };
}

async function openRecord(t: ReturnType<typeof setup>) {
  await t.start();
  t.http.expectOne(`${BASE}/7`).flush({ data: record });
  await t.settle();
  for (const kind of ['contacts', 'addresses', 'bank-accounts', 'custom-fields']) {
    t.http
      .expectOne(`${BASE}/7/${kind}`)
      .flush({ data: kind === 'contacts' ? [{ id: 3, name: 'Rita', is_primary: true }] : [] });
  }
  await t.settle();
}

describe('supplier record page', () => {
  it('opens a new supplier with the empty form and an unknown id with its message', async () => {
    const fresh = setup('new', null);
    await fresh.start();
    expect(fresh.el.textContent).toContain('FORNECEDOR / NOVO CADASTRO');
    expect(fresh.el.textContent).toContain('Criar fornecedor');
    fresh.fixture.destroy();
    TestBed.resetTestingModule();

    const unknown = setup('abc', 'general');
    await unknown.start();
    unknown.http.expectNone(`${BASE}/abc`);
    expect(unknown.el.textContent).toContain('Fornecedor não encontrado.');
  });

  it('keeps unsaved edits across tabs and saves both in one PUT', async () => {
    const t = setup('7', 'general');
    await openRecord(t);
    await t.type('#supplier-page-legal-name', 'Moinho Paulista S.A.');
    await t.tab('Comercial');
    expect(t.navigations).toEqual(['/u/0/org/0/suppliers/7/commercial']);
    t.http.expectNone(`${BASE}/7`);
    await t.type('input[name="payment_terms_days"]', '45');
    await t.tab('Geral');
    expect(t.el.querySelector<HTMLInputElement>('#supplier-page-legal-name')!.value).toBe(
      'Moinho Paulista S.A.',
    );
    await t.submit();
    const put = t.http.expectOne({ method: 'PUT', url: `${BASE}/7` });
    expect(put.request.body).toMatchObject({
      legal_name: 'Moinho Paulista S.A.',
      payment_terms_days: 45,
    });
    put.flush({ data: { ...record, legal_name: 'Moinho Paulista S.A.', payment_terms_days: 45 } });
    await t.settle();
    expect(t.toasts()).toContain('success: Fornecedor atualizado.');
  });

  it('holds the save while the payment terms do not read as whole days, on any tab', async () => {
    const t = setup('7', 'commercial');
    TestBed.inject(I18nService).setLocale('pt-BR');
    await openRecord(t);
    await t.type('input[name="payment_terms_days"]', '30,5');
    expect(t.el.textContent).toContain('Use um número inteiro.');
    await t.submit();
    t.http.expectNone({ method: 'PUT', url: `${BASE}/7` });
    expect(t.toasts()).toEqual(['warning: Corrija os campos destacados antes de salvar.']);
    // Away from its tab, the box is gone but what it holds still does not read.
    await t.tab('Geral');
    await t.submit();
    t.http.expectNone({ method: 'PUT', url: `${BASE}/7` });
    await t.tab('Comercial');
    expect(t.el.querySelector<HTMLInputElement>('input[name="payment_terms_days"]')!.value).toBe(
      '30,5',
    );
    await t.type('input[name="payment_terms_days"]', '31');
    await t.submit();
    const put = t.http.expectOne({ method: 'PUT', url: `${BASE}/7` });
    expect(put.request.body).toMatchObject({ payment_terms_days: 31 });
  });

  it('blocks the save on a required SELECT left empty, not on an untouched BOOLEAN', async () => {
    const t = setup('7', 'general', [
      { id: 4, code: 'aceita', name: 'Aceita devolução', field_type: 'BOOLEAN', is_required: true },
      {
        id: 5,
        code: 'porte',
        name: 'Porte',
        field_type: 'SELECT',
        is_required: true,
        configuration: { options: [' Pequeno ', 'Grande', ''] },
      },
    ]);
    await openRecord(t);
    const select = t.el.querySelector<HTMLSelectElement>('#supplier-custom-5')!;
    expect([...select.options].map((o) => o.textContent?.trim())).toEqual([
      'Selecione…',
      'Pequeno',
      'Grande',
    ]);
    expect(t.el.querySelector('#supplier-custom-4')!.parentElement!.textContent?.trim()).toBe(
      'Sim',
    );
    await t.submit();
    expect(t.toasts()).toContain('error: Preencha o campo obrigatório "Porte".');
    t.http.expectNone({ method: 'PUT', url: `${BASE}/7` });

    select.value = 'Grande';
    select.dispatchEvent(new Event('change'));
    await t.submit();
    t.http.expectOne({ method: 'PUT', url: `${BASE}/7` }).flush({ data: record });
    await t.settle();
    const values = t.http.expectOne({ method: 'PUT', url: `${BASE}/7/custom-fields` });
    expect(values.request.body).toEqual({ values: [{ custom_field_id: 5, value: 'Grande' }] });
  });

  it.each([
    ['204 with no body', null, { status: 204, statusText: 'No Content' }],
    ['an empty object', {}, undefined],
    ['data null', { data: null }, undefined],
  ])(
    'keeps the record after an update answered with %s, and saves it again with a PUT',
    async (_, answer, options) => {
      const t = setup('7', 'general', [
        { id: 5, code: 'obs', name: 'Observação', field_type: 'TEXT' },
      ]);
      await openRecord(t);
      await t.type('#supplier-page-legal-name', 'Moinho Paulista S.A.');
      await t.type('#supplier-custom-5', 'entrega às terças');
      await t.submit();
      t.http.expectOne({ method: 'PUT', url: `${BASE}/7` }).flush(answer, options);
      await t.settle();
      // The values still go out under the known id.
      t.http.expectOne({ method: 'PUT', url: `${BASE}/7/custom-fields` }).flush({ data: [] });
      await t.settle();
      expect(t.toasts()).toContain('success: Fornecedor atualizado.');
      expect(t.el.textContent).toContain('FORNECEDOR / #7');
      expect(t.el.querySelector('h1')!.textContent).toBe('Moinho');
      expect(t.el.querySelector<HTMLInputElement>('#supplier-page-legal-name')!.value).toBe(
        'Moinho Paulista S.A.',
      );
      expect(t.el.querySelector<HTMLInputElement>('#supplier-custom-5')!.value).toBe(
        'entrega às terças',
      );

      await t.submit();
      t.http.expectNone({ method: 'POST', url: BASE });
      const again = t.http.expectOne({ method: 'PUT', url: `${BASE}/7` });
      expect(again.request.body).toMatchObject({
        legal_name: 'Moinho Paulista S.A.',
        trade_name: 'Moinho',
        payment_terms_days: 30,
      });
    },
  );

  it('takes a created supplier as its record when its custom values fail, choices kept', async () => {
    const t = setup('new', null, [
      { id: 5, code: 'obs', name: 'Observação', field_type: 'TEXT' },
      {
        id: 6,
        code: 'porte',
        name: 'Porte',
        field_type: 'SELECT',
        is_required: true,
        configuration: { options: ['P', 'M'] },
      },
    ]);
    await t.start();
    await t.type('#supplier-page-legal-name', '  Nova Farinha ');
    await t.type('#supplier-custom-5', 'entrega às terças');
    const select = t.el.querySelector<HTMLSelectElement>('#supplier-custom-6')!;
    select.value = 'P';
    select.dispatchEvent(new Event('change'));
    await t.submit();
    const post = t.http.expectOne({ method: 'POST', url: BASE });
    expect(post.request.body.legal_name).toBe('Nova Farinha');
    post.flush({ data: { id: 9, legal_name: 'Nova Farinha', status: 'active' } });
    await t.settle();
    t.http
      .expectOne({ method: 'PUT', url: `${BASE}/9/custom-fields` })
      .flush({ error: 'invalid' }, { status: 422, statusText: 'Unprocessable' });
    await t.settle();
    expect(t.toasts()).toContain(
      'warning: O fornecedor foi salvo, mas alguns campos personalizados não foram gravados.',
    );
    expect(t.navigations).toEqual(['/u/0/org/0/suppliers/9/general']);

    // The new address is a fresh page that reads the supplier; the refused choices stay shown.
    t.remount();
    await t.start();
    t.http.expectOne(`${BASE}/9`).flush({ data: { id: 9, legal_name: 'Nova Farinha' } });
    await t.settle();
    for (const kind of ['contacts', 'addresses', 'bank-accounts']) {
      t.http.expectOne(`${BASE}/9/${kind}`).flush({ data: [] });
    }
    t.http.expectOne(`${BASE}/9/custom-fields`).flush({ data: [] });
    await t.settle();
    expect(t.el.textContent).toContain('FORNECEDOR / #9');
    expect(t.el.querySelector<HTMLInputElement>('#supplier-custom-5')!.value).toBe(
      'entrega às terças',
    );
    expect(t.el.querySelector<HTMLSelectElement>('#supplier-custom-6')!.value).toBe('P');

    await t.submit();
    t.http.expectNone({ method: 'POST', url: BASE });
    t.http.expectOne({ method: 'PUT', url: `${BASE}/9` }).flush({ data: { id: 9 } });
    await t.settle();
    expect(
      t.http.expectOne({ method: 'PUT', url: `${BASE}/9/custom-fields` }).request.body,
    ).toEqual({
      values: [
        { custom_field_id: 5, value: 'entrega às terças' },
        { custom_field_id: 6, value: 'P' },
      ],
    });
  });

  it('leaves a create answered without an id for the list, so no second save repeats it', async () => {
    const t = setup('new', null);
    await t.start();
    await t.type('#supplier-page-legal-name', 'Nova Farinha');
    await t.submit();
    t.http
      .expectOne({ method: 'POST', url: BASE })
      .flush(null, { status: 204, statusText: 'No Content' });
    await t.settle();
    expect(t.toasts()).toContain('success: Fornecedor criado.');
    expect(t.navigations).toEqual(['/u/0/org/0/suppliers']);
  });

  it('sends one archive however often "Arquivar" is pressed while it runs', async () => {
    const t = setup('7', 'general');
    await openRecord(t);
    const archive = () =>
      [...t.el.querySelectorAll<HTMLButtonElement>('.page-head-actions button')].find(
        (b) => b.textContent?.trim() === 'Arquivar',
      )!;
    archive().click();
    await t.settle();
    archive().click();
    await t.settle();
    const [patch, ...more] = t.http.match({ method: 'PATCH' });
    expect(more).toEqual([]);
    expect(patch.request.body).toEqual({ archived: true });
    patch.flush({ data: { ...record, is_archived: true } });
    await t.settle();
    expect(t.toasts().filter((m) => m === 'success: Fornecedor arquivado.')).toHaveLength(1);
  });

  it('asks before deleting a contact', async () => {
    const t = setup('7', 'contacts');
    await openRecord(t);
    expect(t.el.textContent).toContain('Rita');
    [...t.el.querySelectorAll<HTMLButtonElement>('button')]
      .find((b) => b.textContent?.trim() === 'Excluir')!
      .click();
    await t.settle();
    t.http.expectNone({ method: 'DELETE' });
    const dialog = document.querySelector('app-resource-confirm-dialog')!;
    expect(dialog.textContent).toContain('A exclusão é definitiva e não pode ser desfeita.');
    [...dialog.querySelectorAll<HTMLButtonElement>('button')]
      .find((b) => b.textContent?.trim() === 'Excluir')!
      .click();
    await t.settle();
    t.http.expectOne({ method: 'DELETE', url: `${BASE}/7/contacts/3` }).flush(null);
    await t.settle();
    expect(t.toasts()).toContain('success: Registro removido.');
    t.http.expectOne(`${BASE}/7/contacts`).flush({ data: [] });
  });
});
