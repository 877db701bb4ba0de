// Line-art glyphs on a 24 by 24 grid, drawn for this project. Each glyph is a
// list of path data; circles and rounded boxes are written through helpers.

function circle(cx: number, cy: number, r: number): string {
  return `M${cx - r} ${cy}a${r} ${r} 0 1 0 ${2 * r} 0a${r} ${r} 0 1 0 ${-2 * r} 0`;
}

function box(x: number, y: number, w: number, h: number, r = 2): string {
  return `M${x + r} ${y}h${w - 2 * r}a${r} ${r} 0 0 1 ${r} ${r}v${h - 2 * r}a${r} ${r} 0 0 1 ${-r} ${r}h${-(w - 2 * r)}a${r} ${r} 0 0 1 ${-r} ${-r}v${-(h - 2 * r)}a${r} ${r} 0 0 1 ${r} ${-r}z`;
}

const shieldOutline = 'M12 3l7 3v5c0 4.6-3 8.4-7 10-4-1.6-7-5.4-7-10V6z';
const creditCard = [box(3, 5, 18, 14), 'M3 10h18', 'M7 15h4'];
const banknote = [box(2.5, 6, 19, 12), circle(12, 12, 2.6), 'M6 9.5v5', 'M18 9.5v5'];

export const FALLBACK_ICON: readonly string[] = [shieldOutline, 'M8.8 12.2l2.3 2.3 4.3-4.6'];

