import { ChangeDetectionStrategy, Component, computed, inject } from '@angular/core';

import { localSizeText, percentWidth, storageFigures } from '../core/api/storage-figures';
import { StorageFilesStore } from './storage-files.store';
import { uploaderInitials } from './storage-format';

/** Who uploaded the organization's files, and how much each takes. */
@Component({
  selector: 'app-storage-rules-pane',
  changeDetection: ChangeDetectionStrategy.OnPush,
  template: `
    <section class="pane">
      <header class="pane-head">
        <h3>Auditoria de Consumo por Membro da Equipe</h3>
        <p>
          Saiba quais membros enviaram arquivos para a organização e o volume individual ocupado.
        </p>
      </header>
      <div class="table-wrap">
        <table>
          <thead>
            <tr>
              <th scope="col">Membro</th>
              <th scope="col">Arquivos Enviados</th>
              <th scope="col">Armazenamento Utilizado</th>
              <th scope="col">% do Uso da Empresa</th>
            </tr>
          </thead>
          <tbody>
            @for (row of rows(); track row.key) {
              <tr>
                <td>
                  <span class="member">
                    <span class="initials" aria-hidden="true">{{ row.initials }}</span>
                    <span
                      ><strong>{{ row.uploader.user_name }}</strong
                      ><small>{{ row.uploader.user_email }}</small></span
                    >
                  </span>
                </td>
                <td>{{ row.uploader.files_count ?? 0 }} arquivos</td>
                <td>{{ size(row.uploader.formatted_used) }}</td>
                <td>
                  <span class="share">
                    <span class="bar" aria-hidden="true"
                      ><span [style.width.%]="row.width"></span
                    ></span>
                    <span>{{ row.uploader.percent_of_org ?? 0 }}%</span>
                  </span>
                </td>
              </tr>
            } @empty {
              <tr>
                <td colspan="4" class="empty">
                  Nenhum upload registrado por membros da equipe até o momento.
                </td>
              </tr>
            }
          </tbody>
        </table>
      </div>
    </section>
  `,
  styleUrl: './storage-panes.css',
  styles: `
    .member {
      display: flex;
      align-items: center;
      gap: 10px;
    }
    .initials {
      display: inline-grid;
      place-items: center;
      flex: none;
      width: 32px;
      height: 32px;
      border-radius: 50%;
      background: var(--purple);
      color: #fff;
      font-size: 0.7rem;
      font-weight: 700;
    }
    .empty {
      color: var(--muted);
      text-align: center;
    }
  `,
})
export class StorageRulesPaneComponent {
  protected readonly size = localSizeText;
  private readonly store = inject(StorageFilesStore);
  protected readonly rows = computed(() =>
    storageFigures(this.store.metrics()).topUploaders.map((uploader, index) => ({
      key: String(uploader.user_id ?? `#${index}`),
      uploader,
      initials: uploaderInitials(uploader.user_name, uploader.user_email),
      width: percentWidth(uploader.percent_of_org),
    })),
  );
}
