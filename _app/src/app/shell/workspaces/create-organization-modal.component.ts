import {
  ChangeDetectionStrategy,
  Component,
  computed,
  inject,
  input,
  output,
  signal,
} from '@angular/core';

import { ToastService } from '../../core/toast/toast.service';
import { ButtonComponent } from '../../shared/components/button/button.component';
import { DialogActionsComponent } from '../../shared/components/dialog/dialog-actions.component';
import { DialogComponent } from '../../shared/components/dialog/dialog.component';
import { FormFieldComponent } from '../../shared/components/form-field/form-field.component';
import { isSlugTaken, OrganizationCreationService } from './organization-creation.service';
import {
  WEB_APP_HOST,
  brazilianStates,
  checkLogoFile,
  countryOptions,
  currencyOptions,
  logoAccept,
  organizationFormDefaults,
  organizationInitials,
  slugify,
  timezoneOptions,
} from './organization-form';

/** The dialog that creates a new organization (workspace). */
@Component({
  selector: 'app-create-organization-modal',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [DialogComponent, DialogActionsComponent, ButtonComponent, FormFieldComponent],
  templateUrl: './create-organization-modal.component.html',
  styleUrl: './create-organization-modal.component.css',
})
export class CreateOrganizationModalComponent {
  readonly isOpen = input(false);
  readonly closed = output<void>();

  private readonly toast = inject(ToastService);
  private readonly creation = inject(OrganizationCreationService);
  protected readonly webAppHost = inject(WEB_APP_HOST);

  protected readonly countries = countryOptions;
  protected readonly states = brazilianStates;
  protected readonly currencies = currencyOptions;
  protected readonly timezones = timezoneOptions;
  protected readonly logoAccept = logoAccept;

  protected readonly orgName = signal('');
  protected readonly orgSlug = signal('');
  protected readonly isSlugCustomized = signal(false);
  protected readonly country = signal<string>(organizationFormDefaults.country);
  protected readonly state = signal<string>(organizationFormDefaults.state);
  protected readonly currency = signal<string>(organizationFormDefaults.currency);
  protected readonly timezone = signal<string>(organizationFormDefaults.timezone);
  protected readonly logoFile = signal<File | null>(null);
  protected readonly logoPreview = signal<string | null>(null);
  protected readonly busy = signal(false);

  protected readonly initials = computed(() => organizationInitials(this.orgName()));
  protected readonly canSubmit = computed(() => this.orgName().trim() !== '' && !this.busy());

  protected onNameInput(value: string): void {
    this.orgName.set(value);
    if (!this.isSlugCustomized()) this.orgSlug.set(slugify(value));
  }

  // Kept as typed while typing (a hyphen may be the next word's start); cleaned on blur.
  protected onSlugInput(value: string): void {
    this.isSlugCustomized.set(true);
    this.orgSlug.set(value);
  }

  protected onSlugBlur(): void {
    this.orgSlug.set(slugify(this.orgSlug()));
  }

  protected onLogoChosen(input: HTMLInputElement): void {
    const file = input.files?.[0];
    input.value = '';
    if (!file) return;
    const check = checkLogoFile(file);
    if (check === 'too-large') {
      this.toast.warning('A imagem da logo deve ter no máximo 5 MB.');
      return;
    }
    if (check === 'not-image') {
      this.toast.error('Selecione uma imagem válida (PNG, JPG, SVG, WebP).');
      return;
    }
    this.logoFile.set(file);
    const reader = new FileReader();
    reader.onload = () => {
      // A file removed or replaced while it was read keeps no preview.
      if (this.logoFile() === file && typeof reader.result === 'string') {
        this.logoPreview.set(reader.result);
      }
    };
    reader.readAsDataURL(file);
  }

  protected removeLogo(): void {
    this.logoFile.set(null);
    this.logoPreview.set(null);
  }

  protected async submit(event?: Event): Promise<void> {
    event?.preventDefault();
    if (this.busy()) return;
    const name = this.orgName().trim();
    if (!name) {
      this.toast.error('O nome da organização é obrigatório.');
      return;
    }
    this.busy.set(true);
    const slug = slugify(this.orgSlug()) || slugify(name);
    this.orgSlug.set(slug);
    try {
      const created = await this.creation.create(
        {
          name,
          country: this.country(),
          state: this.state(),
          currency: this.currency(),
          timezone: this.timezone(),
        },
        slug,
        this.logoFile(),
      );
      this.busy.set(false);
      this.toast.success(`Organização "${created.name}" criada com sucesso!`);
      this.close();
    } catch (error) {
      this.busy.set(false);
      if (isSlugTaken(error)) {
        this.toast.warning('O identificador já está em uso. Tente outro nome ou slug.');
      } else {
        this.toast.error('Erro ao criar organização. Tente novamente.');
      }
    }
  }

  protected close(): void {
    this.orgName.set('');
    this.orgSlug.set('');
    this.isSlugCustomized.set(false);
    this.country.set(organizationFormDefaults.country);
    this.state.set(organizationFormDefaults.state);
    this.currency.set(organizationFormDefaults.currency);
    this.timezone.set(organizationFormDefaults.timezone);
    this.removeLogo();
    this.busy.set(false);
    this.closed.emit();
  }
}
