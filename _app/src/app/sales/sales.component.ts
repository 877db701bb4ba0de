import {
  ChangeDetectionStrategy,
  Component,
  DestroyRef,
  ElementRef,
  ViewEncapsulation,
  computed,
  inject,
  signal,
  viewChild,
} from '@angular/core';
import { ActivatedRoute, Router } from '@angular/router';
import { firstValueFrom } from 'rxjs';
import { AuthStore } from '../core/session/auth-store';
import { ToastService } from '../core/toast/toast.service';
import { ModuleTabsComponent } from '../shared/module-kit/module-tabs.component';
import { ModuleTab } from '../shared/module-kit/module-tabs';
import { NewestAnswer } from '../shared/registry/newest-answer';
import { SalesComposerComponent } from './composer/sales-composer.component';
import { SalesCommandComponent } from './page/sales-command.component';
import { SalesHeroComponent } from './page/sales-hero.component';
import { SalesPipelineComponent } from './page/sales-pipeline.component';
import { SalesRegistryComponent } from './page/sales-registry.component';
import { SalesApiService } from './sales-api.service';
import { salesBaseRoute, statusToast } from './sales-page.logic';
import { nextStatus, saleKindFromPath, salesSections } from './sales-rules';
import {
  SaleAction,
  SaleDocument,
  SaleKind,
  SalesPagination,
  isInsufficientStock,
} from './sales.models';

const emptyPagination: SalesPagination = { page: 1, limit: 20, total: 0, totalPages: 0 };

/** The sales module: banner, figures, composer, pipeline, section tabs and registry. */
@Component({
  selector: 'app-sales',
  changeDetection: ChangeDetectionStrategy.OnPush,
  // The area's shared page styles, loaded with the area.
  encapsulation: ViewEncapsulation.None,
  imports: [
    SalesHeroComponent,
    SalesCommandComponent,
    SalesComposerComponent,
    SalesPipelineComponent,
    SalesRegistryComponent,
    ModuleTabsComponent,
  ],
  templateUrl: './sales.component.html',
  styleUrl: './sales.component.css',
})
export class SalesComponent {
  private readonly api = inject(SalesApiService);
  private readonly toast = inject(ToastService);
  private readonly auth = inject(AuthStore);
  private readonly router = inject(Router);
  private readonly route = inject(ActivatedRoute);
  private readonly composerRef = viewChild(SalesComposerComponent, { read: ElementRef });
  private readonly composer = viewChild(SalesComposerComponent);

  protected readonly section = signal<SaleKind>('sales');
  protected readonly pdvMode = signal(false);
  protected readonly listPage = signal(1);
  protected readonly listLoading = signal(false);
  protected readonly listError = signal<string | null>(null);
  protected readonly documents = signal<readonly SaleDocument[]>([]);
  protected readonly pagination = signal<SalesPagination>(emptyPagination);
  protected readonly selected = signal<SaleDocument | null>(null);
  /** Documents with a status change or completion running: their buttons wait for it. */
  protected readonly busy = signal<ReadonlySet<SaleDocument['id']>>(new Set());
  private readonly listAnswer = new NewestAnswer(inject(DestroyRef));

  protected readonly tabs = computed<ModuleTab[]>(() => {
    const base = salesBaseRoute(
      this.router.url,
      this.auth.activeUserIndex(),
      this.auth.activeOrganizationIndex(),
    );
    return salesSections.map((tab) => ({
      ...tab,
      path: tab.id === 'sales' ? base : `${base}/${tab.path}`,
    }));
  });
  protected readonly badge = (tabId: string) =>
    this.documents().filter((d) => d.kind === tabId).length;

  constructor() {
    let first = true;
    const sub = this.route.paramMap.subscribe((params) => {
      const path = params.get('section');
      this.pdvMode.set(path === 'pdv');
      this.section.set(saleKindFromPath(path));
      // At start the query's page is loaded once; later section changes start at page 1.
      const page = first
        ? Math.max(1, Number(this.route.snapshot.queryParamMap.get('page')) || 1)
        : 1;
      first = false;
      this.load(page);
    });
    inject(DestroyRef).onDestroy(() => sub.unsubscribe());
  }

  protected load(page: number): void {
    this.listLoading.set(true);
    this.listError.set(null);
    // Only the newest answer is shown; the page number moves once its page has loaded.
    this.listAnswer.run(this.api.list({ kind: this.section() }, page, 20), {
      next: (answer) => {
        this.listPage.set(page);
        this.documents.set(answer?.data ?? []);
        this.pagination.set(answer?.pagination ?? emptyPagination);
        this.listLoading.set(false);
      },
      error: () => {
        this.listError.set('Não foi possível carregar a lista.');
        this.listLoading.set(false);
      },
    });
  }

  protected reload(): void {
    this.load(this.listPage());
  }

  protected openCreate(): void {
    this.composer()?.openOperation(this.section());
    this.scrollToComposer();
  }

  protected continueDocument(event: { document: SaleDocument; target: SaleKind }): void {
    this.composer()?.openFromDocument(event.document, event.target);
    this.scrollToComposer();
  }

  private scrollToComposer(): void {
    (this.composerRef()?.nativeElement as HTMLElement | undefined)?.scrollIntoView?.({
      behavior: 'smooth',
      block: 'start',
    });
  }

  protected scrollToPipeline(): void {
    document.getElementById('pipeline')?.scrollIntoView?.({ behavior: 'smooth', block: 'start' });
  }

  /** One write per document at a time: a second click while one runs does nothing. */
  protected async act(event: { doc: SaleDocument; action: SaleAction }): Promise<void> {
    const id = event.doc.id;
    if (this.busy().has(id)) return;
    this.busy.update((ids) => new Set(ids).add(id));
    try {
      await this.run(event);
    } finally {
      this.busy.update((ids) => {
        const next = new Set(ids);
        next.delete(id);
        return next;
      });
    }
  }

  private async run(event: { doc: SaleDocument; action: SaleAction }): Promise<void> {
    if (event.action === 'complete') return this.complete(event.doc);
    const status = nextStatus(event.action, event.doc.status);
    if (!status) return;
    try {
      await firstValueFrom(this.api.setStatus(event.doc.id, status));
    } catch {
      this.toast.error('Não foi possível alterar o status.');
      return;
    }
    this.toast.success(statusToast(status));
    this.reload();
    const selected = this.selected();
    if (selected && selected.id === event.doc.id) this.selected.set({ ...selected, status });
  }

  private async complete(doc: SaleDocument): Promise<void> {
    if (doc.status === 'completed') {
      this.toast.info('Esta venda já foi concluída.');
      return;
    }
    try {
      const result = await firstValueFrom(this.api.smartComplete(doc.id));
      this.toast.success('Venda concluída e estoque baixado automaticamente.');
      const failed = (result.stockMovements ?? []).filter((m) => m.error).length;
      if (failed) this.toast.warning(`${failed} item(ns) não tiveram estoque baixado.`);
    } catch (error) {
      if (isInsufficientStock(error)) {
        const short = error.validation.filter((check) => !check.ok).length;
        this.toast.error(`Estoque insuficiente para ${short} item(ns). Verifique as linhas.`);
      } else {
        this.toast.error('Não foi possível concluir a venda.');
      }
      return;
    }
    this.reload();
    if (this.selected()?.id === doc.id) this.selected.set(null);
  }
}