export const ICON_PATHS: Readonly<Record<string, readonly string[]>> = {
  dashboard: [box(3, 3, 7.5, 9), box(13.5, 3, 7.5, 5), box(13.5, 11, 7.5, 10), box(3, 15, 7.5, 6)],
  settings: [
    circle(12, 12, 3),
    'M12 2.8v2.4M12 18.8v2.4M2.8 12h2.4M18.8 12h2.4M5.5 5.5l1.7 1.7M16.8 16.8l1.7 1.7M5.5 18.5l1.7-1.7M16.8 7.2l1.7-1.7',
    circle(12, 12, 6.6),
  ],
  check: ['M4.5 12.5l5 5 10-11'],
  'check-circle': [circle(12, 12, 9), 'M8 12.3l2.8 2.8 5.2-5.6'],
  send: ['M21 3L10 14', 'M21 3l-7 18-4-7-7-4z'],
  'rotate-cw': ['M20 5v5h-5', 'M19.4 10A8 8 0 1 0 20 14'],
  close: ['M6 6l12 12M18 6L6 18'],
  trash: ['M4 7h16', 'M9.5 7V4.5h5V7', 'M6.5 7l1 13h9l1-13', 'M10 11v5.5M14 11v5.5'],
  info: [circle(12, 12, 9), 'M12 11v5.5', 'M12 7.6v.1'],
  alert: ['M12 3.5L2.8 19.5h18.4z', 'M12 9.5v4.5', 'M12 16.8v.1'],
  zap: ['M13.5 2.5L4.5 13.5h6.5l-1 8 9-11h-6.5z'],
  ban: [circle(12, 12, 9), 'M5.7 5.7l12.6 12.6'],
  layers: ['M12 3l9 5-9 5-9-5z', 'M3 12.5l9 5 9-5', 'M3 16.5l9 5 9-5'],
  search: [circle(10.5, 10.5, 6.5), 'M15.3 15.3L21 21'],
  plus: ['M12 5v14M5 12h14'],
  eye: ['M2.5 12S6 5.5 12 5.5 21.5 12 21.5 12 18 18.5 12 18.5 2.5 12 2.5 12z', circle(12, 12, 3)],
  copy: [box(8.5, 8.5, 12, 12), 'M15.5 8.5V5.5a2 2 0 0 0-2-2h-8a2 2 0 0 0-2 2v8a2 2 0 0 0 2 2h3'],
  camera: [
    'M3 8.5a2 2 0 0 1 2-2h2.5l1.7-2.5h5.6l1.7 2.5H19a2 2 0 0 1 2 2V18a2 2 0 0 1-2 2H5a2 2 0 0 1-2-2z',
    circle(12, 13, 3.8),
  ],
  edit: ['M15.5 4.5l4 4L8.5 19.5H4.5v-4z', 'M13 7l4 4'],
  upload: [
    'M12 15.5V4',
    'M7.5 8.5L12 4l4.5 4.5',
    'M4 15v3.5A1.5 1.5 0 0 0 5.5 20h13a1.5 1.5 0 0 0 1.5-1.5V15',
  ],
  download: [
    'M12 4v11.5',
    'M7.5 11L12 15.5 16.5 11',
    'M4 15v3.5A1.5 1.5 0 0 0 5.5 20h13a1.5 1.5 0 0 0 1.5-1.5V15',
  ],
  move: [
    'M12 3v18M3 12h18',
    'M9.5 5.5L12 3l2.5 2.5',
    'M9.5 18.5L12 21l2.5-2.5',
    'M5.5 9.5L3 12l2.5 2.5',
    'M18.5 9.5L21 12l-2.5 2.5',
  ],
  refresh: [
    'M20 11a8 8 0 0 0-14.3-4.5L4 8.5',
    'M4 4v4.5h4.5',
    'M4 13a8 8 0 0 0 14.3 4.5l1.7-2',
    'M20 20v-4.5h-4.5',
  ],
  grid: [
    box(3.5, 3.5, 7, 7, 1.5),
    box(13.5, 3.5, 7, 7, 1.5),
    box(3.5, 13.5, 7, 7, 1.5),
    box(13.5, 13.5, 7, 7, 1.5),
  ],
  list: ['M9 6h11M9 12h11M9 18h11', 'M4.5 6h.1M4.5 12h.1M4.5 18h.1'],
  columns: [box(3, 4, 18, 16), 'M9 4v16M15 4v16'],
  gallery: [box(3, 3, 18, 13), 'M3 13l4.5-4 4 3.5 3-2.5L21 14', circle(15.5, 7.5, 1.4), 'M6 20h12'],
  'arrow-right': ['M4 12h16', 'M14 6l6 6-6 6'],
  'arrow-left': ['M20 12H4', 'M10 6l-6 6 6 6'],
  mail: [box(3, 5, 18, 14), 'M3.5 6.5L12 13l8.5-6.5'],
  organizations: [
    'M4 21V5.5L11 3v18',
    'M11 8.5l9 2.5V21',
    'M2.5 21h19',
    'M7 8h1M7 12h1M7 16h1M14.5 13.5h2M14.5 17h2',
  ],
  users: [
    circle(9, 8, 3.5),
    'M2.5 20c.5-3.8 3.2-6 6.5-6s6 2.2 6.5 6',
    'M16 4.8a3.5 3.5 0 0 1 0 6.4',
    'M18 14.3c2 .8 3.3 2.8 3.5 5.7',
  ],
  roles: [
    box(3, 6, 18, 14),
    'M9 6V4.5h6V6',
    circle(9, 12.5, 2),
    'M5.8 17.5c.5-1.7 1.7-2.6 3.2-2.6s2.7.9 3.2 2.6',
    'M14.5 11.5h3.5M14.5 15h3.5',
  ],
  security: [shieldOutline, box(9, 11, 6, 5, 1), 'M10.2 11V9.4a1.8 1.8 0 0 1 3.6 0V11'],
  preferences: [
    'M4 6h9M17 6h3M4 12h3M11 12h9M4 18h11M19 18h1',
    circle(15, 6, 2),
    circle(9, 12, 2),
    circle(17, 18, 2),
  ],
  storage: [
    'M4 6c0-1.7 3.6-3 8-3s8 1.3 8 3-3.6 3-8 3-8-1.3-8-3z',
    'M4 6v12c0 1.7 3.6 3 8 3s8-1.3 8-3V6',
    'M4 12c0 1.7 3.6 3 8 3s8-1.3 8-3',
  ],
  phone: [
    'M5 3.5h3.5l1.8 4.5-2.3 1.5a11 11 0 0 0 6.5 6.5l1.5-2.3 4.5 1.8V19a1.8 1.8 0 0 1-2 1.8A16.5 16.5 0 0 1 3.2 5.5 1.8 1.8 0 0 1 5 3.5z',
  ],
  folder: ['M3 7a2 2 0 0 1 2-2h4l2 2.5h8a2 2 0 0 1 2 2V18a2 2 0 0 1-2 2H5a2 2 0 0 1-2-2z'],
  file: [
    'M6 3h8l5 5v11.5A1.5 1.5 0 0 1 17.5 21h-11A1.5 1.5 0 0 1 5 19.5v-15A1.5 1.5 0 0 1 6.5 3',
    'M14 3v5h5',
    'M8.5 13h7M8.5 16.5h5',
  ],
  image: [box(3, 4, 18, 16), circle(8.5, 9.5, 1.6), 'M3.5 17.5l5-5 4 4 2.5-2.5 5.5 5'],
  video: [box(2.5, 6, 13, 12), 'M15.5 10.5l6-3.5v10l-6-3.5'],
  archive: [
    box(2.5, 4, 19, 4.5, 1),
    'M4 8.5V19a1.5 1.5 0 0 0 1.5 1.5h13A1.5 1.5 0 0 0 20 19V8.5',
    'M10 12.5h4',
  ],
  package: [
    'M12 2.8l8.5 4.6v9.2L12 21.2l-8.5-4.6V7.4z',
    'M3.5 7.4L12 12l8.5-4.6',
    'M12 12v9.2',
    'M7.8 5.1l8.5 4.7',
  ],
  briefcase: [
    box(3, 7, 18, 13),
    'M8.5 7V5a1.5 1.5 0 0 1 1.5-1.5h4A1.5 1.5 0 0 1 15.5 5v2',
    'M3 12.5h18',
    'M11 12.5v2h2v-2',
  ],
  feedback: [
    'M4 5.5A1.5 1.5 0 0 1 5.5 4h13A1.5 1.5 0 0 1 20 5.5v9a1.5 1.5 0 0 1-1.5 1.5H10l-4.5 4v-4h0A1.5 1.5 0 0 1 4 14.5z',
    'M8 8.5h8M8 12h5',
  ],
  modules: [
    'M12 2.8l4 2.3v4.6l-4 2.3-4-2.3V5.1z',
    'M7 12l4 2.3v4.6L7 21.2l-4-2.3v-4.6z',
    'M17 12l4 2.3v4.6l-4 2.3-4-2.3v-4.6z',
  ],
  templates: [box(3, 3, 18, 18), 'M3 9h18', 'M9 9v12', 'M12.5 13h5M12.5 16.5h3.5'],
  audit: [
    box(5, 4, 14, 17),
    'M9 4V2.8h6V4',
    'M8.5 10l1.5 1.5 2.5-2.5',
    'M14 10.5h2',
    'M8.5 15.5l1.5 1.5 2.5-2.5',
    'M14 16h2',
  ],
  calendar: [
    box(3, 5, 18, 16),
    'M3 10h18',
    'M8 3v4M16 3v4',
    'M7.5 14h.1M12 14h.1M16.5 14h.1M7.5 17.5h.1M12 17.5h.1',
  ],
  lock: [box(4.5, 10.5, 15, 10.5), 'M8 10.5V7.5a4 4 0 0 1 8 0v3', 'M12 14.5v2.5'],
  more: ['M5.5 12h.1M12 12h.1M18.5 12h.1'],
  user: [circle(12, 8, 4), 'M4 21c.6-4.2 3.8-7 8-7s7.4 2.8 8 7'],
  cloud: ['M7 19a4.5 4.5 0 0 1-.6-9A6 6 0 0 1 18 9.5a4.8 4.8 0 0 1-.5 9.5z'],
  laptop: [box(4.5, 4.5, 15, 10.5, 1.5), 'M2 19h20', 'M3.5 19l1-4h15l1 4'],
  moon: ['M20 14.5A8.5 8.5 0 1 1 9.5 4a7 7 0 0 0 10.5 10.5z'],
  sun: [
    circle(12, 12, 4),
    'M12 2.5v2M12 19.5v2M2.5 12h2M19.5 12h2M5.3 5.3l1.4 1.4M17.3 17.3l1.4 1.4M5.3 18.7l1.4-1.4M17.3 6.7l1.4-1.4',
  ],
  'log-out': [
    'M9.5 20.5H5.5A1.5 1.5 0 0 1 4 19V5a1.5 1.5 0 0 1 1.5-1.5h4',
    'M16 7.5l4.5 4.5-4.5 4.5',
    'M20.5 12H9.5',
  ],
  percent: ['M19 5L5 19', circle(7, 7, 2.3), circle(17, 17, 2.3)],
  tag: ['M3 12.2V4.5A1.5 1.5 0 0 1 4.5 3h7.7l8.8 8.8-9.2 9.2z', circle(8, 8, 1.6)],
  'chevron-down': ['M6 9l6 6 6-6'],
  'chevron-up': ['M6 15l6-6 6 6'],
  'chevron-right': ['M9 6l6 6-6 6'],
  minus: ['M5 12h14'],
  card: creditCard,
  'credit-card': creditCard,
  pix: [
    'M12 2.8l9.2 9.2-9.2 9.2L2.8 12z',
    'M7.5 7.5l3 3a2.1 2.1 0 0 0 3 0l3-3',
    'M7.5 16.5l3-3a2.1 2.1 0 0 1 3 0l3 3',
  ],
  cash: banknote,
  banknote: banknote,
  receipt: [
    'M5.5 3h13v18l-2.2-1.5-2.1 1.5-2.2-1.5-2.2 1.5-2.1-1.5-2.2 1.5z',
    'M9 8h6M9 11.5h6M9 15h3.5',
  ],
  barcode: ['M3 5v14M6 5v14M8.5 5v14M12 5v14M14.5 5v14M18 5v14M21 5v14', 'M4.5 5v14M16 5v14'],
  'trending-up': ['M3 17.5l6-6 4 4 8-8', 'M15 7.5h6v6'],
  sparkles: [
    'M10 3.5l1.6 4.9L16.5 10l-4.9 1.6L10 16.5l-1.6-4.9L3.5 10l4.9-1.6z',
    'M18 14l.8 2.2 2.2.8-2.2.8L18 20l-.8-2.2-2.2-.8 2.2-.8z',
  ],
  'shield-check': FALLBACK_ICON,
};

/** The glyph for a name; unknown names draw the shield with a tick. */
export function iconPaths(name: string | null | undefined): readonly string[] {
  return (
    (name && Object.prototype.hasOwnProperty.call(ICON_PATHS, name) ? ICON_PATHS[name] : null) ??
    FALLBACK_ICON
  );
}
