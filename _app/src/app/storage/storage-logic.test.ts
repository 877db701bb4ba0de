import { Subject, of, throwError } from 'rxjs';

import type { StorageFile } from '../core/api/storage.models';
import {
  allowedDestinations,
  backStep,
  breadcrumbStep,
  openFolder,
  topPosition,
} from './folder-tree';
import { GalleryPreviews } from './gallery-previews';
import { categoryOptions } from './storage-categories';
import { formatBytes, quoted, storageTexts, uploaderInitials } from './storage-format';

const folder = (id: string, parent: string | null = null, name = id): StorageFile => ({
  id,
  original_name: name,
  is_folder: true,
  folder_id: parent,
});

describe('formatBytes', () => {
  it.each<[number | null | undefined, string]>([
    [0, '0 B'],
    [null, '0 B'],
    [Number.NaN, '0 B'],
    [-5, '0 B'],
    [1, '1 B'],
    [1023, '1023 B'],
    [1024, '1 KB'],
    [1536, '1,5 KB'],
    [2048, '2 KB'],
    [1048576, '1 MB'],
    [1024 * 1024 * 1.25, '1,3 MB'],
    [1024 ** 3 * 3, '3 GB'],
    [1024 ** 4, '1024 GB'],
  ])('%s bytes read %s', (bytes, text) => {
    expect(formatBytes(bytes)).toBe(text);
  });
});

describe('uploaderInitials', () => {
  it.each<[string | undefined, string | undefined, string]>([
    ['ana souza', 'ana@x.test', 'AS'],
    ['  Maria   da Silva ', '', 'MD'],
    ['rui', 'rui@x.test', 'RU'],
    ['', 'paula@x.test', 'PA'],
    ['   ', '  ', 'AR'],
    [undefined, undefined, 'AR'],
    ['Élio ísis', '', 'ÉÍ'],
  ])('%j / %j give %s', (name, email, initials) => {
    expect(uploaderInitials(name, email)).toBe(initials);
  });
});

describe('texts with the name in quotes', () => {
  it('puts the name between double quotation marks and the two parts', () => {
    expect(quoted('Pasta ', 'Notas', ' criada com sucesso.')).toBe(
      'Pasta "Notas" criada com sucesso.',
    );
    expect(storageTexts.moved('a.pdf')).toBe('"a.pdf" foi movido com sucesso.');
    expect(storageTexts.queuedLabel(true, 'X')).toBe('Excluir pasta "X"');
    expect(storageTexts.queuedLabel(false, 'y.png')).toBe('Excluir arquivo "y.png"');
    expect(storageTexts.queuedToast('y.png')).toBe(
      'Modo offline: exclusão de "y.png" adicionada à fila de sincronização.',
    );
    expect(storageTexts.folderDeleted('X')).toBe('Pasta "X" excluído');
    expect(storageTexts.fileDeleted('y.png')).toBe('Arquivo "y.png" excluído. Espaço liberado!');
    expect(storageTexts.uploaded('<b>')).toBe('Arquivo "<b>" enviado com sucesso!');
  });
});

describe('allowedDestinations', () => {
  // A > B > C, with D beside A at the top and E beside B under A.
  const tree = [folder('A'), folder('B', 'A'), folder('C', 'B'), folder('D'), folder('E', 'A')];
  const ids = (list: ReturnType<typeof allowedDestinations>) => list.map((d) => d.folder.id);

  it('leaves out the item and everything below it, at any depth', () => {
    expect(ids(allowedDestinations(tree, 'A'))).toEqual(['D']);
    expect(ids(allowedDestinations(tree, 'B'))).toEqual(['A', 'D', 'E']);
    expect(ids(allowedDestinations(tree, 'C'))).toEqual(['A', 'B', 'D', 'E']);
  });

  it('offers every folder to a file, labelled by depth', () => {
    expect(allowedDestinations(tree, 'f-1').map((d) => [d.label, d.depth])).toEqual([
      ['A', 0],
      ['— B', 1],
      ['— — C', 2],
      ['D', 0],
      ['— E', 1],
    ]);
  });

  it('ends a walk at a repeat, so a folder_id cycle never loops', () => {
    const cycle = [folder('X', 'Y'), folder('Y', 'X'), folder('Z', 'Z'), folder('W', 'X')];
    expect(allowedDestinations(cycle, 'f').map((d) => [d.folder.id, d.depth])).toEqual([
      ['X', 1],
      ['Y', 1],
      ['Z', 0],
      ['W', 2],
    ]);
    expect(ids(allowedDestinations(cycle, 'X'))).toEqual(['Z']);
  });

  it('counts only the parents it finds in the list', () => {
    expect(allowedDestinations([folder('K', 'missing')], null)[0].depth).toBe(0);
  });
});

