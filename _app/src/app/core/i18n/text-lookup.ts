// Kept apart from the dictionaries: the first page looks texts up without loading them.

export function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

/** Text at a dotted path, or undefined when the path does not end at a text. */
export function lookupText(tree: unknown, dottedKey: string): string | undefined {
  let node: unknown = tree;
  for (const part of dottedKey.split('.')) {
    if (!isRecord(node)) return undefined;
    node = node[part];
  }
  return typeof node === 'string' ? node : undefined;
}

/** Replaces each `{{name}}` given among the values; other placeholders stay as written. */
export function interpolate(text: string, values?: Readonly<Record<string, unknown>>): string {
  if (!values) return text;
  return text.replace(/\{\{(\w+)\}\}/g, (placeholder, name: string) =>
    Object.prototype.hasOwnProperty.call(values, name) ? String(values[name]) : placeholder,
  );
}
