import { Component, signal } from '@angular/core';
import { ComponentFixture, TestBed } from '@angular/core/testing';
import { I18nService } from '../../../core/i18n/i18n.service';
import { DrawerComponent } from '../drawer/drawer.component';
import { DrawerFooterDirective } from '../drawer/drawer-footer.directive';
import { ResourceConfirmDialogComponent } from '../resource-confirm-dialog/resource-confirm-dialog.component';
import { DialogActionsComponent } from './dialog-actions.component';
import { DialogComponent } from './dialog.component';

@Component({
  imports: [
    DialogComponent,
    ResourceConfirmDialogComponent,
    DrawerComponent,
    DrawerFooterDirective,
  ],
  template: `
    <button id="page-opener" (click)="drawerOpen.set(true)">Abrir</button>
    <app-drawer [open]="drawerOpen()" label="Cliente" (closed)="drawerAsks = drawerAsks + 1">
      <button id="drawer-first">Fechar painel</button>
      <button id="open-dialog" (click)="dialogOpen.set(true)">Editar</button>
      @if (withFooter()) {
        <div drawerFooter><button id="drawer-save">Salvar</button></div>
      }
    </app-drawer>
    <app-dialog
      [(open)]="dialogOpen"
      title="Editar cliente"
      (closed)="dialogClosed = dialogClosed + 1"
    >
      <input id="dialog-name" />
      <button id="open-confirm" (click)="confirmOpen.set(true)">Excluir</button>
    </app-dialog>
    <app-resource-confirm-dialog
      [(open)]="confirmOpen"
      [busy]="busy()"
      [destructive]="true"
      warningText="Não pode ser desfeito."
      (confirmed)="confirmations = confirmations + 1"
      (cancelled)="cancellations = cancellations + 1"
    />
  `,
})
class HostComponent {
  readonly drawerOpen = signal(false);
  readonly dialogOpen = signal(false);
  readonly confirmOpen = signal(false);
  readonly withFooter = signal(true);
  readonly busy = signal(false);
  drawerAsks = 0;
  dialogClosed = 0;
  confirmations = 0;
  cancellations = 0;
}

function key(name: string, shiftKey = false): KeyboardEvent {
  const event = new KeyboardEvent('keydown', {
    key: name,
    shiftKey,
    bubbles: true,
    cancelable: true,
  });
  (document.activeElement ?? document.body).dispatchEvent(event);
  return event;
}

