// The side menu the platform stores (setting `navigation_menu`), which every user's frame draws.

export interface NavigationItem {
  id: string;
  label: string;
  route: string;
  icon?: string;
  permission?: string;
  statusBadge?: string | number;
  statusType?: string;
  children?: NavigationItem[];
}

export interface NavigationGroup {
  label: string;
  items: NavigationItem[];
}

export interface NavigationMenu {
  groups: NavigationGroup[];
}
