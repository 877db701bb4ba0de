import { ChangeDetectionStrategy, Component, inject } from '@angular/core';
import { IconComponent } from '../../shared/components/icon/icon.component';
import { ReadNoticeComponent } from '../../shared/edit-session';
import { NavigationMenuStore } from './navigation-menu.store';
import {
  ItemField,
  addGroup,
  addItem,
  editItem,
  removeGroup,
  removeItem,
  renameGroup,
} from './navigation-editor';

/** The groups and links of the side menu that every user sees. */
@Component({
  selector: 'app-console-navigation',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [IconComponent, ReadNoticeComponent],
  template: `
    <header class="panel-head">
      <div>
        <span class="console-caption">02 / NAVEGAÇÃO</span>
        <h2>Menu da aplicação.</h2>
        <p>Gerencie grupos e links do menu lateral para todos os usuários.</p>
      </div>
      <span class="console-tag">MENU</span>
    </header>
    <form
      class="console-panel"
      [class.console-panel--loading]="store.busy()"
      [attr.aria-busy]="store.busy()"
      (submit)="$event.preventDefault(); store.save()"
    >
      <app-read-notice [session]="store.session" [failedMessages]="readFailures" cachedMessage="" />
      <!-- Nothing is edited before the stored menu was read: a late answer would replace it. -->
      <fieldset class="nav-fields" [disabled]="!store.loaded()">
        @for (group of store.groups(); track $index; let g = $index) {
          <section class="console-card">
            <div class="nav-group-head">
              <label class="console-field">
                Nome do grupo (ex: seu negócio)
                <input
                  [id]="'nav-group-' + g + '-label'"
                  [name]="'group_' + g"
                  required
                  [value]="group.label"
                  (input)="edit(renameGroup(store.groups(), g, text($event)))"
                />
              </label>
              <button
                type="button"
                class="console-btn"
                (click)="edit(removeGroup(store.groups(), g))"
              >
                Excluir grupo
              </button>
            </div>
            @for (item of group.items; track $index; let i = $index) {
              <div class="nav-item">
                @for (f of fields; track f.field) {
                  <label class="console-field">
                    {{ f.label }}
                    <input
                      [id]="'nav-item-' + g + '-' + i + '-' + f.suffix"
                      [name]="'item_' + g + '_' + i + '_' + f.suffix"
                      [required]="f.required"
                      [value]="item[f.field] ?? ''"
                      (input)="edit(editItem(store.groups(), g, i, f.field, text($event)))"
                    />
                  </label>
                }
                <button
                  type="button"
                  class="console-btn"
                  aria-label="Excluir item"
                  title="Excluir item"
                  (click)="edit(removeItem(store.groups(), g, i))"
                >
                  <app-icon name="trash" />
                </button>
              </div>
            }
            <div>
              <button type="button" class="console-btn" (click)="edit(addItem(store.groups(), g))">
                Adicionar item
              </button>
            </div>
          </section>
        }
        <div>
          <button type="button" class="console-btn" (click)="edit(addGroup(store.groups()))">
            Adicionar grupo de navegação
          </button>
        </div>
      </fieldset>
      <footer class="console-footer">
        <span>O menu será atualizado para todos os usuários ao salvar.</span>
        <button
          type="submit"
          class="console-btn console-btn--primary"
          [disabled]="!store.session.canSave()"
        >
          Salvar Navegação
        </button>
      </footer>
    </form>
  `,
  styles: `
    .nav-fields {
      display: contents;
    }
    .nav-group-head {
      display: flex;
      align-items: flex-end;
      gap: 12px;
    }
    .nav-group-head .console-field {
      flex: 1;
    }
    .nav-item {
      display: grid;
      grid-template-columns: repeat(4, minmax(0, 1fr)) auto;
      align-items: end;
      gap: 10px;
      padding-top: 10px;
      border-top: 1px solid var(--line);
    }
    @media (max-width: 720px) {
      .nav-item {
        grid-template-columns: minmax(0, 1fr);
      }
    }
  `,
})
export class NavigationPanelComponent {
  protected readonly store = inject(NavigationMenuStore);
  protected readonly fields: {
    field: ItemField;
    label: string;
    suffix: string;
    required: boolean;
  }[] = [
    { field: 'label', label: 'Rótulo', suffix: 'label', required: true },
    { field: 'route', label: 'Rota (ex: /dashboard)', suffix: 'route', required: true },
    { field: 'icon', label: 'Ícone', suffix: 'icon', required: true },
    { field: 'statusBadge', label: 'Badge (opcional)', suffix: 'badge', required: false },
  ];
  protected readonly readFailures = {
    menu: 'Não foi possível carregar o menu salvo; ele não pode ser salvo até ser lido.',
  };
  protected readonly addGroup = addGroup;
  protected readonly removeGroup = removeGroup;
  protected readonly addItem = addItem;
  protected readonly removeItem = removeItem;
  protected readonly renameGroup = renameGroup;
  protected readonly editItem = editItem;

  protected text(event: Event): string {
    return (event.target as HTMLInputElement).value;
  }

  protected edit(groups: ReturnType<typeof addGroup>): void {
    this.store.edit(groups);
  }
}
