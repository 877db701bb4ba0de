import {
  BusinessType,
  DataModel,
  DataModelBody,
  DataModelField,
  DataModelFieldType,
  DataModelSection,
  DataModelStatus,
  FieldOption,
  PlatformModule,
} from '../platform.models';

export const modelStatusLabels: Readonly<Record<DataModelStatus, string>> = {
  draft: 'Rascunho',
  published: 'Publicado',
  archived: 'Arquivado',
};

/** A field and a section as the editor holds them: `uid` keeps a row's identity while it is edited. */
export interface EditorField extends DataModelField {
  uid: number;
}

export interface EditorSection extends Omit<DataModelSection, 'fields'> {
  uid: number;
  fields: EditorField[];
}

export interface ModelDraft extends Omit<DataModel, 'definition'> {
  sections: EditorSection[];
}

let nextUid = 1;
const uid = () => nextUid++;

export interface Domain {
  key: string;
  name: string;
}

/** The business modules of the loaded module page, else the customers module. */
export function domainsFrom(modules: readonly PlatformModule[]): Domain[] {
  const business = modules.filter((m) => (m.type || 'business') === 'business');
  return business.length
    ? business.map((m) => ({ key: m.key, name: m.name }))
    : [{ key: 'customers', name: 'Clientes' }];
}

export function newModelDraft(
  types: readonly BusinessType[],
  domains: readonly Domain[],
): ModelDraft {
  return {
    business_type_id: types.find((t) => t.is_active)?.id ?? 0,
    domain_key: domains[0]?.key ?? 'customers',
    code: '',
    name: '',
    description: '',
    status: 'draft',
    sections: [],
  };
}

export function modelDraftOf(model: DataModel): ModelDraft {
  const { definition, ...rest } = model;
  const sections = Array.isArray(definition?.sections) ? definition.sections : [];
  return {
    ...rest,
    description: model.description ?? '',
    sections: sections.map((section) => ({
      ...section,
      uid: uid(),
      fields: (Array.isArray(section.fields) ? section.fields : []).map((field) => ({
        ...field,
        uid: uid(),
      })),
    })),
  };
}

/** What is sent: the model as edited, its code, name and keys trimmed as they were checked. */
export function modelBody(draft: ModelDraft): DataModelBody {
  return {
    business_type_id: draft.business_type_id,
    domain_key: draft.domain_key,
    code: draft.code.trim(),
    name: draft.name.trim(),
    description: draft.description,
    status: draft.status,
    definition: {
      sections: draft.sections.map(({ uid: _s, fields, ...section }) => ({
        ...section,
        key: section.key.trim(),
        fields: fields.map(({ uid: _f, ...field }) => ({ ...field, key: field.key.trim() })),
      })),
    },
  };
}

/** The next section number: the new count, or the next number that no key uses. */
export function nextSectionNumber(sections: readonly { key: string }[]): number {
  const used = new Set(sections.map((s) => s.key.trim().toLowerCase()));
  let n = sections.length + 1;
  while (used.has(`section_${n}`)) n++;
  return n;
}

export function addSection(sections: readonly EditorSection[]): EditorSection[] {
  const n = nextSectionNumber(sections);
  return [...sections, { uid: uid(), key: `section_${n}`, name: `Nova seção ${n}`, fields: [] }];
}

export function newField(): EditorField {
  return { uid: uid(), key: '', label: '', type: 'text', required: false, shared: false };
}

/** A type change keeps what the field had; choices get one option, files the S3 storage. */
export function changeFieldType<T extends DataModelField>(field: T, type: DataModelFieldType): T {
  const next = { ...field, type };
  if (type === 'select' || type === 'multiselect') {
    if (!Array.isArray(field.options) || field.options.length === 0) {
      next.options = [{ label: 'Opção 1', value: 'option_1' }];
    }
  }
  if (type === 'file') {
    next.storage = 's3';
    next.accept = field.accept || '*/*';
  }
  return next;
}

export function formatOptions(options: readonly FieldOption[] | undefined): string {
  return (options ?? []).map((o) => `${o.label}:${o.value}`).join(', ');
}

export function optionValue(raw: string): string {
  return raw
    .toLowerCase()
    .replace(/[^a-z0-9]+/g, '_')
    .replace(/^_+|_+$/g, '');
}

/** "Rótulo:valor, Outro" into options; parts without a label or a value are dropped. */
export function parseOptions(text: string): FieldOption[] {
  const options: FieldOption[] = [];
  for (const piece of text.split(',')) {
    const part = piece.trim();
    if (!part) continue;
    const colon = part.indexOf(':');
    const label = (colon < 0 ? part : part.slice(0, colon)).trim();
    const value = optionValue(colon < 0 ? part : part.slice(colon + 1).trim());
    if (label && value) options.push({ label, value });
  }
  return options;
}

/** The first problem of a model before it is sent, or null. */
export function modelProblem(draft: ModelDraft): string | null {
  if (!draft.business_type_id || !draft.code.trim() || !draft.name.trim()) {
    return 'Preencha tipo, código e nome.';
  }
  const sectionKeys = new Set<string>();
  const fieldKeys = new Set<string>();
  for (const section of draft.sections) {
    const key = section.key.trim().toLowerCase();
    if (!key || !section.name.trim() || sectionKeys.has(key)) {
      return 'Cada seção precisa de nome e chave única.';
    }
    sectionKeys.add(key);
    for (const field of section.fields) {
      const fieldKey = field.key.trim().toLowerCase();
      if (!fieldKey || !field.label.trim() || fieldKeys.has(fieldKey)) {
        return 'Cada campo precisa de rótulo e chave única.';
      }
      fieldKeys.add(fieldKey);
      if ((field.type === 'select' || field.type === 'multiselect') && !field.options?.length) {
        return `Informe ao menos uma opção para “${field.label}”.`;
      }
      if (field.type === 'file' && field.storage !== 's3') {
        return `O campo “${field.label}” precisa usar o armazenamento S3.`;
      }
    }
  }
  return null;
}

function matches(search: string, members: unknown[]): boolean {
  const needle = search.trim().toLowerCase();
  if (!needle) return true;
  return members
    .map((m) => (typeof m === 'string' ? m : ''))
    .join(' ')
    .toLowerCase()
    .includes(needle);
}

export function filterModels(models: readonly DataModel[], search: string): DataModel[] {
  return models.filter((m) => matches(search, [m.name, m.code, m.domain_key]));
}

export function filterTypes(types: readonly BusinessType[], search: string): BusinessType[] {
  return types.filter((t) => matches(search, [t.name, t.code, t.description]));
}
