import { Component } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { ConsoleDialogComponent } from '../../platform/console/console-dialog.component';
import { DialogComponent } from '../components/dialog/dialog.component';
import { PageHeaderComponent } from '../components/page-header/page-header.component';
import { ResourceConfirmDialogComponent } from '../components/resource-confirm-dialog/resource-confirm-dialog.component';

@Component({
  imports: [
    DialogComponent,
    PageHeaderComponent,
    ResourceConfirmDialogComponent,
    ConsoleDialogComponent,
  ],
  template: `
    <app-dialog [open]="true" title="Observações" />
    <app-page-header eyebrow="01" title="Clientes" />
    <app-resource-confirm-dialog [open]="true" title="Excluir cliente" />
    <app-console-dialog [open]="true" title="Novo feedback" description="Registre." />
  `,
})
class HostComponent {}

describe('components with a title input', () => {
  it('show the title inside and leave no tooltip over the whole component', async () => {
    const fixture = TestBed.createComponent(HostComponent);
    fixture.detectChanges();
    await fixture.whenStable();
    const host = fixture.nativeElement as HTMLElement;
    const cases: [string, string][] = [
      ['app-dialog', 'Observações'],
      ['app-page-header', 'Clientes'],
      ['app-resource-confirm-dialog', 'Excluir cliente'],
      ['app-console-dialog', 'Novo feedback'],
    ];
    for (const [selector, title] of cases) {
      const element = host.querySelector(selector)!;
      expect(element.hasAttribute('title'), selector).toBe(false);
      expect(element.textContent, selector).toContain(title);
    }
  });
});
