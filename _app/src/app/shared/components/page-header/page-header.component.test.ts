import { Component, signal } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { PageHeaderComponent } from './page-header.component';

@Component({
  imports: [PageHeaderComponent],
  template: `<app-page-header
    eyebrow="Arquivos"
    title="Seus arquivos"
    [accent]="accent()"
    [lead]="lead()"
    [description]="description()"
    [statusLabel]="statusLabel()"
    statusValue="42%"
    [progress]="progress()"
  >
    <button class="projected">Enviar</button>
  </app-page-header>`,
})
class HostComponent {
  readonly accent = signal<string | undefined>(undefined);
  readonly lead = signal<string | undefined>(undefined);
  readonly description = signal<string | undefined>('Tudo num lugar');
  readonly statusLabel = signal<string | undefined>('Uso');
  readonly progress = signal<number | undefined>(undefined);
}

describe('app-page-header', () => {
  function setup(change: (h: HostComponent) => void = () => undefined) {
    const fixture = TestBed.createComponent(HostComponent);
    change(fixture.componentInstance);
    fixture.detectChanges();
    return fixture.nativeElement as HTMLElement;
  }

  it('draws the full banner with status, projected content and a watermark', () => {
    const el = setup((h) => {
      h.accent.set('em ordem');
      h.progress.set(130);
    });
    expect(el.querySelector('h1')?.textContent).toContain('Seus arquivos');
    expect(el.querySelector('h1 .accent')?.textContent).toBe('em ordem');
    expect(el.querySelector('.status-value')?.textContent).toBe('42%');
    expect((el.querySelector('.progress span') as HTMLElement).style.width).toBe('100%');
    expect(el.querySelector('.projected')).not.toBeNull();
    expect(el.querySelector('.watermark')?.getAttribute('data-mark')).toBe('CONTROL');
  });

  it('draws no progress bar without progress', () => {
    expect(setup().querySelector('.progress')).toBeNull();
  });

  it('without a description draws the compact form with the lead and no projected content or status', () => {
    const el = setup((h) => {
      h.description.set(undefined);
      h.lead.set('Entre para continuar');
    });
    expect(el.querySelector('.lead')?.textContent).toBe('Entre para continuar');
    expect(el.querySelector('.projected')).toBeNull();
    expect(el.querySelector('.status')).toBeNull();
  });
});
