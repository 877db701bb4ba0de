import { Pipe, PipeTransform, inject } from '@angular/core';
import type { AbstractControl } from '@angular/forms';

import { I18nService } from '../../core/i18n/i18n.service';

/**
 * The message for a control's errors once it has been touched. Impure: touching or editing
 * a control changes the answer while the arguments stay the same.
 */
@Pipe({ name: 'fieldError', pure: false })
export class FieldErrorPipe implements PipeTransform {
  private readonly i18n = inject(I18nService);

  transform(control: AbstractControl | null | undefined, field: string): string | null {
    if (!control || !control.touched || !control.errors) return null;
    return this.i18n.getErrorMessage(field, control.errors);
  }
}
