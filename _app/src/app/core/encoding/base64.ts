// Bytes as standard, padded Base64: the host's binary bodies and the sealed offline records.

// String.fromCharCode takes its arguments on the stack: convert in slices.
const CHUNK = 0x8000;

// The engine's own conversions, where it has them: several times faster on sealed records.
interface EngineBase64 {
  toBase64?: (this: Uint8Array) => string;
}
const engineDecoder = () =>
  (Uint8Array as unknown as { fromBase64?: (text: string) => Uint8Array<ArrayBuffer> }).fromBase64;

export function bytesToBase64(bytes: Uint8Array): string {
  const encode = (bytes as EngineBase64).toBase64;
  if (encode) return encode.call(bytes);
  let binary = '';
  for (let i = 0; i < bytes.length; i += CHUNK) {
    binary += String.fromCharCode(...bytes.subarray(i, i + CHUNK));
  }
  return btoa(binary);
}

export function base64ToBytes(text: string): Uint8Array<ArrayBuffer> {
  const decode = engineDecoder();
  if (decode) return decode(text);
  const binary = atob(text);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
  return bytes;
}
