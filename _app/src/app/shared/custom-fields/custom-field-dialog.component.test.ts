import { Component, signal } from '@angular/core';
import { ComponentFixture, TestBed } from '@angular/core/testing';
import { I18nService } from '../../core/i18n/i18n.service';
import { CustomFieldDefinition } from './custom-field-types';
import { CustomFieldDialogComponent } from './custom-field-dialog.component';

@Component({
  imports: [CustomFieldDialogComponent],
  template: `<app-custom-field-dialog
    [open]="open()"
    [field]="field()"
    [showScope]="scope()"
    [busy]="busy()"
    title="Campos do Fornecedor"
    [error]="error()"
    (submitted)="sent.push($event)"
    (closed)="closes = closes + 1"
  />`,
})
class HostComponent {
  readonly open = signal(false);
  readonly field = signal<CustomFieldDefinition | null>(null);
  readonly scope = signal(true);
  readonly busy = signal(false);
  readonly error = signal('');
  sent: CustomFieldDefinition[] = [];
  closes = 0;
}

describe('app-custom-field-dialog', () => {
  let fixture: ComponentFixture<HostComponent>;
  let host: HostComponent;
  let el: HTMLElement;
  const render = async () => {
    fixture.detectChanges();
    await fixture.whenStable();
    fixture.detectChanges();
  };
  const control = <E extends HTMLElement>(label: string) => {
    const field = Array.from(el.querySelectorAll('app-form-field')).find((f) =>
      f.querySelector('label')?.textContent?.trim().startsWith(label),
    );
    return field?.querySelector<E>('input, select, textarea') ?? null;
  };
  const check = (label: string) =>
    Array.from(el.querySelectorAll<HTMLLabelElement>('.cf-checks label'))
      .find((l) => l.textContent?.trim() === label)!
      .querySelector('input')!;
  const type = async (
    target: HTMLInputElement | HTMLTextAreaElement | HTMLSelectElement,
    value: string,
  ) => {
    target.value = value;
    target.dispatchEvent(new Event(target instanceof HTMLSelectElement ? 'change' : 'input'));
    await render();
  };
  const button = (text: string) =>
    Array.from(el.querySelectorAll('button')).find((b) => b.textContent?.trim() === text)!;

  beforeEach(async () => {
    TestBed.inject(I18nService).setLocale('pt-BR');
    fixture = TestBed.createComponent(HostComponent);
    host = fixture.componentInstance;
    el = fixture.nativeElement;
    host.open.set(true);
    await render();
  });
  afterEach(() => fixture.destroy());

  it('opens a new field with its defaults and the lower-cased list name in the description', () => {
    expect(el.querySelector('h3')?.textContent).toBe('Novo campo');
    expect(el.textContent).toContain(
      'Os valores são preenchidos em campos do fornecedor. Os campos passam a valer em todos os registros.',
    );
    const typeSelect = control<HTMLSelectElement>('Tipo')!;
    expect(typeSelect.selectedOptions[0].textContent?.trim()).toBe('Texto curto');
    expect(typeSelect.options).toHaveLength(19);
    expect(control<HTMLInputElement>('Ordem')!.value).toBe('0');
    expect(control<HTMLSelectElement>('Aplicar em')!.selectedOptions[0].textContent?.trim()).toBe(
      'Produtos e serviços',
    );
    expect([check('Obrigatório').checked, check('Campo ativo').checked]).toEqual([false, true]);
    expect(control('Opções')).toBeNull();
    expect(button('Criar campo')).toBeTruthy();
  });

  it('asks for options for a multiple selection and sends them cleaned, name and code as typed', async () => {
    await type(control<HTMLSelectElement>('Tipo')!, 'MULTISELECT');
    const options = control<HTMLTextAreaElement>('Opções')!;
    expect(options.placeholder.startsWith('Ex.: Pequeno')).toBe(true);
    await type(control<HTMLInputElement>('Nome')!, ' Tamanho ');
    await type(control<HTMLInputElement>('Código')!, ' TAMANHO ');
    await type(control<HTMLInputElement>('Ordem')!, '4');
    await type(options, '\n a \nb');
    button('Criar campo').click();
    await render();
    expect(host.sent).toEqual([
      {
        code: ' TAMANHO ',
        name: ' Tamanho ',
        description: '',
        field_type: 'MULTISELECT',
        is_required: false,
        is_active: true,
        sort_order: 4,
        configuration: { options: ['a', 'b'] },
        applies_to: 'all',
      },
    ]);
  });

  it('emits nothing for a blank name and shows no message', async () => {
    await type(control<HTMLInputElement>('Nome')!, '   ');
    await type(control<HTMLInputElement>('Código')!, 'x');
    button('Criar campo').click();
    await render();
    expect(host.sent).toEqual([]);
    expect(el.querySelector('[role="alert"]')).toBeNull();
  });

  it('edits a field, rebuilding the draft when the field changes while open, and shows the parent error', async () => {
    host.field.set({
      id: 2,
      code: 'cor',
      name: 'Cor',
      field_type: 'SELECT',
      configuration: { options: ['Azul', 7 as never] },
    });
    host.error.set('Código já usado.');
    await render();
    expect(el.querySelector('h3')?.textContent).toBe('Editar campo');
    expect(control<HTMLInputElement>('Nome')!.value).toBe('Cor');
    expect(control<HTMLTextAreaElement>('Opções')!.value).toBe('Azul');
    expect(el.querySelector('.cf-error')?.textContent).toBe('Código já usado.');
    button('Salvar alterações').click();
    await render();
    expect(host.sent[0].configuration).toEqual({ options: ['Azul'] });
  });

  it('while saving shows "Salvando…", keeps cancel inert; cancel and the close button emit closed', async () => {
    host.busy.set(true);
    await render();
    expect(el.querySelector('button[aria-busy="true"]')?.textContent?.trim()).toBe('Salvando…');
    button('Cancelar').click();
    // No way out while saving: Escape, the backdrop and the close button do nothing.
    window.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', cancelable: true }));
    el.querySelector<HTMLElement>('.dialog-backdrop')!.click();
    el.querySelector<HTMLButtonElement>('[aria-label="Fechar"]')!.click();
    await render();
    expect(host.closes).toBe(0);
    expect(el.querySelector('.dialog-card')).not.toBeNull();
    host.busy.set(false);
    await render();
    button('Cancelar').click();
    await render();
    el.querySelector<HTMLButtonElement>('[aria-label="Fechar"]')!.click();
    expect(host.closes).toBe(2);
  });
});