describe('overlays', () => {
  let fixture: ComponentFixture<HostComponent>;
  let host: HostComponent;
  const $ = <E extends HTMLElement = HTMLElement>(selector: string) =>
    (fixture.nativeElement as HTMLElement).querySelector<E>(selector);
  const settle = async () => {
    fixture.detectChanges();
    await fixture.whenStable();
    fixture.detectChanges();
  };
  /** Focus moves once the overlay has rendered, on a later turn. */
  const focused = (check: () => void) => vi.waitFor(check);
  const click = async (selector: string) => {
    $(selector)!.focus();
    $(selector)!.click();
    await settle();
  };
  const active = () =>
    (document.activeElement as HTMLElement | null)?.id ||
    document.activeElement?.textContent?.trim();

  beforeEach(async () => {
    TestBed.inject(I18nService).setLocale('pt-BR');
    fixture = TestBed.createComponent(HostComponent);
    host = fixture.componentInstance;
    await settle();
  });
  afterEach(() => fixture.destroy());

  it('opens stacked, keeps Tab inside the top one, closes one per Escape and gives focus back each time', async () => {
    await click('#page-opener');
    await focused(() => expect(active()).toBe('drawer-first'));

    await click('#open-dialog');
    await focused(() =>
      expect((document.activeElement as HTMLElement).classList).toContain('dialog-close'),
    );

    await click('#open-confirm');
    const confirmCard = document.querySelector('app-resource-confirm-dialog .dialog-card')!;
    await focused(() => expect(confirmCard.contains(document.activeElement)).toBe(true));
    expect(confirmCard.getAttribute('aria-label')).toBe('Confirmar ação');
    expect(confirmCard.textContent).toContain('Não pode ser desfeito.');

    // Tab wraps at both ends of the confirmation only.
    const focusables = Array.from(
      confirmCard.querySelectorAll<HTMLElement>('button:not([disabled])'),
    );
    expect(focusables.map((b) => b.textContent?.trim())).toEqual(['', 'Cancelar', 'Confirmar']);
    focusables[2].focus();
    expect(key('Tab').defaultPrevented).toBe(true);
    expect(document.activeElement).toBe(focusables[0]);
    expect(key('Tab', true).defaultPrevented).toBe(true);
    expect(document.activeElement).toBe(focusables[2]);
    focusables[1].focus();
    expect(key('Tab').defaultPrevented).toBe(false);

    // Focus pulled out to the page behind comes back in on Tab.
    $('#page-opener')!.focus();
    key('Tab');
    expect(document.activeElement).toBe(focusables[0]);

    // Escape: the confirmation only.
    key('Escape');
    await settle();
    expect(host.confirmOpen()).toBe(false);
    expect(host.cancellations).toBe(1);
    expect(host.dialogOpen()).toBe(true);
    expect(host.drawerAsks).toBe(0);
    await focused(() => expect(active()).toBe('open-confirm'));

    // Now Tab is kept inside the dialog.
    const dialogCard = document.querySelector(
      'app-dialog > .dialog-backdrop .dialog-card, app-dialog .dialog-card',
    )!;
    const inDialog = Array.from(dialogCard.querySelectorAll<HTMLElement>('button, input'));
    inDialog[inDialog.length - 1].focus();
    key('Tab');
    expect(document.activeElement).toBe(inDialog[0]);

    // Escape: the dialog only.
    key('Escape');
    await settle();
    expect(host.dialogOpen()).toBe(false);
    expect(host.dialogClosed).toBe(1);
    expect(host.drawerAsks).toBe(0);
    await focused(() => expect(active()).toBe('open-dialog'));

    // Escape: the drawer asks; it stays until the parent closes it.
    key('Escape');
    await settle();
    expect(host.drawerAsks).toBe(1);
    expect($('.drawer-panel')).not.toBeNull();
    host.drawerOpen.set(false);
    await settle();
    expect($('.drawer-panel')).toBeNull();
    await focused(() => expect(active()).toBe('page-opener'));
  });

  it('confirm only emits and stays open; usable again when no longer loading', async () => {
    host.confirmOpen.set(true);
    await settle();
    const confirm = () =>
      Array.from(
        document.querySelectorAll<HTMLButtonElement>('app-resource-confirm-dialog button'),
      ).find((b) => ['Confirmar', 'Aguarde…'].includes(b.textContent?.trim() ?? ''))!;
    confirm().click();
    await settle();
    expect(host.confirmations).toBe(1);
    expect(host.confirmOpen()).toBe(true);

    host.busy.set(true);
    await settle();
    expect(confirm().textContent?.trim()).toBe('Aguarde…');
    expect(confirm().disabled).toBe(true);
    const cancel = Array.from(
      document.querySelectorAll<HTMLButtonElement>('app-resource-confirm-dialog button'),
    ).find((b) => b.textContent?.trim() === 'Cancelar')!;
    expect(cancel.disabled).toBe(true);
    confirm().click();
    expect(host.confirmations).toBe(1);

    host.busy.set(false);
    await settle();
    confirm().click();
    expect(host.confirmations).toBe(2);
    expect(host.cancellations).toBe(0);
  });

  it.each([
    ['the cancel button', 'app-dialog-actions app-button:first-child button'],
    ['the close button', 'app-resource-confirm-dialog .dialog-close'],
    ['the backdrop', 'app-resource-confirm-dialog .dialog-backdrop'],
  ])('closing through %s counts as cancel', async (_name, selector) => {
    host.confirmOpen.set(true);
    await settle();
    document.querySelector<HTMLElement>(selector)!.click();
    await settle();
    expect(host.confirmOpen()).toBe(false);
    expect(host.cancellations).toBe(1);
    expect(host.confirmations).toBe(0);
  });

  it('while loading, Escape, the close button and the backdrop leave the confirmation and the dialog under it open', async () => {
    host.dialogOpen.set(true);
    await settle();
    await click('#open-confirm');
    host.busy.set(true);
    await settle();
    key('Escape');
    document.querySelector<HTMLElement>('app-resource-confirm-dialog .dialog-close')!.click();
    document.querySelector<HTMLElement>('app-resource-confirm-dialog .dialog-backdrop')!.click();
    await settle();
    expect(host.confirmOpen()).toBe(true);
    expect(host.dialogOpen()).toBe(true);
    expect(host.cancellations).toBe(0);

    host.busy.set(false);
    await settle();
    key('Escape');
    await settle();
    expect(host.confirmOpen()).toBe(false);
    expect(host.cancellations).toBe(1);
    expect(host.dialogOpen()).toBe(true);
  });

  it('a click inside the card does not close the dialog', async () => {
    host.dialogOpen.set(true);
    await settle();
    $('#dialog-name')!.click();
    await settle();
    expect(host.dialogOpen()).toBe(true);
  });

  it('a drawer backdrop click asks to close and the drawer stays until the parent closes it', async () => {
    await click('#page-opener');
    $('.drawer-backdrop')!.click();
    await settle();
    expect(host.drawerAsks).toBe(1);
    expect($('.drawer-panel')?.getAttribute('aria-label')).toBe('Cliente');
  });

  it('without closeOnBackdrop a backdrop click keeps the dialog open', async () => {
    fixture.destroy();
    TestBed.resetTestingModule();
    TestBed.overrideTemplate(
      HostComponent,
      `<app-dialog [(open)]="dialogOpen" [closeOnBackdrop]="false"><input /></app-dialog>`,
    );
    fixture = TestBed.createComponent(HostComponent);
    host = fixture.componentInstance;
    host.dialogOpen.set(true);
    await settle();
    $('.dialog-backdrop')!.click();
    await settle();
    expect(host.dialogOpen()).toBe(true);
    expect($('.dialog-card')?.getAttribute('aria-label')).toBe('Janela de confirmação');
  });

  it('draws the drawer footer only with a drawerFooter element', async () => {
    host.drawerOpen.set(true);
    await settle();
    expect($('.drawer-footer #drawer-save')).not.toBeNull();
    host.withFooter.set(false);
    await settle();
    expect($('.drawer-footer')).toBeNull();
  });
});

