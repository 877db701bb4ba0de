import { inPreview, linkBase, workspaceBase } from './workspace-url';

describe('workspace addresses', () => {
  it.each<[number | null, number | null, string | undefined, string]>([
    [2, 1, undefined, '/u/2/org/1'],
    [0, 3, 'dashboard', '/u/0/org/3/dashboard'],
    [null, null, 'sales', '/u/0/org/0/sales'],
    [1, null, '', '/u/1/org/0'],
  ])('workspace %s, %s, page %j', (user, organization, page, url) => {
    expect(workspaceBase(user, organization, page)).toBe(url);
  });

  it.each([
    ['/preview', true],
    ['/preview/customers/tags', true],
    ['/preview?tab=1', true],
    ['/previews', false],
    ['/u/0/org/0/preview/x', false],
  ])('%s in the preview tree: %s', (url, preview) => {
    expect(inPreview(url)).toBe(preview);
    expect(linkBase(url, 4, 5)).toBe(preview ? '/preview' : '/u/4/org/5');
  });
});
