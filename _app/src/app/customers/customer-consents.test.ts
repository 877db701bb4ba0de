import { describe, expect, it } from 'vitest';
import { buildConsentBody, consentIsGranted } from './customer-consents';

describe('consents', () => {
  it('reads and builds consents', () => {
    expect(consentIsGranted({ status: 'GRANTED' as 'granted' })).toBe(true);
    expect(consentIsGranted(undefined)).toBe(false);
    expect(buildConsentBody('marketing', 'granted')).toEqual({
      version: '1.0',
      source: 'ui',
      purpose: 'marketing',
      status: 'granted',
    });
    expect(buildConsentBody('spam', 'maybe', '2.0', 'api')).toEqual({
      version: '2.0',
      source: 'api',
    });
  });
});
