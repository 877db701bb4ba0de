import { ChangeDetectionStrategy, Component, inject } from '@angular/core';

import { IconComponent } from '../../shared/components/icon/icon.component';
import { ReadNoticeComponent } from '../../shared/edit-session';
import { SettingsContext } from '../shared/settings-context';
import { GeneralStore } from './general.store';
import { ProfileFields, brazilStates, countries, currencies, timeZones } from './org-profile';

type TextField = Exclude<keyof ProfileFields, 'orgLogoUrl'>;

@Component({
  selector: 'app-settings-profile-form',
  changeDetection: ChangeDetectionStrategy.OnPush,
  imports: [IconComponent, ReadNoticeComponent],
  templateUrl: './profile-form.component.html',
  styleUrls: ['../shared/settings-panel.css', './profile-form.component.css'],
})
export class ProfileFormComponent {
  protected readonly state = inject(GeneralStore);
  protected readonly ctx = inject(SettingsContext);
  protected readonly states = brazilStates;
  protected readonly countries = countries;
  protected readonly currencies = currencies;
  protected readonly timeZones = timeZones;
  protected readonly readFailures = {
    profile:
      'Não foi possível carregar os dados salvos da organização; eles não podem ser salvos até serem lidos.',
  };

  protected edit(field: TextField, event: Event): void {
    this.state.set(
      field,
      (event.target as HTMLInputElement | HTMLSelectElement | HTMLTextAreaElement).value,
    );
  }

  protected submit(event: Event): void {
    event.preventDefault();
    void this.state.save();
  }
}
