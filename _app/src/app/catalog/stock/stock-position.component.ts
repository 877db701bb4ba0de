import { ChangeDetectionStrategy, Component, input, output } from '@angular/core';
import { CatalogItem } from '../../core/api/catalog.models';
import { IconComponent } from '../../shared/components/icon/icon.component';
import { RegistryRefreshDirective } from '../../shared/registry/registry-refresh.directive';
import { RegistryRowActionsComponent } from '../../shared/registry/registry-row-actions.component';
import { RegistrySearchComponent } from '../../shared/registry/registry-search.component';
import { RegistryTableComponent } from '../../shared/registry/registry-table.component';
import { PositionRow, STOCK_TONE_LABELS, StockFilter, quantityText } from './stock-rules';

const FILTERS: readonly { id: StockFilter; label: string }[] = [
  { id: 'all', label: 'Todos' },
  { id: 'low', label: 'Baixo' },
  { id: 'out', label: 'Sem saldo' },
];

/** The stock position table with its search and filter buttons. */
@Component({
  selector: 'app-stock-position',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [
    IconComponent,
    RegistryRefreshDirective,
    RegistryRowActionsComponent,
    RegistrySearchComponent,
    RegistryTableComponent,
  ],
  templateUrl: './stock-position.component.html',
  styleUrls: ['../../shared/registry/registry-frame.css', './stock-shared.css', './stock.css'],
})
export class StockPositionComponent {
  readonly rows = input<readonly PositionRow[]>([]);
  readonly loading = input(false);
  readonly search = input('');
  readonly filter = input<StockFilter>('all');
  readonly canMove = input(false);
  readonly searchChange = output<string>();
  readonly filterChange = output<StockFilter>();
  readonly refresh = output<void>();
  readonly move = output<CatalogItem>();
  readonly opened = output<CatalogItem>();

  protected readonly filters = FILTERS;
  protected readonly toneLabels = STOCK_TONE_LABELS;
  protected readonly quantity = quantityText;
}
