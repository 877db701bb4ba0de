import { DestroyRef, Injectable, computed, inject, signal } from '@angular/core';
import { switchMap, tap } from 'rxjs';
import { NewestAnswer } from '../../shared/registry/newest-answer';
import { GovernanceLists } from '../governance/governance-lists';
import { PlatformAdminService } from '../platform-admin.service';
import { BusinessType, DataModel } from '../platform.models';
import { domainsFrom, filterModels, filterTypes } from './template-values';

/** The template catalog of one console screen: business types and data models. */
@Injectable()
export class TemplateCatalogStore {
  private readonly api = inject(PlatformAdminService);
  private readonly lists = inject(GovernanceLists);

  readonly models = signal<DataModel[]>([]);
  readonly businessTypes = signal<BusinessType[]>([]);
  readonly loading = signal(false);
  readonly error = signal<string | null>(null);
  readonly search = signal('');
  readonly view = signal<'models' | 'types'>('models');

  readonly shownModels = computed(() => filterModels(this.models(), this.search()));
  readonly shownTypes = computed(() => filterTypes(this.businessTypes(), this.search()));
  readonly domains = computed(() => domainsFrom(this.lists.modules.rows()));

  private readonly newest = new NewestAnswer(inject(DestroyRef));

  load(): void {
    this.newest.cancel();
    this.loading.set(true);
    this.error.set(null);
    // The domains offered to a model are the business modules of the modules list.
    this.lists.modules.load();
    let typesLoaded = false;
    this.newest.run(
      this.api.listBusinessTypes().pipe(
        tap((answer) => {
          typesLoaded = true;
          this.businessTypes.set(Array.isArray(answer?.data) ? answer.data : []);
        }),
        switchMap(() => this.api.listModels()),
      ),
      {
        next: (answer) => {
          this.models.set(Array.isArray(answer?.data) ? answer.data : []);
          this.loading.set(false);
        },
        error: () => {
          this.loading.set(false);
          this.error.set(
            typesLoaded
              ? 'Não foi possível carregar os modelos.'
              : 'Não foi possível carregar os tipos de atuação.',
          );
        },
      },
    );
  }
}
