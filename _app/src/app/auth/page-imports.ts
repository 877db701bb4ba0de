import { ReactiveFormsModule } from '@angular/forms';
import { RouterLink } from '@angular/router';

import { IconComponent } from '../shared/components/icon/icon.component';
import { PageHeaderComponent } from '../shared/components/page-header/page-header.component';
import { AuthSubmitComponent } from './controls/auth-submit.component';
import { AuthSwitchComponent } from './controls/auth-switch.component';
import { CheckboxComponent } from './controls/checkbox.component';
import { FieldErrorPipe } from './controls/field-error.pipe';
import { FormStatusComponent } from './controls/form-status.component';
import { PasswordFieldComponent } from './controls/password-field.component';
import { PhoneFieldComponent } from './controls/phone-field.component';
import { StateCardComponent } from './controls/state-card.component';
import { TextFieldComponent } from './controls/text-field.component';
import { AuthShellComponent } from './shell/auth-shell.component';

/** What every sign-in page template draws with. */
export const authPageImports = [
  AuthShellComponent,
  AuthSubmitComponent,
  AuthSwitchComponent,
  CheckboxComponent,
  FieldErrorPipe,
  FormStatusComponent,
  IconComponent,
  PageHeaderComponent,
  PasswordFieldComponent,
  PhoneFieldComponent,
  ReactiveFormsModule,
  RouterLink,
  StateCardComponent,
  TextFieldComponent,
] as const;
