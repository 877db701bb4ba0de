import { encodeMultipartForm } from './multipart-form';

describe('encodeMultipartForm', () => {
  const every = Uint8Array.from({ length: 256 }, (_, i) => i);

  it('writes text fields and files with their names and types, the file byte for byte', async () => {
    const form = new FormData();
    form.append('module', 'branding');
    form.append('file', new File([every], 'logo "a".png', { type: 'image/png' }));
    form.append('note', 'linha 1\nlinha 2');
    const { bytes, type } = await encodeMultipartForm(form, 'B');
    expect(type).toBe('multipart/form-data; boundary=B');
    const head = new TextEncoder().encode(
      '--B\r\nContent-Disposition: form-data; name="module"\r\n\r\nbranding\r\n' +
        '--B\r\nContent-Disposition: form-data; name="file"; filename="logo %22a%22.png"\r\nContent-Type: image/png\r\n\r\n',
    );
    const tail = new TextEncoder().encode(
      '\r\n--B\r\nContent-Disposition: form-data; name="note"\r\n\r\nlinha 1\r\nlinha 2\r\n--B--\r\n',
    );
    expect(Array.from(bytes)).toEqual([...head, ...every, ...tail]);
  });

  it('names a bare blob "blob" and types it as octet-stream', async () => {
    const form = new FormData();
    form.append('file', new Blob([new Uint8Array([7])]));
    const { bytes } = await encodeMultipartForm(form, 'B');
    expect(new TextDecoder().decode(bytes)).toBe(
      '--B\r\nContent-Disposition: form-data; name="file"; filename="blob"\r\n' +
        'Content-Type: application/octet-stream\r\n\r\n\u0007\r\n--B--\r\n',
    );
  });
});
