import { TemplateRef } from '@angular/core';

export interface DataTableCellContext<T = unknown> {
  $implicit: T;
  row: T;
}

/** One column of `app-data-table`. */
export interface DataTableColumn<T = unknown> {
  key: string;
  header: string;
  align?: 'left' | 'center' | 'right';
  width?: string;
  cellTemplate?: TemplateRef<DataTableCellContext<T>>;
}