@Component({
  imports: [DialogComponent, DialogActionsComponent],
  template: `
    <app-dialog
      [open]="open()"
      (openChange)="$event || close()"
      title="Nova pasta"
      [busy]="busy()"
      (closed)="closes = closes + 1"
    >
      <form id="busy-form" (submit)="$event.preventDefault(); save()">
        <input id="busy-name" />
      </form>
      <div dialog-footer>
        <app-dialog-actions
          [busy]="busy()"
          confirmLabel="Criar pasta"
          confirmType="submit"
          form="busy-form"
          (cancelled)="close()"
        />
      </div>
    </app-dialog>
  `,
})
class BusyHostComponent {
  readonly open = signal(true);
  readonly busy = signal(false);
  /** Keep the dialog open while saving, as a parent with its own check does. */
  refuses = false;
  saves = 0;
  asks = 0;
  closes = 0;

  save(): void {
    if (this.busy()) return;
    this.saves++;
    this.busy.set(true);
  }

  close(): void {
    this.asks++;
    if (!this.refuses || !this.busy()) this.open.set(false);
  }
}

describe('a dialog with a busy state', () => {
  const ways: [string, () => void][] = [
    [
      'Escape',
      () => window.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', cancelable: true })),
    ],
    ['the close button', () => document.querySelector<HTMLElement>('.dialog-close')!.click()],
    ['the backdrop', () => document.querySelector<HTMLElement>('.dialog-backdrop')!.click()],
    [
      '"Cancelar"',
      () => document.querySelector<HTMLElement>('app-dialog-actions app-button button')!.click(),
    ],
  ];
  const cases = ways.flatMap(([way, take]) => [
    [way, 'that closes whenever asked', false, take] as const,
    [way, 'that refuses while its request runs', true, take] as const,
  ]);

  it.each(cases)(
    '%s right after the confirm, before a render, leaves it open for a parent %s',
    async (_way, _parent, refuses, take) => {
      TestBed.inject(I18nService).setLocale('pt-BR');
      const fixture = TestBed.createComponent(BusyHostComponent);
      const host = fixture.componentInstance;
      host.refuses = refuses;
      const settle = async () => {
        fixture.detectChanges();
        await fixture.whenStable();
        fixture.detectChanges();
      };
      await settle();
      const card = () => document.querySelector('.dialog-card');
      const confirm = [
        ...document.querySelectorAll<HTMLButtonElement>('app-dialog-actions button'),
      ].find((b) => b.textContent?.trim() === 'Criar pasta')!;

      // The request starts; its busy state has not been drawn when the way out comes.
      confirm.click();
      expect(host.saves).toBe(1);
      take();
      await settle();
      expect([host.open(), card() !== null, host.asks, host.closes]).toEqual([true, true, 0, 0]);
      take();
      await settle();
      expect([host.open(), card() !== null, host.asks, host.closes]).toEqual([true, true, 0, 0]);

      // Once the request has ended the same way out closes it.
      host.busy.set(false);
      await settle();
      take();
      await settle();
      expect([host.open(), card() !== null, host.asks]).toEqual([false, false, 1]);
      fixture.destroy();
    },
  );

  it('a parent that keeps it open is obeyed: a way out does not hide it on its own', async () => {
    const fixture = TestBed.createComponent(BusyHostComponent);
    const host = fixture.componentInstance;
    host.refuses = true;
    fixture.detectChanges();
    // Busy in the parent, not yet in the dialog: the dialog asks, the parent says no.
    host.busy.set(true);
    document.querySelector<HTMLElement>('.dialog-close')!.click();
    fixture.detectChanges();
    expect([host.asks, host.open(), document.querySelector('.dialog-card') !== null]).toEqual([
      1,
      true,
      true,
    ]);
    fixture.destroy();
  });
});
