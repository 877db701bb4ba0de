import '../../../i18n/modules/products.copy';
import { ChangeDetectionStrategy, Component, inject, signal } from '@angular/core';
import { CatalogApiService } from '../../core/api/catalog-api.service';
import { CatalogCategory } from '../../core/api/catalog.models';
import { I18nService } from '../../core/i18n/i18n.service';
import { ToastService } from '../../core/toast/toast.service';
import { ButtonComponent } from '../../shared/components/button/button.component';
import { DialogActionsComponent } from '../../shared/components/dialog/dialog-actions.component';
import { DialogComponent } from '../../shared/components/dialog/dialog.component';
import { ResourceConfirmDialogComponent } from '../../shared/components/resource-confirm-dialog/resource-confirm-dialog.component';
import { RegistryLoadErrorComponent } from '../../shared/registry/registry-load-error.component';
import { ProductListStore } from './product-list.store';
import { CategoryForm, categoryFormOf, emptyCategoryForm } from './products-page';

/** The categories tab: cards, the category dialog and the removal's confirmation. */
@Component({
  selector: 'app-catalog-categories',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [
    DialogComponent,
    DialogActionsComponent,
    ButtonComponent,
    RegistryLoadErrorComponent,
    ResourceConfirmDialogComponent,
  ],
  template: `
    <section class="categories" aria-labelledby="catalog-categories-title">
      <header class="categories__head">
        <div>
          <h2 id="catalog-categories-title">{{ t('page.categoriesDialogTitle') }}</h2>
          <p>{{ t('page.categoriesLead') }}</p>
        </div>
        @if (canManage()) {
          <app-button size="sm" (click)="openDialog(null)">Nova categoria</app-button>
        }
      </header>
      @if (loadFailed()) {
        <app-registry-load-error
          [message]="t('page.categoriesLoadError')"
          [retryLabel]="t('registry.retry')"
          (retry)="store.loadCategories()"
        />
      }
      <div class="categories__grid">
        @for (c of categories(); track c.id) {
          <article class="categories__card">
            <span class="categories__swatch" [style.background]="c.color || '#7c3aed'"></span>
            <div class="categories__body">
              <h3>{{ c.name }}</h3>
              <p>{{ c.description || t('page.noDescription') }}</p>
              <span class="catalog-status" [class.inactive]="c.is_active === false">{{
                t(c.is_active === false ? 'page.categoryInactive' : 'page.categoryActive')
              }}</span>
            </div>
            @if (canManage()) {
              <div class="categories__actions">
                <button
                  type="button"
                  class="secondary-button button--sm"
                  [attr.aria-label]="t('registry.edit') + ' ' + c.name"
                  (click)="openDialog(c)"
                >
                  {{ t('registry.edit') }}
                </button>
                <button
                  type="button"
                  class="secondary-button button--sm categories__remove"
                  [attr.aria-label]="t('registry.delete') + ' ' + c.name"
                  (click)="askRemove(c)"
                >
                  {{ t('registry.delete') }}
                </button>
              </div>
            }
          </article>
        } @empty {
          @if (!loadFailed()) {
            <p class="categories__empty">{{ t('page.noCategories') }}</p>
          }
        }
      </div>
    </section>

    @let f = form();
    <app-dialog
      [open]="dialogOpen()"
      (openChange)="$event || close()"
      [title]="editing() ? 'Editar categoria' : 'Nova categoria'"
      maxWidth="540px"
      [busy]="busy()"
    >
      <form
        id="catalog-category-form"
        novalidate
        class="form-grid cols-2"
        (submit)="submit($event)"
      >
        <label class="cat-field field-full"
          ><span>{{ t('form.nameRequired') }}</span
          ><input
            name="name"
            required
            [value]="f.name"
            (input)="patch({ name: $any($event.target).value })"
        /></label>
        <label class="cat-field"
          ><span>Cor</span
          ><input
            type="color"
            name="color"
            [value]="f.color"
            (input)="patch({ color: $any($event.target).value })"
        /></label>
        <label class="boolean-field"
          ><input
            type="checkbox"
            name="is_active"
            [checked]="f.is_active"
            (change)="patch({ is_active: $any($event.target).checked })"
          />
          {{ t('page.categoryAvailable') }}</label
        >
        <label class="cat-field field-full"
          ><span>{{ t('form.description') }}</span
          ><textarea
            name="description"
            rows="2"
            [value]="f.description"
            (input)="patch({ description: $any($event.target).value })"
          ></textarea>
        </label>
      </form>
      <div dialog-footer>
        <app-dialog-actions
          [busy]="busy()"
          confirmLabel="Salvar categoria"
          [busyLabel]="t('page.saving')"
          confirmType="submit"
          form="catalog-category-form"
          (cancelled)="close()"
        />
      </div>
    </app-dialog>

    <app-resource-confirm-dialog
      [open]="!!target()"
      [title]="t('page.deleteCategoryConfirm') + ' ' + (target()?.name ?? '') + '?'"
      [description]="t('page.deleteCategoryDescription')"
      confirmLabel="Excluir"
      [destructive]="true"
      [busy]="busy()"
      (confirmed)="confirmRemove()"
      (cancelled)="cancelRemove()"
    />
  `,
  styleUrl: './catalog-categories.component.css',
})
export class CatalogCategoriesComponent {
  private readonly store = inject(ProductListStore);
  private readonly api = inject(CatalogApiService);
  private readonly toast = inject(ToastService);
  protected readonly t = inject(I18nService).copy('products');

