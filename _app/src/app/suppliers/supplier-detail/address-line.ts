import type { SupplierAddress } from '../../core/api/supplier.models';

const present = (value: string | null | undefined) => (value ?? '').trim();

/** "<street>, <number> · <district> · <city> · <state> · <postal code>", leaving out what is missing. */
export function addressLine(address: SupplierAddress): string {
  const street = [present(address.street), present(address.number)].filter(Boolean).join(', ');
  return [
    street,
    present(address.district),
    present(address.city),
    present(address.state_code),
    present(address.postal_code),
  ]
    .filter(Boolean)
    .join(' · ');
}
