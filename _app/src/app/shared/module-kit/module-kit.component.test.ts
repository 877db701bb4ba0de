import { Component, signal } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { provideRouter } from '@angular/router';
import { RouterTestingHarness } from '@angular/router/testing';
import { I18nService } from '../../core/i18n/i18n.service';
import { ConfigurationNavigationComponent } from './configuration-navigation.component';
import { ModuleTabsComponent } from './module-tabs.component';
import { OperationalHealthComponent } from './operational-health.component';
import { ModuleTab } from './module-tabs';

@Component({
  imports: [ModuleTabsComponent, OperationalHealthComponent, ConfigurationNavigationComponent],
  template: `
    <app-module-tabs [tabs]="tabs" activeId="types" [badge]="badge" />
    <app-operational-health
      title="Saúde"
      code="CLI"
      summary="ok"
      attention="2 sem e-mail"
      [score]="87"
      [items]="[{ label: '3 clientes', detail: 'sem telefone' }]"
      [pendingChanges]="pending()"
      (syncRequested)="syncs = syncs + 1"
    />
    <app-configuration-navigation
      [items]="sections"
      activeItem="members"
      (itemChange)="picked = $event"
    >
      <p config-context>contexto</p>
    </app-configuration-navigation>
  `,
})
class HostComponent {
  readonly tabs: ModuleTab[] = [
    { id: 'list', path: 'lista', index: '01', label: 'Cadastro' },
    { id: 'types', path: 'tipos', index: '02', label: 'Tipos' },
    { id: 'tags', path: 'tags', index: '03', label: 'Tags' },
  ];
  readonly badge = (id: string) => ({ list: 0, types: '', tags: undefined })[id];
  readonly sections = [
    {
      id: 'general',
      path: 'general',
      title: 'Geral',
      description: 'Identidade',
      icon: 'settings',
      group: 'org',
    },
    {
      id: 'members',
      path: 'members',
      title: 'Membros',
      description: 'Usuários',
      icon: 'users',
      group: 'org',
    },
  ];
  readonly pending = signal(1);
  syncs = 0;
  picked = '';
}

describe('module kit components', () => {
  function setup() {
    TestBed.configureTestingModule({ providers: [provideRouter([])] });
    const fixture = TestBed.createComponent(HostComponent);
    fixture.detectChanges();
    return { fixture, host: fixture.componentInstance, el: fixture.nativeElement as HTMLElement };
  }

  it('draws tabs as links, marks the active one and shows a 0 badge but no empty one', () => {
    const { el } = setup();
    const links = Array.from(el.querySelectorAll<HTMLAnchorElement>('.module-tab'));
    expect(links.map((a) => a.getAttribute('href'))).toEqual(['/lista', '/tipos', '/tags']);
    expect(links.map((a) => a.getAttribute('aria-current'))).toEqual([null, 'page', null]);
    expect(links.map((a) => a.querySelector('.module-tab__badge')?.textContent ?? null)).toEqual([
      '0',
      null,
      null,
    ]);
  });

  it('links tabs from the module page whether or not a tab is showing', async () => {
    @Component({
      imports: [ModuleTabsComponent],
      template: `<app-module-tabs [tabs]="tabs" activeId="list" />`,
    })
    class PageComponent {
      readonly tabs: ModuleTab[] = [
        { id: 'list', path: '', index: '01', label: 'Cadastro' },
        { id: 'types', path: 'tipos', index: '02', label: 'Tipos' },
      ];
    }
    TestBed.configureTestingModule({
      providers: [
        provideRouter([
          { path: 'org/customers', component: PageComponent },
          { path: 'org/customers/:section', component: PageComponent },
        ]),
      ],
    });
    const harness = await RouterTestingHarness.create();
    const hrefs = () =>
      Array.from(harness.routeNativeElement!.querySelectorAll('a')).map((a) =>
        a.getAttribute('href'),
      );
    for (const url of ['/org/customers', '/org/customers/tipos']) {
      await harness.navigateByUrl(url);
      harness.detectChanges();
      expect(hrefs()).toEqual(['/org/customers', '/org/customers/tipos']);
    }
  });

  it('health panel counts pending changes and asks for the sync view', () => {
    const { fixture, host, el } = setup();
    const pendingLine = () => el.querySelector('.health__pending')!.textContent!.trim();
    expect(pendingLine()).toBe('1 alteração protegida neste dispositivo.');
    host.pending.set(2);
    fixture.detectChanges();
    expect(pendingLine()).toBe('2 alterações protegidas neste dispositivo.');
    expect(el.querySelector('.health__ordinal')!.textContent).toBe('01');
    el.querySelector<HTMLButtonElement>('.health__sync')!.click();
    expect(host.syncs).toBe(1);
  });

  it('health panel names itself inside and leaves no tooltip over the whole panel', () => {
    const { el } = setup();
    const panel = el.querySelector('app-operational-health')!;
    expect(panel.hasAttribute('title')).toBe(false);
    expect(panel.querySelector('.health')!.getAttribute('aria-label')).toBe('Saúde');
    expect(panel.querySelector('.health__title')!.textContent).toBe('Saúde');
  });

  it('section navigation marks the active section and emits the clicked id', () => {
    const { host, el } = setup();
    const items = Array.from(el.querySelectorAll<HTMLButtonElement>('.config-nav__item'));
    expect(items.map((b) => b.getAttribute('aria-current'))).toEqual([null, 'page']);
    expect(el.querySelector('[config-context]')?.textContent).toBe('contexto');
    items[0].click();
    expect(host.picked).toBe('general');
  });

  it.each([
    ['pt-BR', 'Seção'],
    ['en', 'Section'],
    ['es', 'Sección'],
  ])('the compact section select is labelled in %s', (locale, label) => {
    const { fixture, el } = setup();
    TestBed.inject(I18nService).setLocale(locale);
    fixture.detectChanges();
    expect(el.querySelector('.config-nav__compact > span')?.textContent).toBe(label);
  });
});