  protected readonly categories = this.store.categories;
  protected readonly canManage = this.store.canManageCategories;
  /** The last read failed: the cards shown (if any) are the ones read before. */
  protected readonly loadFailed = this.store.categoriesFailed;
  /** A save or a removal is running. */
  protected readonly busy = signal(false);
  protected readonly dialogOpen = signal(false);
  protected readonly editing = signal<CatalogCategory | null>(null);
  protected readonly form = signal<CategoryForm>(emptyCategoryForm());
  /** The category whose removal waits for its confirmation. */
  protected readonly target = signal<CatalogCategory | null>(null);

  openDialog(category: CatalogCategory | null): void {
    if (!this.canManage()) return;
    this.editing.set(category);
    this.form.set(category ? categoryFormOf(category) : emptyCategoryForm());
    this.dialogOpen.set(true);
  }

  protected patch(change: Partial<CategoryForm>): void {
    this.form.update((f) => ({ ...f, ...change }));
  }

  protected close(): void {
    if (this.busy()) return;
    this.dialogOpen.set(false);
  }

  protected submit(event: Event): void {
    event.preventDefault();
    this.save(this.form(), this.editing()?.id ?? null);
  }

  private save(form: CategoryForm, id: number | null): void {
    if (!this.canManage() || this.busy()) return;
    const name = form.name.trim();
    if (name.length < 2) {
      this.toast.error(this.t('page.categoryNameTooShort'));
      return;
    }
    this.busy.set(true);
    this.api.saveCategory({ ...form, name }, id).subscribe({
      next: () => {
        this.busy.set(false);
        this.dialogOpen.set(false);
        this.store.loadCategories();
        this.toast.success(this.t('page.categorySaved'));
      },
      error: () => {
        this.busy.set(false);
        this.toast.error(this.t('page.categorySaveError'));
      },
    });
  }

  protected askRemove(category: CatalogCategory): void {
    if (!this.canManage()) return;
    this.target.set(category);
  }

  protected cancelRemove(): void {
    if (this.busy()) return;
    this.target.set(null);
  }

  protected confirmRemove(): void {
    const category = this.target();
    if (!category?.id || !this.canManage() || this.busy()) return;
    this.busy.set(true);
    this.api.removeCategory(category.id).subscribe({
      next: () => {
        this.busy.set(false);
        this.target.set(null);
        this.store.loadCategories();
        this.toast.success(this.t('page.categoryRemoved'));
      },
      error: () => {
        this.busy.set(false);
        this.target.set(null);
        this.toast.error(this.t('page.categoryRemoveError'));
      },
    });
  }
}
