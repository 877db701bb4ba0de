/**
 * Host bindings for a component with a `title` input: written as a plain attribute
 * (`title="Observações"`), the title would also stay on the host element and show as a tooltip
 * over the whole component.
 */
export const titleInputHost = { '[attr.title]': 'null' } as const;
