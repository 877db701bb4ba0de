// Sealing of stored values with the device's own AES-GCM key, which never leaves WebCrypto.
import { base64ToBytes, bytesToBase64 } from '../encoding/base64';
import { transact, withDatabase } from './offline-database';
import { OFFLINE_KEY_ID, OfflineKeyRecord, SealedValue, STORE_CRYPTO } from './offline-models';

const NO_WEBCRYPTO_WARNING =
  '[offline] WebCrypto indisponível: os dados locais ficarão sem cifragem.';
const IV_BYTES = 12;

let warnedWithoutCrypto = false;
// Calls that find no key while one is being made wait for that one.
let pendingKey: Promise<CryptoKey> | null = null;

function subtle(): SubtleCrypto | undefined {
  return globalThis.crypto?.subtle;
}

function warnWithoutCrypto(): void {
  if (warnedWithoutCrypto) return;
  warnedWithoutCrypto = true;
  console.warn(NO_WEBCRYPTO_WARNING);
}

export function isSealedValue(value: unknown): value is SealedValue {
  return (
    typeof value === 'object' &&
    value !== null &&
    typeof (value as { __encrypted?: unknown }).__encrypted === 'string'
  );
}

/** Reads the stored key within a transaction that includes the `crypto` store. */
export function requestOfflineKey(tx: IDBTransaction): () => CryptoKey | undefined {
  const request = tx.objectStore(STORE_CRYPTO).get(OFFLINE_KEY_ID);
  return () => (request.result as OfflineKeyRecord | undefined)?.key;
}

export function readOfflineKey(db: IDBDatabase): Promise<CryptoKey | undefined> {
  return transact(db, STORE_CRYPTO, 'readonly', requestOfflineKey);
}

async function createOfflineKey(db: IDBDatabase, crypto: SubtleCrypto): Promise<CryptoKey> {
  const fresh = await crypto.generateKey({ name: 'AES-GCM', length: 256 }, false, [
    'encrypt',
    'decrypt',
  ]);
  // Look again inside the write transaction: another tab may have stored one meanwhile, and the
  // transaction makes look-and-store atomic across tabs.
  return transact(db, STORE_CRYPTO, 'readwrite', (tx) => {
    const store = tx.objectStore(STORE_CRYPTO);
    let chosen = fresh;
    const lookup = store.get(OFFLINE_KEY_ID);
    lookup.onsuccess = () => {
      const stored = (lookup.result as OfflineKeyRecord | undefined)?.key;
      if (stored) chosen = stored;
      else store.put({ id: OFFLINE_KEY_ID, key: fresh } satisfies OfflineKeyRecord);
    };
    return () => chosen;
  });
}

export async function getOrCreateOfflineKey(db: IDBDatabase): Promise<CryptoKey> {
  const crypto = subtle();
  if (!crypto) throw new Error('WebCrypto indisponível');
  const stored = await readOfflineKey(db);
  if (stored) return stored;
  pendingKey ??= createOfflineKey(db, crypto).finally(() => (pendingKey = null));
  return pendingKey;
}

/**
 * A sealer under the stored key (made on first use), looked up once for every value it seals;
 * without WebCrypto values stay as they are.
 */
export async function sealerIn(db: IDBDatabase): Promise<(value: unknown) => Promise<unknown>> {
  const crypto = subtle();
  if (!crypto) {
    warnWithoutCrypto();
    return async (value) => value;
  }
  const key = await getOrCreateOfflineKey(db);
  return async (value) => {
    const iv = globalThis.crypto.getRandomValues(new Uint8Array(IV_BYTES));
    const plain = new TextEncoder().encode(JSON.stringify(value));
    const cipher = await crypto.encrypt({ name: 'AES-GCM', iv, tagLength: 128 }, key, plain);
    return {
      __encrypted: bytesToBase64(new Uint8Array(cipher)),
      iv: bytesToBase64(iv),
    } satisfies SealedValue;
  };
}

/** Seals under the stored key (made on first use); without WebCrypto the value stays as it is. */
export async function sealIn(db: IDBDatabase, value: unknown): Promise<unknown> {
  return (await sealerIn(db))(value);
}

/**
 * An opener of sealed values under `key` (the stored key, read by the caller in the same
 * transaction as its rows); without a key every sealed value fails to open.
 */
export function openerWith(key: CryptoKey | undefined): (value: unknown) => Promise<unknown> {
  return async (value) => {
    if (!isSealedValue(value)) return value;
    const crypto = subtle();
    if (!crypto) {
      warnWithoutCrypto();
      return value;
    }
    if (!key) throw new Error('Chave offline ausente');
    const plain = await crypto.decrypt(
      { name: 'AES-GCM', iv: base64ToBytes(value.iv), tagLength: 128 },
      key,
      base64ToBytes(value.__encrypted),
    );
    return JSON.parse(new TextDecoder().decode(plain));
  };
}

export function seal(value: unknown): Promise<SealedValue | unknown> {
  if (!subtle()) {
    warnWithoutCrypto();
    return Promise.resolve(value);
  }
  return withDatabase((db) => sealIn(db, value));
}

export function unseal(value: unknown): Promise<unknown> {
  if (!isSealedValue(value)) return Promise.resolve(value);
  if (!subtle()) {
    warnWithoutCrypto();
    return Promise.resolve(value);
  }
  return withDatabase(async (db) => openerWith(await readOfflineKey(db))(value));
}

/** A version 4 UUID from the cryptographic generator, for the sales API's Idempotency-Key. */
export function newIdempotencyKey(): string {
  const bytes = globalThis.crypto.getRandomValues(new Uint8Array(16));
  bytes[6] = (bytes[6] & 0x0f) | 0x40;
  bytes[8] = (bytes[8] & 0x3f) | 0x80;
  const hex = Array.from(bytes, (b) => b.toString(16).padStart(2, '0')).join('');
  return `${hex.slice(0, 8)}-${hex.slice(8, 12)}-${hex.slice(12, 16)}-${hex.slice(16, 20)}-${hex.slice(20)}`;
}
