import { StockMovementInput, StockMovementType, Warehouse } from '../../core/api/catalog.models';

export interface MovementForm {
  type: StockMovementType;
  /** As read from the field; null means no quantity. */
  quantity: number | null;
  reason: string;
  note: string;
  warehouseId: number | null;
}

/** The default active warehouse, else the first active one, else none. */
export function defaultWarehouseId(warehouses: readonly Warehouse[]): number | null {
  const active = warehouses.filter((w) => w.is_active !== false && w.id !== undefined);
  return (active.find((w) => w.is_default) ?? active[0])?.id ?? null;
}

export function emptyMovementForm(warehouses: readonly Warehouse[]): MovementForm {
  return {
    type: 'in',
    quantity: null,
    reason: '',
    note: '',
    warehouseId: defaultWarehouseId(warehouses),
  };
}

export type MovementCheck =
  | { ok: true; movement: StockMovementInput }
  | { ok: false; errorKey: 'stock.quantityError' | 'stock.positiveError' };

/** Entries and exits take a positive quantity; an adjustment is signed. */
export function checkMovement(form: MovementForm): MovementCheck {
  const quantity = form.quantity ?? NaN;
  if (!Number.isFinite(quantity) || quantity === 0)
    return { ok: false, errorKey: 'stock.quantityError' };
  if (quantity < 0 && form.type !== 'adjustment')
    return { ok: false, errorKey: 'stock.positiveError' };
  return {
    ok: true,
    movement: {
      movement_type: form.type,
      quantity,
      reason: form.reason.trim(),
      note: form.note.trim(),
      warehouse_id: form.warehouseId,
    },
  };
}
