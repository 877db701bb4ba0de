import { afterEach, describe, expect, it, vi } from 'vitest';
import { SAVE_BLOB_REVOKE_DELAY_MS, downloadName, saveBlob } from './save-blob';

describe('saveBlob', () => {
  afterEach(() => vi.useRealTimers());

  it('clicks a download link and revokes the URL only after the click was handled', () => {
    vi.useFakeTimers();
    const create = vi.fn(() => 'blob:test/1');
    const revoke = vi.fn();
    Object.assign(URL, { createObjectURL: create, revokeObjectURL: revoke });
    const clicked: { href: string; download: string; attached: boolean }[] = [];
    const click = vi.spyOn(HTMLAnchorElement.prototype, 'click').mockImplementation(function (
      this: HTMLAnchorElement,
    ) {
      clicked.push({ href: this.href, download: this.download, attached: this.isConnected });
    });

    const blob = new Blob(['a;b\n'], { type: 'text/csv' });
    saveBlob(blob, 'clientes_42.csv');

    expect(create).toHaveBeenCalledWith(blob);
    expect(clicked).toEqual([{ href: 'blob:test/1', download: 'clientes_42.csv', attached: true }]);
    expect(document.querySelector('a[download]')).toBeNull();
    expect(revoke).not.toHaveBeenCalled();
    vi.advanceTimersByTime(SAVE_BLOB_REVOKE_DELAY_MS);
    expect(revoke).toHaveBeenCalledWith('blob:test/1');
    click.mockRestore();
  });

  it.each([
    ['relatorio\n2026.html', 'relatorio2026.html'],
    ['tab\tand\r\nnewline.txt', 'tabandnewline.txt'],
    ['nul\u0000\u007f\u0085.csv', 'nul.csv'],
    ['  Ação São Paulo.csv ', 'Ação São Paulo.csv'],
    ['\n\t', 'download'],
    ['', 'download'],
  ])('the name %j is saved as %j', (given, saved) => {
    expect(downloadName(given)).toBe(saved);
  });
});
