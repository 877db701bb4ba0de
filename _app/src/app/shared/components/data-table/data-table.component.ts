import { NgTemplateOutlet } from '@angular/common';
import { ChangeDetectionStrategy, Component, computed, input } from '@angular/core';
import { SkeletonComponent } from '../skeleton/skeleton.component';
import {
  cellText,
  countArray,
  fillerRowCount,
  placeholderRowCount,
  rowIdentity,
} from './data-table-rows';
import { DataTableColumn } from './data-table.models';

const ROW_HEIGHT = 50;

/** A table that keeps a steady height whether loading, empty or half full. */
@Component({
  selector: 'app-data-table',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [NgTemplateOutlet, SkeletonComponent],
  templateUrl: './data-table.component.html',
  styleUrl: './data-table.component.css',
})
export class DataTableComponent<T = unknown> {
  readonly columns = input<DataTableColumn<T>[]>([]);
  readonly data = input<T[] | null | undefined>([]);
  readonly loading = input(false);
  readonly emptyMessage = input('Nenhum registro encontrado.');
  readonly trackByProp = input('id');
  readonly variant = input<'default' | 'embedded'>('default');
  readonly minimumRows = input(10);

  protected readonly rows = computed(() => this.data() ?? []);
  protected readonly placeholders = computed(() =>
    countArray(placeholderRowCount(this.minimumRows())),
  );
  protected readonly fillers = computed(() =>
    countArray(fillerRowCount(this.minimumRows(), this.rows().length)),
  );
  protected readonly emptyHeight = computed(() => Math.max(0, this.minimumRows()) * ROW_HEIGHT);
  protected readonly cellText = cellText;

  protected identity(row: T, index: number): unknown {
    return rowIdentity(row, index, this.trackByProp());
  }
}
