import { PhoneFieldComponent } from './controls/phone-field.component';
import { StateCardComponent } from './controls/state-card.component';
import { signInImports } from './sign-in-imports';

/** What every sign-in page template draws with. */
export const authPageImports = [...signInImports, PhoneFieldComponent, StateCardComponent] as const;
