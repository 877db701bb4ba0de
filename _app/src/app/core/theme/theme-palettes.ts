export interface ThemePalette {
  id: string;
  name: string;
  primary: string;
  secondary: string;
  accent: string;
  contrastText: string;
}

/** The organization palettes; the first is the default. */
export const themePalettes: readonly ThemePalette[] = [
  {
    id: 'quorvanta',
    name: 'Quorvanta Clássico',
    primary: '#4f244e',
    secondary: '#f0aa1e',
    accent: '#c6da60',
    contrastText: '#ffffff',
  },
  {
    id: 'ocean',
    name: 'Oceano & Sky',
    primary: '#0f172a',
    secondary: '#0284c7',
    accent: '#38bdf8',
    contrastText: '#ffffff',
  },
  {
    id: 'emerald',
    name: 'Esmeralda Tech',
    primary: '#064e3b',
    secondary: '#10b981',
    accent: '#6ee7b7',
    contrastText: '#ffffff',
  },
  {
    id: 'copper',
    name: 'Cobre & Brasa',
    primary: '#7c2d12',
    secondary: '#ea580c',
    accent: '#fbbf24',
    contrastText: '#ffffff',
  },
  {
    id: 'royal',
    name: 'Safira Real',
    primary: '#1e1b4b',
    secondary: '#4f46e5',
    accent: '#a5b4fc',
    contrastText: '#ffffff',
  },
  {
    id: 'graphite',
    name: 'Grafite & Ouro',
    primary: '#18181b',
    secondary: '#eab308',
    accent: '#fef08a',
    contrastText: '#ffffff',
  },
];

/** The palette with that id, else the default one. */
export function paletteById(id: string | null | undefined): ThemePalette {
  return themePalettes.find((p) => p.id === id) ?? themePalettes[0];
}

/** The page variables a palette sets (its contrast text is not one of them). */
export function paletteVariables(palette: ThemePalette): Record<string, string> {
  return {
    '--purple': palette.primary,
    '--deep': palette.primary,
    '--gold': palette.secondary,
    '--lime': palette.accent,
  };
}
