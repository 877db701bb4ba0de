import { Component, signal } from '@angular/core';
import { ComponentFixture, TestBed } from '@angular/core/testing';
import { HttpTestingController, TestRequest } from '@angular/common/http/testing';
import { setupHttp } from '../../core/api/api-testing';
import { ToastService } from '../../core/toast/toast.service';
import { FormLayoutDocument } from './form-layout.models';
import { LayoutEditorComponent } from './layout-editor.component';

// jsdom has no drag events: a DragEvent with a working DataTransfer stand-in.
class TestDataTransfer {
  private readonly data = new Map<string, string>();
  effectAllowed = 'all';
  dropEffect = 'none';
  setData(type: string, value: string) {
    this.data.set(type, value);
  }
  getData(type: string) {
    return this.data.get(type) ?? '';
  }
}
class TestDragEvent extends MouseEvent {
  readonly dataTransfer: TestDataTransfer;
  constructor(type: string, init: MouseEventInit & { dataTransfer?: TestDataTransfer } = {}) {
    super(type, { bubbles: true, cancelable: true, ...init });
    this.dataTransfer = init.dataTransfer ?? new TestDataTransfer();
  }
}
(globalThis as { DragEvent?: unknown }).DragEvent ??= TestDragEvent;

const defaultLayout: FormLayoutDocument = {
  tabs: [
    {
      id: 'tab_overview',
      name: 'Geral',
      sections: [
        { id: 'main', name: 'Dados', description: '', columns: 2, fields: [{ id: 'core:email' }] },
      ],
    },
  ],
};
const stored: FormLayoutDocument = {
  requiredPlacement: 'separate_section',
  tabs: [
    {
      id: 't1',
      name: 'Cadastro',
      sections: [
        {
          id: 'req',
          name: 'Campos obrigatórios',
          description: '',
          columns: 2,
          isRequiredSection: true,
          fields: [{ id: 'core:name' }],
        },
        {
          id: 'a',
          name: 'Contato',
          description: '',
          columns: 2,
          fields: [{ id: 'core:email' }, { id: 'core:phone' }],
        },
        { id: 'b', name: 'Outros', description: '', columns: 1, fields: [] },
      ],
    },
  ],
};

@Component({
  imports: [LayoutEditorComponent],
  template: `<app-layout-editor
    [coreFields]="core"
    [requiredFieldIds]="['core:name']"
    [defaultLayout]="defaults"
    settingModule="customers"
    settingKey="customer_form"
    [scopeId]="scope()"
    (saved)="saves = saves + 1"
  />`,
})
class HostComponent {
  readonly core = [
    { id: 'core:name', name: 'Nome', type: 'TEXT' },
    { id: 'core:email', name: 'E-mail', type: 'EMAIL' },
    { id: 'core:phone', name: 'Telefone', type: 'PHONE' },
    { id: 'core:city', name: 'Cidade', type: 'TEXT' },
    { id: 'core:notes', name: 'Observações', type: 'TEXTAREA' },
  ];
  readonly defaults = defaultLayout;
  readonly scope = signal<string | null>('pj');
  saves = 0;
}

