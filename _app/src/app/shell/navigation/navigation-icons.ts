import { ICON_PATHS } from '../../shared/components/icon/icon-paths';

// The menu's own glyph names; names the kit already draws map onto its glyphs.
const own: Readonly<Record<string, readonly string[]>> = {
  clients: ICON_PATHS['users'],
  sales: ['M3 4h2.5l2.2 11h10.6L20.5 7H7', 'M9 20h.1M17 20h.1'],
  relationship: [
    'M8.5 11a3 3 0 1 0 0-6 3 3 0 0 0 0 6z',
    'M15.5 11a3 3 0 1 0 0-6',
    'M3 20c.5-3.5 2.7-5.5 5.5-5.5s5 2 5.5 5.5',
    'M15.5 14.5c2.8 0 5 2 5.5 5.5',
  ],
  automations: ICON_PATHS['zap'],
  intelligence: ICON_PATHS['sparkles'],
  shield: ['M12 3l7 3v5c0 4.6-3 8.4-7 10-4-1.6-7-5.4-7-10V6z'],
  building: ICON_PATHS['organizations'],
  activity: ['M3 12h4l3-7 4 14 3-7h4'],
  flag: ['M5 21V4', 'M5 4.5h11l-2 4 2 4H5'],
  support: [
    'M12 3a9 9 0 1 0 0 18 9 9 0 0 0 0-18z',
    'M9.5 9.5a2.5 2.5 0 1 1 3.4 2.3c-.6.3-.9.8-.9 1.4v.6',
    'M12 17h.1',
  ],
  'system-settings': ICON_PATHS['preferences'],
  'saas-owner-settings': ICON_PATHS['security'],
};

const shared = [
  'dashboard',
  'package',
  'briefcase',
  'users',
  'card',
  'storage',
  'audit',
  'settings',
];

/** Path data of a menu icon; any other name draws nothing. */
export function navigationIconPaths(name: string | null | undefined): readonly string[] {
  if (!name) return [];
  if (Object.prototype.hasOwnProperty.call(own, name)) return own[name];
  return shared.includes(name) ? ICON_PATHS[name] : [];
}
