import { BUILD_SETTINGS_ID, defaultBuildSettings, readBuildSettings } from './build-settings';

function page(block: string | null): Document {
  const doc = document.implementation.createHTMLDocument();
  if (block !== null) {
    const script = doc.createElement('script');
    script.type = 'application/json';
    script.id = BUILD_SETTINGS_ID;
    script.textContent = block;
    doc.head.append(script);
  }
  return doc;
}

describe('readBuildSettings', () => {
  const flags = defaultBuildSettings.flagImages;
  it.each([
    ['no block', null, flags],
    ['a block the build left without flags', '{"analytics":{"id":"","script":""}}', flags],
    [
      'the flags the build set',
      '{"flagImages":"https://f.test/{country}.png"}',
      'https://f.test/{country}.png',
    ],
    ['plain http', '{"flagImages":"http://f.test/{country}.png"}', flags],
    ['not text', '{"flagImages":7}', flags],
    ['a broken block', '{"flagImages":', flags],
    ['not an object', 'null', flags],
  ])('%s', (_name, block, expected) => {
    expect(readBuildSettings(page(block)).flagImages).toBe(expected);
  });
});
