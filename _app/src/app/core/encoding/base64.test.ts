import { base64ToBytes, bytesToBase64 } from './base64';

describe('Base64', () => {
  it.each([0, 1, 2, 3, 32_767, 32_768, 32_769, 100_000])(
    '%i bytes encode as btoa does and decode back',
    (size) => {
      const bytes = Uint8Array.from({ length: size }, (_, i) => (i * 31) % 256);
      let binary = '';
      for (const b of bytes) binary += String.fromCharCode(b);
      expect(bytesToBase64(bytes)).toBe(btoa(binary));
      expect(base64ToBytes(bytesToBase64(bytes))).toEqual(bytes);
    },
  );
});
