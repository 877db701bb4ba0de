/** How long the object URL outlives the click: the download reads it after the click returns. */
export const SAVE_BLOB_REVOKE_DELAY_MS = 30_000;

/** Saves `blob` as a download named `fileName` (inside the host, the host writes the file). */
export function saveBlob(blob: Blob, fileName: string, doc: Document = document): void {
  const url = URL.createObjectURL(blob);
  const link = doc.createElement('a');
  link.href = url;
  link.download = fileName;
  link.rel = 'noopener';
  link.style.display = 'none';
  doc.body.appendChild(link);
  try {
    link.click();
  } finally {
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), SAVE_BLOB_REVOKE_DELAY_MS);
  }
}
