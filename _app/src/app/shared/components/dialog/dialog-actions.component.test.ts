import { Component, signal } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { I18nService } from '../../../core/i18n/i18n.service';
import { DialogActionsComponent, type DialogConfirmTone } from './dialog-actions.component';

@Component({
  imports: [DialogActionsComponent],
  template: `
    <form id="edit-form" (submit)="$event.preventDefault(); submits = submits + 1"></form>
    <app-dialog-actions
      confirmLabel="Salvar cliente"
      [busy]="busy()"
      [busyLabel]="busyLabel()"
      [confirmBusy]="confirmBusy()"
      [cancelLabel]="cancelLabel()"
      [confirmDisabled]="confirmDisabled()"
      [confirmType]="confirmType()"
      [form]="form()"
      [tone]="tone()"
      (confirmed)="confirms = confirms + 1"
      (cancelled)="cancels = cancels + 1"
    />
  `,
})
class HostComponent {
  readonly busy = signal(false);
  readonly busyLabel = signal('');
  readonly confirmBusy = signal<boolean | undefined>(undefined);
  readonly cancelLabel = signal('');
  readonly confirmDisabled = signal(false);
  readonly confirmType = signal<'button' | 'submit'>('button');
  readonly form = signal('');
  readonly tone = signal<DialogConfirmTone>('primary');
  confirms = 0;
  cancels = 0;
  submits = 0;
}

describe('app-dialog-actions', () => {
  beforeEach(() => TestBed.inject(I18nService).setLocale('pt-BR'));

  function setup() {
    const fixture = TestBed.createComponent(HostComponent);
    fixture.detectChanges();
    const host = fixture.componentInstance;
    const buttons = () => [
      ...(fixture.nativeElement as HTMLElement).querySelectorAll<HTMLButtonElement>(
        'app-dialog-actions button',
      ),
    ];
    const cancel = () => buttons()[0];
    const confirm = () => buttons()[1];
    const update = (change: () => void) => {
      change();
      fixture.detectChanges();
    };
    return { host, cancel, confirm, update };
  }

  it('emits confirmed and cancelled; while busy both buttons are inert and the confirm says so', () => {
    const { host, cancel, confirm, update } = setup();
    confirm().click();
    cancel().click();
    expect([host.confirms, host.cancels]).toEqual([1, 1]);

    update(() => host.busy.set(true));
    expect([cancel().disabled, confirm().disabled]).toEqual([true, true]);
    expect(confirm().textContent?.trim()).toBe('Salvando…');
    expect(confirm().getAttribute('aria-busy')).toBe('true');
    confirm().click();
    cancel().click();
    expect([host.confirms, host.cancels]).toEqual([1, 1]);

    update(() => host.busyLabel.set('Excluindo…'));
    expect(confirm().textContent?.trim()).toBe('Excluindo…');

    update(() => host.busy.set(false));
    expect(confirm().textContent?.trim()).toBe('Salvar cliente');
    expect([cancel().disabled, confirm().disabled]).toEqual([false, false]);
  });

  it('keeps the confirm inert but unlabelled while another action of the dialog is busy', () => {
    const { host, cancel, confirm, update } = setup();
    update(() => {
      host.busy.set(true);
      host.confirmBusy.set(false);
    });
    expect([cancel().disabled, confirm().disabled]).toEqual([true, true]);
    expect(confirm().textContent?.trim()).toBe('Salvar cliente');
    expect(confirm().hasAttribute('aria-busy')).toBe(false);
    confirm().click();
    expect(host.confirms).toBe(0);
  });

  it('disables only the confirm when confirmDisabled is set', () => {
    const { host, cancel, confirm, update } = setup();
    update(() => host.confirmDisabled.set(true));
    expect([cancel().disabled, confirm().disabled]).toEqual([false, true]);
    confirm().click();
    cancel().click();
    expect([host.confirms, host.cancels]).toEqual([0, 1]);
  });

  it.each([
    ['pt-BR', 'Cancelar', 'Salvando…'],
    ['en', 'Cancel', 'Saving…'],
    ['es', 'Cancelar', 'Guardando…'],
  ] as const)('reads the %s dictionary unless labels are given', (locale, cancelText, busyText) => {
    const { host, cancel, confirm, update } = setup();
    update(() => {
      TestBed.inject(I18nService).setLocale(locale);
      host.busy.set(true);
    });
    expect(cancel().textContent?.trim()).toBe(cancelText);
    expect(confirm().textContent?.trim()).toBe(busyText);

    update(() => host.cancelLabel.set('Fechar'));
    expect(cancel().textContent?.trim()).toBe('Fechar');
  });

  it('submits the named form and takes the danger tone', () => {
    const { host, confirm, update } = setup();
    expect(confirm().type).toBe('button');
    expect(confirm().hasAttribute('form')).toBe(false);
    confirm().click();
    expect(host.submits).toBe(0);

    update(() => {
      host.confirmType.set('submit');
      host.form.set('edit-form');
      host.tone.set('danger');
    });
    expect(confirm().type).toBe('submit');
    expect(confirm().getAttribute('form')).toBe('edit-form');
    expect(confirm().classList).toContain('dialog-actions__danger');
    confirm().click();
    expect(host.submits).toBe(1);
  });

  it.each([
    ['confirm only', false, 'Confirmar', ['Limpar', 'Rascunho', 'Confirmar']],
    ['cancel only', true, '', ['Limpar', 'Fechar', 'Rascunho']],
    ['both', true, 'Confirmar', ['Limpar', 'Fechar', 'Rascunho', 'Confirmar']],
  ] as const)(
    'draws a footer with %s, the projected actions first or before the confirm',
    (_, showCancel, confirmLabel, labels) => {
      const fixture = TestBed.createComponent(PartialHostComponent);
      fixture.componentInstance.showCancel.set(showCancel);
      fixture.componentInstance.confirmLabel.set(confirmLabel);
      fixture.detectChanges();
      const buttons = [...(fixture.nativeElement as HTMLElement).querySelectorAll('button')];
      expect(buttons.map((b) => b.textContent?.trim())).toEqual(labels);
    },
  );
});

@Component({
  imports: [DialogActionsComponent],
  template: `
    <app-dialog-actions
      cancelLabel="Fechar"
      [confirmLabel]="confirmLabel()"
      [showCancel]="showCancel()"
    >
      <button type="button" before-confirm>Rascunho</button>
      <button type="button">Limpar</button>
    </app-dialog-actions>
  `,
})
class PartialHostComponent {
  readonly confirmLabel = signal('');
  readonly showCancel = signal(true);
}
