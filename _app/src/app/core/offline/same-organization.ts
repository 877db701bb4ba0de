// Organization ids arrive as numbers from some answers and as texts from others.
export const sameOrganization = (a: unknown, b: unknown): boolean => String(a) === String(b);
