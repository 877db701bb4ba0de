import { SettingsGroup, SettingsSection } from '../../core/routing/settings-sections';

/** A section with its number: its position in the whole list, from 1, two digits. */
export interface NumberedSection {
  section: SettingsSection;
  number: string;
}

export interface NavigationBlock {
  /** Null when the list is drawn without groups. */
  group: SettingsGroup | null;
  sections: NumberedSection[];
}

/**
 * The blocks of the section list: per group in table order, groups without
 * sections skipped; or one block of everything when there are no groups.
 * Numbers follow the table, not the grouping.
 */
export function navigationBlocks(
  items: readonly SettingsSection[],
  groups: readonly SettingsGroup[],
): NavigationBlock[] {
  const numbered = items.map((section, i) => ({ section, number: String(i + 1).padStart(2, '0') }));
  if (groups.length === 0) return [{ group: null, sections: numbered }];
  return groups
    .map((group) => ({ group, sections: numbered.filter((n) => n.section.group === group.id) }))
    .filter((block) => block.sections.length > 0);
}
