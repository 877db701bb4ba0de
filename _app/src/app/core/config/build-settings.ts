// Settings of the build that the page reads. The host's build writes them into the page shell's
// settings block when it embeds the page; a page without the block (unit tests) has the defaults.

export const BUILD_SETTINGS_ID = 'quorvanta-build-settings';

export interface BuildSettings {
  /** Round flag pictures; `{country}` stands for the lower-case ISO country code. */
  flagImages: string;
}

export const defaultBuildSettings: BuildSettings = {
  flagImages: 'https://hatscripts.github.io/circle-flags/flags/{country}.svg',
};

const httpsAddress = /^https:\/\/\S+$/;

/** The settings block of `doc`, each value checked; anything missing or unusable is the default. */
export function readBuildSettings(doc: Document | undefined): BuildSettings {
  let block: unknown = null;
  try {
    block = JSON.parse(doc?.getElementById(BUILD_SETTINGS_ID)?.textContent ?? 'null');
  } catch {
    block = null;
  }
  const given = (block ?? {}) as Partial<Record<keyof BuildSettings, unknown>>;
  return {
    flagImages:
      typeof given.flagImages === 'string' && httpsAddress.test(given.flagImages)
        ? given.flagImages
        : defaultBuildSettings.flagImages,
  };
}

let current: BuildSettings | null = null;

/** This page's build settings, read once. */
export function buildSettings(): BuildSettings {
  current ??= readBuildSettings(typeof document === 'undefined' ? undefined : document);
  return current;
}
