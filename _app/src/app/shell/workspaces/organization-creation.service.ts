import { HttpErrorResponse } from '@angular/common/http';
import { Injectable, inject } from '@angular/core';
import { Router } from '@angular/router';
import { firstValueFrom } from 'rxjs';

import { workspaceBase } from '../../core/routing/workspace-url';
import { readApiError } from '../../core/api/api-error';
import { storageFileUrl, StorageService } from '../../core/api/storage.service';
import { AuthApiService } from '../../core/auth/auth-api.service';
import { AuthStore } from '../../core/session/auth-store';
import {
  announceOrganizationProfile,
  writeOrganizationProfile,
} from '../../core/session/organization-profile';
import { OrganizationFormValues, firstOrganizationProfile } from './organization-form';
import { CreatedOrganization, OrganizationsService } from './organizations.service';
import { loadWorkspaceAccess } from '../../core/session/workspace-access';

/** A creation refused because the slug (or the name behind it) is taken. */
export function isSlugTaken(error: unknown): boolean {
  if (!(error instanceof HttpErrorResponse)) return false;
  return error.status === 409 || readApiError(error).error === 'slug_already_taken';
}

/** Creates an organization, files its first profile and makes it the active workspace. */
@Injectable({ providedIn: 'root' })
export class OrganizationCreationService {
  private readonly organizations = inject(OrganizationsService);
  private readonly storage = inject(StorageService);
  private readonly store = inject(AuthStore);
  private readonly authApi = inject(AuthApiService);
  private readonly router = inject(Router);

  /** Rejects only when the organization itself was not created. */
  async create(
    form: OrganizationFormValues,
    slug: string,
    logo: File | null,
  ): Promise<CreatedOrganization> {
    const created = await firstValueFrom(
      this.organizations.createOrganization(form.name.trim(), slug),
    );
    const logoUrl = logo ? await this.uploadLogo(logo, created.id) : null;
    const profile = firstOrganizationProfile(form, logoUrl);

    await firstValueFrom(this.organizations.saveProfile(created.id, profile)).catch(
      () => undefined,
    );
    writeOrganizationProfile(created.id, profile);
    this.store.addOrganization({
      id: created.id,
      name: created.name,
      role: 'ORGANIZATION_OWNER',
      isOwner: true,
      ...(logoUrl ? { logoUrl } : {}),
    });
    void loadWorkspaceAccess(this.store, this.authApi).then((applied) => {
      if (!applied) return;
      const { activeUserIndex, activeOrganizationIndex } = this.store.snapshot();
      void this.router.navigateByUrl(
        workspaceBase(activeUserIndex, activeOrganizationIndex, 'dashboard'),
      );
    });
    announceOrganizationProfile(profile);
    return created;
  }

  private async uploadLogo(file: File, organizationId: string): Promise<string | null> {
    try {
      const uploaded = await firstValueFrom(
        this.storage.uploadFile(
          file,
          'branding',
          'organization_logo',
          organizationId,
          null,
          organizationId,
        ),
      );
      return uploaded?.id !== undefined && uploaded?.id !== null
        ? storageFileUrl(uploaded.id)
        : null;
    } catch {
      return null;
    }
  }
}
