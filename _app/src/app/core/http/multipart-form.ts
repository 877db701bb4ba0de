// Multipart encoding of a form, as a browser sends it. Inside the host the web view cannot
// serialise a form that holds a file (`new Response(form)` fails with "Unable to read form
// data blob"), so the desktop bridge encodes forms itself.

const encoder = new TextEncoder();

// Quotes, CR and LF in names are escaped the way browsers do.
const escapeName = (name: string) =>
  name.replace(/"/g, '%22').replace(/\r/g, '%0D').replace(/\n/g, '%0A');

// Text values travel with CRLF line breaks.
const normalizeBreaks = (text: string) => text.replace(/\r\n|\r|\n/g, '\r\n');

function newBoundary(): string {
  const random = new Uint8Array(12);
  crypto.getRandomValues(random);
  return `----QuorvantaFormBoundary${Array.from(random, (b) => b.toString(16).padStart(2, '0')).join('')}`;
}

interface FileLike {
  name?: string;
  type?: string;
  arrayBuffer(): Promise<ArrayBuffer>;
}

/** The bytes of `form` as `multipart/form-data`, and the content type with its boundary. */
export async function encodeMultipartForm(
  form: FormData,
  boundary = newBoundary(),
): Promise<{ bytes: Uint8Array; type: string }> {
  const parts: Uint8Array[] = [];
  for (const [name, value] of form as unknown as Iterable<[string, string | FileLike]>) {
    let head = `--${boundary}\r\nContent-Disposition: form-data; name="${escapeName(normalizeBreaks(name))}"`;
    if (typeof value === 'string') {
      parts.push(
        encoder.encode(`${head}\r\n\r\n`),
        encoder.encode(normalizeBreaks(value)),
        encoder.encode('\r\n'),
      );
      continue;
    }
    head += `; filename="${escapeName(value.name ?? 'blob')}"\r\nContent-Type: ${value.type || 'application/octet-stream'}`;
    parts.push(
      encoder.encode(`${head}\r\n\r\n`),
      new Uint8Array(await value.arrayBuffer()),
      encoder.encode('\r\n'),
    );
  }
  parts.push(encoder.encode(`--${boundary}--\r\n`));
  const bytes = new Uint8Array(parts.reduce((sum, part) => sum + part.length, 0));
  let offset = 0;
  for (const part of parts) {
    bytes.set(part, offset);
    offset += part.length;
  }
  return { bytes, type: `multipart/form-data; boundary=${boundary}` };
}