describe('app-layout-editor', () => {
  let http: HttpTestingController;
  let fixture: ComponentFixture<HostComponent>;
  let el: HTMLElement;

  const render = () => fixture.detectChanges();
  const saveButton = () =>
    Array.from(el.querySelectorAll('button')).find((b) =>
      b.textContent?.includes('Salvar layout'),
    )!;
  const sectionFields = () =>
    Array.from(el.querySelectorAll('.section')).map((s) =>
      Array.from(s.querySelectorAll<HTMLElement>('.field')).map((f) => f.dataset['field']),
    );
  const grid = (i: number) => el.querySelectorAll<HTMLElement>('.section__grid')[i];
  const field = (id: string) => el.querySelector<HTMLElement>(`.field[data-field="${id}"]`)!;
  const paletteItem = (name: string) =>
    el.querySelector<HTMLElement>(`[aria-label="Adicionar ${name}"]`)!;
  const dragTo = (source: HTMLElement | null, target: HTMLElement, text?: string) => {
    const transfer = new TestDataTransfer();
    if (text) transfer.setData('text/plain', text);
    const dataTransfer = transfer as unknown as DataTransfer;
    source?.dispatchEvent(new DragEvent('dragstart', { dataTransfer }));
    target.dispatchEvent(new DragEvent('dragover', { dataTransfer }));
    target.dispatchEvent(new DragEvent('drop', { dataTransfer }));
    source?.dispatchEvent(new DragEvent('dragend', { dataTransfer }));
    render();
  };
  const loadRequest = (): TestRequest => http.expectOne((r) => r.method === 'GET');
  const settle = async () => {
    await fixture.whenStable();
    render();
  };

  beforeEach(() => {
    http = setupHttp();
    fixture = TestBed.createComponent(HostComponent);
    el = fixture.nativeElement;
    render();
  });
  afterEach(() => http.verify());

  it('loads the scoped key and blocks saving until the load answers', async () => {
    const req = loadRequest();
    expect(req.request.urlWithParams).toBe('/api/v1/settings/organization?module=customers');
    expect(el.textContent).toContain('Carregando layout…');
    expect(saveButton().disabled).toBe(true);
    saveButton().click();
    http.expectNone((r) => r.method === 'POST');

    req.flush({
      data: [
        { key: 'customer_form', value: defaultLayout },
        { key: 'customer_form:pj', value: stored },
      ],
    });
    await settle();
    expect(sectionFields()).toEqual([['core:name'], ['core:email', 'core:phone'], []]);
    expect(saveButton().disabled).toBe(false);
  });

  it('after a failed load says so and never saves the default over the stored layout', async () => {
    loadRequest().flush({ error: 'down' }, { status: 503, statusText: 'Unavailable' });
    await settle();
    expect(el.querySelector('[role="alert"]')?.textContent).toContain(
      'Não foi possível carregar o layout salvo.',
    );
    expect(saveButton().disabled).toBe(true);
    saveButton().click();
    http.expectNone((r) => r.method === 'POST');
  });

  it('a retry after a failed load reads the stored layout, then saves it', async () => {
    loadRequest().flush({ error: 'down' }, { status: 503, statusText: 'Unavailable' });
    await settle();
    [...el.querySelectorAll<HTMLButtonElement>('[role="alert"] button')]
      .find((b) => b.textContent?.includes('Tentar novamente'))!
      .click();
    loadRequest().flush({ data: [{ key: 'customer_form:pj', value: stored }] });
    await settle();
    expect(sectionFields()).toEqual([['core:name'], ['core:email', 'core:phone'], []]);
    expect(saveButton().disabled).toBe(false);
    saveButton().click();
    http.expectOne((r) => r.method === 'POST').flush({});
  });

  describe('with a stored layout', () => {
    beforeEach(async () => {
      loadRequest().flush({ data: [{ key: 'customer_form:pj', value: stored }] });
      await settle();
    });

    it('dropping a field onto its own section changes nothing, whatever its place there', () => {
      dragTo(field('core:email'), grid(1));
      dragTo(field('core:phone'), grid(1));
      expect(sectionFields()).toEqual([['core:name'], ['core:email', 'core:phone'], []]);
      dragTo(field('core:email'), grid(2));
      expect(sectionFields()).toEqual([['core:name'], ['core:phone'], ['core:email']]);
    });

    it('ignores a drop whose drag began outside the editor, even naming a known field', () => {
      dragTo(null, grid(2), 'core:city');
      dragTo(null, grid(2), 'custom:99');
      expect(sectionFields()).toEqual([['core:name'], ['core:email', 'core:phone'], []]);
      expect(el.querySelector('.section--over')).toBeNull();
    });

    it('adds palette fields by drop and by click, and they leave the palette', () => {
      dragTo(paletteItem('Cidade'), grid(2));
      expect(sectionFields()[2]).toEqual(['core:city']);
      expect(paletteItem('Cidade')).toBeNull();
      paletteItem('Observações').click();
      render();
      expect(sectionFields()[0]).toEqual(['core:name', 'core:notes']);
      expect(el.querySelector('.palette__empty')?.textContent).toBe(
        'Todos os campos já estão no layout.',
      );
    });

    it('refuses to remove a locked field or the required section, with a warning', () => {
      const toasts = TestBed.inject(ToastService);
      const removeButtons = field('core:name').querySelector<HTMLButtonElement>(
        '[aria-label="Remover campo"]',
      )!;
      expect(removeButtons.disabled).toBe(true);
      el.querySelectorAll<HTMLButtonElement>('[aria-label="Excluir seção"]')[0].click();
      render();
      expect(toasts.toasts().map((t) => [t.tone, t.message])).toEqual([
        ['warning', 'A seção de campos obrigatórios não pode ser removida.'],
      ]);
      expect(el.querySelectorAll('.section')).toHaveLength(3);
    });

    it('saves the layout normalised, so a required field dragged away is back in its section', async () => {
      dragTo(field('core:name'), grid(2));
      expect(sectionFields()).toEqual([[], ['core:email', 'core:phone'], ['core:name']]);
      saveButton().click();
      render();
      const req = http.expectOne((r) => r.method === 'POST');
      expect(req.request.body.key).toBe('customer_form:pj');
      expect(req.request.body.module_name).toBe('customers');
      expect(
        req.request.body.value.tabs[0].sections.map((s: { fields: { id: string }[] }) =>
          s.fields.map((f) => f.id),
        ),
      ).toEqual([['core:name'], ['core:email', 'core:phone'], []]);
      expect(
        el.querySelector<HTMLButtonElement>('button[aria-busy="true"]')?.textContent?.trim(),
      ).toBe('Salvando…');
      req.flush({ data: {} });
      await settle();
      expect(fixture.componentInstance.saves).toBe(1);
      expect(TestBed.inject(ToastService).toasts().at(-1)?.message).toBe(
        'Layout salvo com sucesso.',
      );
    });

    it('keeps the layout and says so when saving fails', async () => {
      saveButton().click();
      render();
      http.expectOne((r) => r.method === 'POST').flush({}, { status: 500, statusText: 'Error' });
      await settle();
      expect(fixture.componentInstance.saves).toBe(0);
      expect(TestBed.inject(ToastService).toasts().at(-1)).toMatchObject({
        tone: 'error',
        message: 'Não foi possível salvar o layout.',
      });
      expect(sectionFields()).toHaveLength(3);
      expect(saveButton().disabled).toBe(false);
    });

    it('new-field dialog: a blank name keeps it open with an error, a name closes it with a notice', async () => {
      const toasts = TestBed.inject(ToastService);
      Array.from(el.querySelectorAll('button'))
        .find((b) => b.textContent?.includes('Adicionar novo campo'))!
        .click();
      await settle();
      const dialog = () => el.querySelector('[role="dialog"]');
      const create = () =>
        Array.from(dialog()!.querySelectorAll('button')).find(
          (b) => b.textContent?.trim() === 'Criar campo',
        )!;
      const name = dialog()!.querySelector<HTMLInputElement>(
        'input[placeholder="Ex.: Canal de origem"]',
      )!;
      expect(dialog()!.querySelector('select')!.value).toBe('TEXT');
      name.value = '   ';
      name.dispatchEvent(new Event('input'));
      create().click();
      await settle();
      expect(dialog()).not.toBeNull();
      name.value = ' Canal ';
      name.dispatchEvent(new Event('input'));
      create().click();
      await settle();
      expect(dialog()).toBeNull();
      expect(toasts.toasts().map((t) => [t.tone, t.message])).toEqual([
        ['error', 'Informe o nome do campo.'],
        ['info', '"Canal" será criado em Campos personalizados e liberado na paleta.'],
      ]);
    });

    it('shows no tab remove button with a single tab, and confirms before removing one of two', async () => {
      expect(el.querySelector('[title="Excluir aba"]')).toBeNull();
      Array.from(el.querySelectorAll('button'))
        .find((b) => b.textContent?.includes('Nova Aba'))!
        .click();
      render();
      const names = () =>
        Array.from(el.querySelectorAll<HTMLInputElement>('.tab-pill__name')).map((i) => i.value);
      expect(names()).toEqual(['Cadastro', 'Nova aba']);
      expect(el.textContent).toContain('Esta aba ainda não tem seções.');
      el.querySelector<HTMLButtonElement>('[aria-label="Excluir aba Cadastro"]')!.click();
      await settle();
      expect(el.querySelector('[role="dialog"]')?.getAttribute('aria-label')).toBe(
        "Excluir aba 'Cadastro'?",
      );
      expect(el.textContent).toContain(
        'Esta aba contém 3 seção(ões) que também serão removidas do layout.',
      );
      Array.from(el.querySelectorAll('button'))
        .find((b) => b.textContent?.trim() === 'Excluir aba')!
        .click();
      await settle();
      expect(names()).toEqual(['Nova aba']);
      expect(el.querySelector('[role="dialog"]')).toBeNull();
    });
  });
});
