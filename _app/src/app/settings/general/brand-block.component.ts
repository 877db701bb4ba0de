import { ChangeDetectionStrategy, Component, ElementRef, inject, viewChild } from '@angular/core';

import { IconComponent } from '../../shared/components/icon/icon.component';
import { OrgLogoComponent } from '../../shared/components/org-logo/org-logo.component';
import { SettingsContext } from '../shared/settings-context';
import { GeneralStore } from './general.store';
import { PalettePickerComponent } from './palette-picker.component';

@Component({
  selector: 'app-settings-brand',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [IconComponent, OrgLogoComponent, PalettePickerComponent],
  template: `
    @let f = state.fields();
    <div class="card brand">
      <app-org-logo
        class="brand-logo"
        [src]="f.orgLogoUrl"
        [name]="f.orgName"
        [initials]="state.initials()"
        [style.background]="state.palette().primary"
        [style.color]="state.palette().contrastText"
      />
      <div class="brand-text">
        <small>MARCA DA ORGANIZAÇÃO</small>
        <strong>{{ f.orgName || 'Nome da Organização' }}</strong>
        <p>Identifica a empresa em espaços, documentos e dispositivos conectados.</p>
        <div class="brand-actions">
          <button
            type="button"
            class="btn"
            [disabled]="
              state.logoBusy() || !ctx.rights().canManageOrganization || !state.session.canSave()
            "
            (click)="triggerLogoUpload()"
          >
            <app-icon name="camera" />
            {{
              state.logoBusy()
                ? 'Enviando logo...'
                : f.orgLogoUrl
                  ? 'Alterar logo'
                  : 'Adicionar logo'
            }}
          </button>
          @if (f.orgLogoUrl) {
            <button
              type="button"
              class="btn"
              [disabled]="!ctx.rights().canManageOrganization || !state.session.canSave()"
              (click)="state.removeLogo()"
            >
              <app-icon name="close" /> Remover logo
            </button>
          }
          <input
            #fileInput
            id="org-logo-file-input"
            type="file"
            hidden
            accept="image/png, image/jpeg, image/svg+xml, image/webp"
            (change)="state.onLogoSelected(fileInput)"
          />
        </div>
      </div>
      <app-settings-palette-picker />
    </div>
  `,
  styleUrl: '../shared/settings-panel.css',
  styles: `
    .brand {
      display: flex;
      flex-wrap: wrap;
      align-items: center;
      gap: 20px;
    }
    .brand-logo {
      --org-logo-size: 84px;
      border-radius: 22px;
      font-size: 1.6rem;
    }
    .brand-text {
      flex: 1 1 260px;
      display: grid;
      gap: 4px;
    }
    .brand-text small {
      font-size: 0.68rem;
      font-weight: 800;
      letter-spacing: 0.08em;
      color: var(--muted);
    }
    .brand-text strong {
      font-family: var(--font-display);
      font-size: 1.3rem;
      color: var(--ink);
    }
    .brand-text p {
      margin: 0;
      color: var(--muted);
    }
    .brand-actions {
      display: flex;
      flex-wrap: wrap;
      gap: 8px;
      margin-top: 8px;
    }
  `,
})
export class BrandBlockComponent {
  protected readonly state = inject(GeneralStore);
  protected readonly ctx = inject(SettingsContext);
  private readonly fileInput = viewChild.required<ElementRef<HTMLInputElement>>('fileInput');

  protected triggerLogoUpload(): void {
    if (!this.ctx.rights().canManageOrganization) return;
    this.fileInput().nativeElement.click();
  }
}