describe('folder path steps', () => {
  const [a, b, c] = [folder('A'), folder('B', 'A'), folder('C', 'B')];

  it('opens A then B, goes back to A, and to the top', () => {
    const inA = openFolder(topPosition, a);
    const inB = openFolder(inA, b);
    expect(inB).toEqual({ activeFolder: b, folderPath: [a] });
    expect(backStep(inB)).toEqual({ activeFolder: a, folderPath: [] });
    expect(backStep(backStep(inB))).toEqual(topPosition);
  });

  it('keeps the folders before a breadcrumb step', () => {
    const inC = openFolder(openFolder(openFolder(topPosition, a), b), c);
    expect(breadcrumbStep(inC, 1)).toEqual({ activeFolder: b, folderPath: [a] });
    expect(breadcrumbStep(inC, 0)).toEqual({ activeFolder: a, folderPath: [] });
    expect(breadcrumbStep(inC, 5)).toBe(inC);
  });

  it('ignores files and the folder already open', () => {
    const inA = openFolder(topPosition, a);
    expect(openFolder(inA, { id: 'f', is_folder: false })).toBe(inA);
    expect(openFolder(inA, a)).toBe(inA);
  });
});

describe('categoryOptions', () => {
  it('counts each category, 0 when absent or not a number', () => {
    const options = categoryOptions({
      files: {
        total_files: 7,
        categories: { image: { count: 3 }, video: { count: 'x' as never } },
      },
    });
    expect(options.map((o) => `${o.label} (${o.count})`)).toEqual([
      'Todos os Arquivos (7)',
      'Imagens (3)',
      'Documentos (0)',
      'Vídeos (0)',
      'Compactados (0)',
      'Outros (0)',
    ]);
    expect(categoryOptions(null).every((o) => o.count === 0)).toBe(true);
  });
});

describe('GalleryPreviews', () => {
  const image = (id: string): StorageFile => ({
    id,
    category: 'image',
    original_name: `${id}.png`,
  });
  const urls = () => {
    let n = 0;
    const made: string[] = [];
    const revoked: string[] = [];
    return {
      made,
      revoked,
      create: () => {
        const url = `blob:${++n}`;
        made.push(url);
        return url;
      },
      revoke: (url: string) => revoked.push(url),
    };
  };

  it('fetches each listed image once, at most ten, and no folders or other files', () => {
    const download = vi.fn(() => of(new Blob(['x'])));
    const previews = new GalleryPreviews(download, urls());
    const files = [
      ...Array.from({ length: 12 }, (_, i) => image(`i${i}`)),
      { id: 'd', category: 'document' as const },
      { id: 'fd', category: 'image' as const, is_folder: true },
    ];
    previews.load(files);
    previews.load(files);
    expect(download).toHaveBeenCalledTimes(10);
    expect(Object.keys(previews.urls())).toHaveLength(10);
  });

  it('releases every URL at once, and an answer arriving afterwards makes none', () => {
    const late = new Subject<Blob>();
    const objectUrls = urls();
    const previews = new GalleryPreviews(
      (file) => (file.id === 'slow' ? late : of(new Blob(['x']))),
      objectUrls,
    );
    previews.load([image('a'), image('slow')]);
    previews.releaseAll();
    late.next(new Blob(['y']));
    expect(objectUrls.made).toEqual(['blob:1']);
    expect(objectUrls.revoked).toEqual(['blob:1']);
    expect(previews.urls()).toEqual({});
  });

  it('ignores a failed download and may try it on a later page', () => {
    const download = vi.fn(() => throwError(() => new Error('404')));
    const previews = new GalleryPreviews(download, urls());
    previews.load([image('a')]);
    previews.load([image('a')]);
    expect(download).toHaveBeenCalledTimes(2);
    expect(previews.urls()).toEqual({});
  });
});
