import { TestBed } from '@angular/core/testing';
import { openConsole } from '../console/console-testing';

describe('template catalog panel', () => {
  afterEach(() => TestBed.resetTestingModule());

  async function catalog() {
    const c = await openConsole('templates');
    c.answerStartup();
    c.pending('GET /api/v1/modules/all')[0].flush({ data: [], total: 0 });
    c.pending('GET /api/v1/template-admin/business-types')[0].flush({
      data: [
        { id: 1, code: 'retail', name: 'Varejo', is_active: true },
        { id: 2, code: 'legacy', name: 'Legado', is_active: false },
      ],
    });
    c.pending('GET /api/v1/template-admin/models')[0].flush({
      data: [
        {
          id: 7,
          business_type_id: 2,
          domain_key: 'customers',
          code: 'old',
          name: 'Antigo',
          description: '',
          status: 'archived',
          definition: {},
        },
      ],
    });
    await c.render();
    return c;
  }
  const input = (el: HTMLElement, selector: string, value: string) => {
    const target = el.querySelector(selector) as HTMLInputElement | HTMLSelectElement;
    target.value = value;
    target.dispatchEvent(new Event(target instanceof HTMLSelectElement ? 'change' : 'input'));
    return target;
  };

  it('keeps "Ativo:" as typed while the options have focus, and reformats them on blur', async () => {
    const c = await catalog();
    c.button('Novo modelo').click();
    await c.render();
    c.button('Adicionar seção').click();
    await c.render();
    c.button('Adicionar campo').click();
    await c.render();
    input(c.el, '[name=fieldType0-0]', 'select');
    await c.render();
    const options = c.el.querySelector('[name=fieldOptions0-0]') as HTMLInputElement;
    options.dispatchEvent(new Event('focus'));
    input(c.el, '[name=fieldOptions0-0]', 'Ativo:');
    await c.render();
    expect(options.value).toBe('Ativo:');
    input(c.el, '[name=fieldOptions0-0]', 'Ativo:active,Em análise');
    options.dispatchEvent(new Event('blur'));
    await c.render();
    expect((c.el.querySelector('[name=fieldOptions0-0]') as HTMLInputElement).value).toBe(
      'Ativo:active, Em análise:em_an_lise',
    );
  });

  it('offers a deactivated type only to the model that has it, and keeps the editor after a failed save', async () => {
    const c = await catalog();
    c.button('Novo modelo').click();
    await c.render();
    const typeNames = () =>
      [...c.el.querySelectorAll('[name=business_type_id] option')].map((o) =>
        o.textContent?.trim(),
      );
    expect(typeNames()).toEqual(['Selecione um tipo', 'Varejo']);
    c.button('Cancelar').click();
    await c.render();
    (c.el.querySelector('tr.data-row .user-menu__trigger') as HTMLButtonElement).click();
    await c.render();
    c.button('Editar modelo').click();
    await c.render();
    expect(typeNames()).toEqual(['Selecione um tipo', 'Varejo', 'Legado']);
    input(c.el, '[name=name]', 'Antigo renovado');
    c.button('Salvar modelo').click();
    const [put] = c.pending('PUT /api/v1/template-admin/models/7');
    expect(put.request.body).toMatchObject({
      business_type_id: 2,
      name: 'Antigo renovado',
      definition: { sections: [] },
    });
    put.flush({ error: 'Código de modelo já cadastrado.' }, { status: 409, statusText: 'x' });
    await c.render();
    expect(c.toasts.error).toHaveBeenCalledWith('Código de modelo já cadastrado.');
    expect((c.el.querySelector('[name=name]') as HTMLInputElement).value).toBe('Antigo renovado');
  });
});
