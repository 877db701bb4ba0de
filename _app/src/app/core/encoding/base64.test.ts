import { base64ToBytes, bytesToBase64 } from './base64';

const sample = (size: number) => Uint8Array.from({ length: size }, (_, i) => (i * 31) % 256);

function viaBtoa(bytes: Uint8Array): string {
  let binary = '';
  for (const b of bytes) binary += String.fromCharCode(b);
  return btoa(binary);
}

describe('Base64', () => {
  it.each([0, 1, 2, 3, 32_767, 32_768, 32_769, 100_000])(
    '%i bytes encode as btoa does and decode back',
    (size) => {
      const bytes = sample(size);
      expect(bytesToBase64(bytes)).toBe(viaBtoa(bytes));
      expect(base64ToBytes(bytesToBase64(bytes))).toEqual(bytes);
    },
  );

  it("uses the engine's own conversions where it has them", () => {
    const proto = Uint8Array.prototype as { toBase64?: () => string };
    const ctor = Uint8Array as { fromBase64?: (text: string) => Uint8Array };
    const toBase64 = vi.fn(function (this: Uint8Array) {
      return viaBtoa(this);
    });
    const fromBase64 = vi.fn((text: string) =>
      Uint8Array.from(atob(text), (char) => char.charCodeAt(0)),
    );
    proto.toBase64 = toBase64;
    ctor.fromBase64 = fromBase64;
    try {
      const bytes = sample(1000);
      expect(bytesToBase64(bytes)).toBe(viaBtoa(bytes));
      expect(base64ToBytes(viaBtoa(bytes))).toEqual(bytes);
      expect(toBase64).toHaveBeenCalledOnce();
      expect(fromBase64).toHaveBeenCalledOnce();
    } finally {
      delete proto.toBase64;
      delete ctor.fromBase64;
    }
  });
});
