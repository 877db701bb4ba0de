import { ChangeDetectionStrategy, Component, computed, inject } from '@angular/core';

import { localSizeText, percentWidth, storageFigures } from '../core/api/storage-figures';
import { IconComponent } from '../shared/components/icon/icon.component';
import { StorageFilesStore } from './storage-files.store';

const grouped = new Intl.NumberFormat('en-US', { maximumFractionDigits: 0 });

/** What the organization's records take in the database, table by table. */
@Component({
  selector: 'app-storage-database-pane',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [IconComponent],
  template: `
    @let f = figures();
    <section class="pane">
      <header class="pane-head">
        <h3>Visibilidade de Dados &amp; Estrutura PostgreSQL</h3>
        <p>
          Monitore o consumo das tabelas operacionais da sua organização e métricas de
          infraestrutura de dados estruturados.
        </p>
      </header>
      <div class="figures">
        <div class="figure">
          <small>SUA ORGANIZAÇÃO (EST.)</small>
          <strong>{{ f.databaseOrgEstimated }}</strong>
          <span>{{ f.tableCount }} tabelas monitoradas</span>
        </div>
        <div class="figure">
          <small>TOTAL DO BANCO (CLUSTER)</small>
          <strong>{{ f.databaseTotal }}</strong>
          <span>PostgreSQL 16 · Total em disco</span>
        </div>
      </div>
      <div class="table-wrap">
        <table>
          <thead>
            <tr>
              <th scope="col">Entidade / Módulo</th>
              <th scope="col">Registros (Org)</th>
              <th scope="col">Dados</th>
              <th scope="col">Índices</th>
              <th scope="col">Tamanho Total</th>
              <th scope="col">% do Banco</th>
            </tr>
          </thead>
          <tbody>
            @for (row of rows(); track row.key) {
              <tr>
                <td>
                  <strong>{{ row.table.display_name }}</strong>
                  <small>{{ row.table.description }}</small>
                </td>
                <td>{{ row.records }}</td>
                <td>{{ size(row.table.formatted_size) }}</td>
                <td>{{ size(row.table.formatted_index) }}</td>
                <td>
                  <strong>{{ size(row.table.formatted_total) }}</strong>
                </td>
                <td>
                  <span class="share">
                    <span class="bar" aria-hidden="true"
                      ><span [style.width.%]="row.width"></span
                    ></span>
                    <span>{{ row.percent }}%</span>
                  </span>
                </td>
              </tr>
            }
          </tbody>
        </table>
      </div>
      <aside class="note">
        <app-icon name="shield-check" />
        <div>
          <strong>Políticas de Retenção &amp; Privacidade Ativas</strong>
          <p>
            Trilhas de auditoria e exportações temporárias de clientes expiram automaticamente de
            acordo com as diretrizes de LGPD e segurança da plataforma, otimizando o consumo de
            disco sem impactar o histórico fiscal.
          </p>
        </div>
      </aside>
    </section>
  `,
  styleUrl: './storage-panes.css',
})
export class StorageDatabasePaneComponent {
  protected readonly size = localSizeText;
  private readonly store = inject(StorageFilesStore);
  protected readonly figures = computed(() => storageFigures(this.store.metrics()));
  protected readonly rows = computed(() =>
    this.figures().tables.map((table, index) => ({
      key: table.table_name ?? `#${index}`,
      table,
      records: grouped.format(Number(table.records_count) || 0),
      percent: table.percent_of_db ?? 0,
      width: percentWidth(table.percent_of_db),
    })),
  );
}
