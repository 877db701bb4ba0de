import { ChangeDetectionStrategy, Component, ElementRef, inject } from '@angular/core';

import { IconComponent } from '../../shared/components/icon/icon.component';
import { SettingsContext } from '../shared/settings-context';
import { GeneralStore } from './general.store';

@Component({
  selector: 'app-settings-palette-picker',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [IconComponent],
  host: { '(document:click)': 'onDocumentClick($event)' },
  template: `
    @let active = state.palette();
    <div class="picker">
      <button
        type="button"
        class="pill"
        title="Clique para escolher a paleta de cores ativa"
        [attr.aria-expanded]="state.isPalettePickerOpen()"
        [disabled]="!ctx.rights().canManageOrganization"
        (click)="state.togglePalettePicker()"
      >
        <span class="swatches" aria-hidden="true">
          <i [style.background]="active.primary"></i><i [style.background]="active.secondary"></i
          ><i [style.background]="active.accent"></i>
        </span>
        <span class="pill-text"><small>PALETA ATIVA</small>{{ active.name }}</span>
        <span aria-hidden="true">{{ state.isPalettePickerOpen() ? '▲' : '▼' }}</span>
      </button>
      @if (state.isPalettePickerOpen()) {
        <div class="list">
          <strong>Paletas da Marca</strong>
          <small>Selecione um tema de cor</small>
          @for (palette of state.palettes; track palette.id) {
            <button
              type="button"
              class="option"
              [class.active]="palette.id === active.id"
              (click)="state.choosePalette(palette)"
            >
              <span class="swatches" aria-hidden="true">
                <i [style.background]="palette.primary"></i
                ><i [style.background]="palette.secondary"></i
                ><i [style.background]="palette.accent"></i>
              </span>
              <span class="option-name">{{ palette.name }}</span>
              @if (palette.id === active.id) {
                <app-icon name="check" />
              }
            </button>
          }
        </div>
      }
    </div>
  `,
  styles: `
    .picker {
      position: relative;
    }
    .pill,
    .option {
      display: flex;
      align-items: center;
      gap: 10px;
      border: 1px solid var(--line);
      background: var(--card);
      color: var(--ink);
      font: inherit;
      cursor: pointer;
    }
    .pill {
      padding: 8px 14px;
      border-radius: 999px;
    }
    .pill:disabled {
      opacity: 0.5;
      cursor: not-allowed;
    }
    .pill:focus-visible,
    .option:focus-visible {
      outline: 2px solid var(--gold);
      outline-offset: 2px;
    }
    .pill-text {
      display: grid;
      text-align: left;
      font-weight: 700;
    }
    .pill-text small,
    .list small {
      font-size: 0.66rem;
      font-weight: 800;
      letter-spacing: 0.08em;
      color: var(--muted);
    }
    .swatches {
      display: inline-flex;
    }
    .swatches i {
      width: 16px;
      height: 16px;
      margin-left: -4px;
      border: 2px solid var(--card);
      border-radius: 50%;
    }
    .list {
      position: absolute;
      right: 0;
      z-index: 20;
      display: grid;
      gap: 6px;
      width: 280px;
      margin-top: 8px;
      padding: 14px;
      border: 1px solid var(--line);
      border-radius: 16px;
      background: var(--card);
      box-shadow: 0 18px 40px rgba(0, 0, 0, 0.16);
    }
    .list strong {
      color: var(--ink);
    }
    .option {
      padding: 8px 10px;
      border-radius: 12px;
      text-align: left;
    }
    .option.active {
      border-color: var(--purple);
    }
    .option-name {
      flex: 1;
    }
  `,
})
export class PalettePickerComponent {
  protected readonly state = inject(GeneralStore);
  protected readonly ctx = inject(SettingsContext);
  private readonly host = inject<ElementRef<HTMLElement>>(ElementRef);

  protected onDocumentClick(event: Event): void {
    if (!this.state.isPalettePickerOpen()) return;
    if (event.target instanceof Node && this.host.nativeElement.contains(event.target)) return;
    this.state.closePalettePicker();
  }
}
