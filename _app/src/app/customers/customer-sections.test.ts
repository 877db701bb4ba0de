import { describe, expect, it } from 'vitest';
import {
  customerRecordTabOf,
  customerRecordUrl,
  newCustomerUrl,
  visibleDetailTabs,
} from './customer-sections';

describe('sections and URLs', () => {
  it('builds record links and reads sections', () => {
    expect(customerRecordUrl('/u/0/org/1', 42)).toBe('/u/0/org/1/customers/42/customers');
    expect(customerRecordUrl('/preview', null, 'privacy')).toBe('/preview/customers/new/privacy');
    expect(newCustomerUrl('/u/1/org/0')).toBe('/u/1/org/0/customers/new/customers');
    expect(customerRecordTabOf('categories')).toBe('types');
    expect(customerRecordTabOf('nope')).toBe('overview');
    expect(visibleDetailTabs((p) => p === 'customers.audit.read').map((t) => t.id)).not.toContain(
      'notes',
    );
    expect(visibleDetailTabs(() => true)).toHaveLength(10);
  });
});
