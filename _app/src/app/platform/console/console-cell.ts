import type { TemplateRef } from '@angular/core';
import {
  DataTableCellContext,
  DataTableColumn,
} from '../../shared/components/data-table/data-table.models';

/** A cell template of a console table, read with `viewChild.required<ConsoleCell>('nameCell')`. */
export type ConsoleCell = TemplateRef<DataTableCellContext<never>>;

/** The "Ações" column every console table ends with: right-aligned, holding the row menu. */
export function actionsColumn<T>(width: string, cell: ConsoleCell): DataTableColumn<T> {
  return { key: 'actions', header: 'Ações', width, align: 'right', cellTemplate: cell };
}
