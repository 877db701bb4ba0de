/** One section of a settings screen: its navigation entry and its route. */
export interface SettingsSection {
  /** Also the route data `tab`. */
  id: string;
  /** The route segment. */
  path: string;
  title: string;
  description: string;
  icon: string;
  group: string;
  permission?: string;
}

export interface SettingsGroup {
  id: string;
  label: string;
}

export const organizationSettingsSections: readonly SettingsSection[] = [
  {
    id: 'general',
    path: 'general',
    title: 'Geral',
    description: 'Identidade e operação',
    icon: 'settings',
    group: 'organization',
  },
  {
    id: 'members',
    path: 'members',
    title: 'Membros',
    description: 'Usuários e convites',
    icon: 'users',
    group: 'organization',
  },
  {
    id: 'roles',
    path: 'roles',
    title: 'Papéis de acesso',
    description: 'Níveis e matriz de permissões',
    icon: 'roles',
    group: 'organization',
  },
  {
    id: 'modules',
    path: 'modules',
    title: 'Módulos',
    description: 'Capacidades da organização',
    icon: 'modules',
    group: 'control',
  },
  {
    id: 'security',
    path: 'security',
    title: 'Segurança e privacidade',
    description: 'Acesso, dados e auditoria',
    icon: 'security',
    group: 'control',
  },
  {
    id: 'audit',
    path: 'audit',
    title: 'Auditoria',
    description: 'Histórico de ações da organização',
    icon: 'audit',
    group: 'control',
    permission: 'organizations.audit.read',
  },
  {
    id: 'preferences',
    path: 'preferences',
    title: 'Preferências',
    description: 'Continuidade e alertas',
    icon: 'preferences',
    group: 'control',
  },
  {
    id: 'storage',
    path: 'storage',
    title: 'Armazenamento',
    description: 'Arquivos e banco de dados',
    icon: 'storage',
    group: 'data',
  },
];

export const organizationSettingsGroups: readonly SettingsGroup[] = [
  { id: 'organization', label: 'Organização' },
  { id: 'control', label: 'Controles' },
  { id: 'data', label: 'Dados' },
];

export const platformSettingsSections: readonly SettingsSection[] = [
  {
    id: 'hub',
    path: 'dashboard',
    group: 'platform',
    icon: 'dashboard',
    title: 'Painel',
    description: 'Visão geral da operação da plataforma',
  },
  {
    id: 'general',
    path: 'general',
    group: 'platform',
    icon: 'settings',
    title: 'Geral',
    description: 'Identidade e política de cadastro',
    permission: 'platform.settings.manage',
  },
  {
    id: 'navigation',
    path: 'navigation',
    group: 'platform',
    icon: 'modules',
    title: 'Navegação',
    description: 'Menu lateral e rotas globais',
    permission: 'platform.navigation.manage',
  },
  {
    id: 'email',
    path: 'email',
    group: 'platform',
    icon: 'mail',
    title: 'E-mail',
    description: 'Provedor, envio e modelos',
    permission: 'platform.email.manage',
  },
  {
    id: 'organizations',
    path: 'organizations',
    group: 'governance',
    icon: 'organizations',
    title: 'Organizações',
    description: 'Organizações, membros e módulos',
    permission: 'platform.organizations.read',
  },
  {
    id: 'users',
    path: 'users',
    group: 'governance',
    icon: 'users',
    title: 'Usuários',
    description: 'Pessoas cadastradas na plataforma',
    permission: 'platform.users.read',
  },
  {
    id: 'feedbacks',
    path: 'feedbacks',
    group: 'governance',
    icon: 'feedback',
    title: 'Feedbacks',
    description: 'Sugestões e relatos enviados pelos usuários',
    permission: 'platform.feedback.read',
  },
  {
    id: 'modules',
    path: 'modules',
    group: 'governance',
    icon: 'modules',
    title: 'Módulos',
    description: 'Padrões globais de capacidade',
    permission: 'platform.modules.read',
  },
  {
    id: 'audit',
    path: 'audit',
    group: 'governance',
    icon: 'audit',
    title: 'Auditoria',
    description: 'Histórico global de alterações',
    permission: 'platform.audit.read',
  },
  {
    id: 'templates',
    path: 'models',
    group: 'catalog',
    icon: 'templates',
    title: 'Modelos',
    description: 'Tipos de atuação e modelos globais',
    permission: 'platform.catalog.read',
  },
];

export const platformSettingsGroups: readonly SettingsGroup[] = [
  { id: 'platform', label: 'Plataforma' },
  { id: 'governance', label: 'Governança' },
  { id: 'catalog', label: 'Catálogo' },
];
