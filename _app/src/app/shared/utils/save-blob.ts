/** How long the object URL outlives the click: the download reads it after the click returns. */
export const SAVE_BLOB_REVOKE_DELAY_MS = 30_000;

// C0 and C1 controls and DEL: with one of them in its name the web view does not download the
// link, it opens the blob in place of the page.
const isControl = (c: string) => {
  const code = c.codePointAt(0) ?? 0;
  return code < 0x20 || (code >= 0x7f && code <= 0x9f);
};

/** The name without control characters; "download" when nothing is left. */
export function downloadName(fileName: string): string {
  const kept = [...String(fileName ?? '')].filter((c) => !isControl(c));
  return kept.join('').trim() || 'download';
}

/** Saves `blob` as a download named `fileName` (inside the host, the host writes the file). */
export function saveBlob(blob: Blob, fileName: string, doc: Document = document): void {
  const url = URL.createObjectURL(blob);
  const link = doc.createElement('a');
  link.href = url;
  link.download = downloadName(fileName);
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
