import { ConsoleDialogComponent } from './console-dialog.component';
import { ListPanelComponent } from './list-panel.component';
import { NameCellComponent } from './name-cell.component';
import { RowMenuComponent } from './row-menu.component';

/** What a governance list's template is made of: the frame, dialogs, name cells, row menus. */
export const consolePanelKit = [
  ListPanelComponent,
  ConsoleDialogComponent,
  NameCellComponent,
  RowMenuComponent,
] as const;
