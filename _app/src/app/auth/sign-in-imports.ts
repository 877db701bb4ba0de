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
import { TextFieldComponent } from './controls/text-field.component';
import { AuthShellComponent } from './shell/auth-shell.component';

/**
 * What the sign-in page draws with; a file of its own so the first page's chunk does not bring
 * the other pages' controls along.
 */
export const signInImports = [
  AuthShellComponent,
  AuthSubmitComponent,
  AuthSwitchComponent,
  CheckboxComponent,
  FieldErrorPipe,
  FormStatusComponent,
  IconComponent,
  PageHeaderComponent,
  PasswordFieldComponent,
  ReactiveFormsModule,
  RouterLink,
  TextFieldComponent,
] as const;
