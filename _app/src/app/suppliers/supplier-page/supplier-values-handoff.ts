import { Injectable } from '@angular/core';

import type { CustomFieldValueData } from '../../core/api/custom-field.models';

type Values = Readonly<Record<string, CustomFieldValueData>>;

/**
 * Custom values the server refused right after a create. The new supplier's address opens a
 * fresh page, which takes them once so the user's choices are still shown there.
 */
@Injectable({ providedIn: 'root' })
export class SupplierValuesHandoff {
  private held: { id: number; values: Values } | null = null;

  hold(id: number, values: Values): void {
    this.held = { id, values };
  }

  take(id: number): Values | null {
    const held = this.held;
    this.held = null;
    return held?.id === id ? held.values : null;
  }
}
