import type { SupportedLocale } from '../app/core/i18n/locales';

export interface ModuleHeaderTexts {
  eyebrow: string;
  title: string;
  accent: string;
  description: string;
  status: string;
}

export type ProfileHeaderTexts = Omit<ModuleHeaderTexts, 'status'>;

const ptBR = {
  topbar: {
    globalEnvironment: 'AMBIENTE GLOBAL',
    globalView: 'Visão global',
    openSidebar: 'Abrir menu',
    toggleSidebar: 'Recolher ou expandir a barra lateral',
    searchAria: 'Buscar no sistema (Atalho: Command K)',
    searchPlaceholder: 'Buscar no sistema...',
    changeLanguage: 'Mudar idioma',
    languageMenu: 'IDIOMA',
    notifications: 'Notificações',
    openNotifications: 'Abrir notificações',
    newMovement: 'Nova movimentação',
  },
  navigation: {
    registry: 'CADASTRO',
    business: 'SEU NEGÓCIO',
    operation: 'OPERAÇÃO',
    administration: 'ADMINISTRAÇÃO',
    platformAdministration: 'ADMINISTRAÇÃO DA PLATAFORMA',
    dashboard: 'Dashboard',
    clients: 'Clientes',
    relationship: 'Relacionamento',
    automations: 'Automações',
    intelligence: 'Inteligência',
    globalView: 'Visão global',
    organizations: 'Organizações',
    users: 'Usuários',
    storage: 'Armazenamento',
    observability: 'Observabilidade',
    audit: 'Auditoria',
    featureFlags: 'Feature flags',
    support: 'Suporte',
    settings: 'Configurações',
    active: 'ATIVO',
    comingSoon: 'EM BREVE',
  },
  userMenu: {
    myAccount: 'MINHA CONTA',
    myProfile: 'Meu perfil',
    appearance: 'APARÊNCIA',
    darkTheme: 'Tema escuro',
    lightTheme: 'Tema claro',
    accountAndPrivacy: 'CONTA E PRIVACIDADE',
    signOut: 'Sair do sistema',
  },
  notifications: {
    updates: 'ATUALIZAÇÕES',
    close: 'Fechar notificações',
    markAllRead: 'Marcar todas como lidas',
    feedbackReplies: 'Respostas aos seus feedbacks',
    updateFailed: 'Não foi possível atualizar as notificações.',
    tryAgain: 'Tentar novamente',
    noNewReplies: 'Nenhuma resposta nova',
    noNewRepliesDescription:
      'Quando a equipe responder aos seus feedbacks, as respostas aparecem aqui.',
    newFeedbackReply: 'Nova resposta ao seu feedback',
    feedbackReply: 'Resposta ao feedback',
  },
  dialog: {
    cancel: 'Cancelar',
    saving: 'Salvando…',
  },
  decimalField: {
    unreadable: 'Digite um número, como 15,50.',
    decimals: 'Use no máximo {{decimals}} casas decimais.',
    wholeNumber: 'Use um número inteiro.',
    tooLarge: 'Valor grande demais.',
    negative: 'O valor não pode ser negativo.',
    belowMin: 'Use um valor a partir de {{min}}.',
    aboveMax: 'Use um valor até {{max}}.',
    notPositive: 'Use um valor maior que zero.',
    fixFields: 'Corrija os campos destacados antes de salvar.',
  },
  modules: {
    settings: {
      eyebrow: 'Organização',
      title: 'Configurações que',
      accent: 'moldam sua operação.',
      description:
        'Identidade, membros, funções, módulos e controles da organização em um só lugar.',
      status: 'Configuração',
    } as ModuleHeaderTexts,
    platform: {
      eyebrow: 'Administração da plataforma',
      title: 'Controle global',
      accent: 'de toda a plataforma.',
      description: 'Usuários, organizações, módulos, feedbacks e auditoria de todo o serviço.',
      status: 'Acesso',
    } as ModuleHeaderTexts,
    storage: {
      eyebrow: 'Operação e dados',
      title: 'Armazenamento que',
      accent: 'acompanha sua operação.',
      description:
        'Arquivos e pastas da organização, com uso da cota e sincronização neste dispositivo.',
      status: 'Uso da cota',
    } as ModuleHeaderTexts,
    profile: {
      eyebrow: 'Minha conta',
      title: 'Seu perfil,',
      accent: 'do seu jeito.',
      description: 'Dados pessoais, foto, dispositivos conectados e segurança da sua conta.',
    } as ProfileHeaderTexts,
  },
};

/** The texts of the signed-in frame and of the screen headers. */
export type AppTexts = typeof ptBR;

const en: AppTexts = {
  topbar: {
    globalEnvironment: 'GLOBAL ENVIRONMENT',
    globalView: 'Global view',
    openSidebar: 'Open menu',
    toggleSidebar: 'Collapse or expand the sidebar',
    searchAria: 'Search the system (Shortcut: Command K)',
    searchPlaceholder: 'Search the system...',
    changeLanguage: 'Change language',
    languageMenu: 'LANGUAGE',
    notifications: 'Notifications',
    openNotifications: 'Open notifications',
    newMovement: 'New movement',
  },
  navigation: {
    registry: 'RECORDS',
    business: 'YOUR BUSINESS',
    operation: 'OPERATIONS',
    administration: 'ADMINISTRATION',
    platformAdministration: 'PLATFORM ADMINISTRATION',
    dashboard: 'Dashboard',
    clients: 'Customers',
    relationship: 'Relationship',
    automations: 'Automations',
    intelligence: 'Intelligence',
    globalView: 'Global view',
    organizations: 'Organizations',
    users: 'Users',
    storage: 'Storage',
    observability: 'Observability',
    audit: 'Audit',
    featureFlags: 'Feature flags',
    support: 'Support',
    settings: 'Settings',
    active: 'ACTIVE',
    comingSoon: 'COMING SOON',
  },
  userMenu: {
    myAccount: 'MY ACCOUNT',
    myProfile: 'My profile',
    appearance: 'APPEARANCE',
    darkTheme: 'Dark theme',
    lightTheme: 'Light theme',
    accountAndPrivacy: 'ACCOUNT AND PRIVACY',
    signOut: 'Sign out',
  },
  notifications: {
    updates: 'UPDATES',
    close: 'Close notifications',
    markAllRead: 'Mark all as read',
    feedbackReplies: 'Replies to your feedback',
    updateFailed: 'We could not update the notifications.',
    tryAgain: 'Try again',
    noNewReplies: 'No new replies',
    noNewRepliesDescription: 'When the team answers your feedback, the replies show up here.',
    newFeedbackReply: 'New reply to your feedback',
    feedbackReply: 'Feedback reply',
  },
  dialog: {
    cancel: 'Cancel',
    saving: 'Saving…',
  },
  decimalField: {
    unreadable: 'Enter a number, such as 15.50.',
    decimals: 'Use at most {{decimals}} decimal places.',
    wholeNumber: 'Use a whole number.',
    tooLarge: 'The value is too large.',
    negative: 'The value cannot be negative.',
    belowMin: 'Use a value of at least {{min}}.',
    aboveMax: 'Use a value of at most {{max}}.',
    notPositive: 'Use a value greater than zero.',
    fixFields: 'Fix the highlighted fields before saving.',
  },
  modules: {
    settings: {
      eyebrow: 'Organization',
      title: 'Settings that',
      accent: 'shape your operation.',
      description:
        "The organization's identity, members, roles, modules and controls in one place.",
      status: 'Setup',
    },
    platform: {
      eyebrow: 'Platform administration',
      title: 'Global control',
      accent: 'of the whole platform.',
      description: 'Users, organizations, modules, feedback and audit across the whole service.',
      status: 'Access',
    },
    storage: {
      eyebrow: 'Operations and data',
      title: 'Storage that',
      accent: 'keeps up with your operation.',
      description:
        "The organization's files and folders, with quota usage and sync on this device.",
      status: 'Quota usage',
    },
    profile: {
      eyebrow: 'My account',
      title: 'Your profile,',
      accent: 'your way.',
      description: 'Personal details, photo, connected devices and the security of your account.',
    },
  },
};

const es: AppTexts = {
  topbar: {
    globalEnvironment: 'ENTORNO GLOBAL',
    globalView: 'Vista global',
    openSidebar: 'Abrir menú',
    toggleSidebar: 'Contraer o expandir la barra lateral',
    searchAria: 'Buscar en el sistema (Atajo: Command K)',
    searchPlaceholder: 'Buscar en el sistema...',
    changeLanguage: 'Cambiar idioma',
    languageMenu: 'IDIOMA',
    notifications: 'Notificaciones',
    openNotifications: 'Abrir notificaciones',
    newMovement: 'Nuevo movimiento',
  },
  navigation: {
    registry: 'REGISTROS',
    business: 'TU NEGOCIO',
    operation: 'OPERACIÓN',
    administration: 'ADMINISTRACIÓN',
    platformAdministration: 'ADMINISTRACIÓN DE LA PLATAFORMA',
    dashboard: 'Panel',
    clients: 'Clientes',
    relationship: 'Relación',
    automations: 'Automatizaciones',
    intelligence: 'Inteligencia',
    globalView: 'Vista global',
    organizations: 'Organizaciones',
    users: 'Usuarios',
    storage: 'Almacenamiento',
    observability: 'Observabilidad',
    audit: 'Auditoría',
    featureFlags: 'Feature flags',
    support: 'Soporte',
    settings: 'Configuración',
    active: 'ACTIVO',
    comingSoon: 'PRÓXIMAMENTE',
  },
  userMenu: {
    myAccount: 'MI CUENTA',
    myProfile: 'Mi perfil',
    appearance: 'APARIENCIA',
    darkTheme: 'Tema oscuro',
    lightTheme: 'Tema claro',
    accountAndPrivacy: 'CUENTA Y PRIVACIDAD',
    signOut: 'Cerrar sesión',
  },
  notifications: {
    updates: 'ACTUALIZACIONES',
    close: 'Cerrar notificaciones',
    markAllRead: 'Marcar todas como leídas',
    feedbackReplies: 'Respuestas a tus comentarios',
    updateFailed: 'No pudimos actualizar las notificaciones.',
    tryAgain: 'Intentar de nuevo',
    noNewReplies: 'Sin respuestas nuevas',
    noNewRepliesDescription:
      'Cuando el equipo responda a tus comentarios, las respuestas aparecerán aquí.',
    newFeedbackReply: 'Nueva respuesta a tu comentario',
    feedbackReply: 'Respuesta al comentario',
  },
  dialog: {
    cancel: 'Cancelar',
    saving: 'Guardando…',
  },
  decimalField: {
    unreadable: 'Escribe un número, como 15,50.',
    decimals: 'Usa como máximo {{decimals}} decimales.',
    wholeNumber: 'Usa un número entero.',
    tooLarge: 'El valor es demasiado grande.',
    negative: 'El valor no puede ser negativo.',
    belowMin: 'Usa un valor desde {{min}}.',
    aboveMax: 'Usa un valor hasta {{max}}.',
    notPositive: 'Usa un valor mayor que cero.',
    fixFields: 'Corrige los campos marcados antes de guardar.',
  },
  modules: {
    settings: {
      eyebrow: 'Organización',
      title: 'Configuración que',
      accent: 'da forma a tu operación.',
      description:
        'Identidad, miembros, roles, módulos y controles de la organización en un solo lugar.',
      status: 'Configuración',
    },
    platform: {
      eyebrow: 'Administración de la plataforma',
      title: 'Control global',
      accent: 'de toda la plataforma.',
      description:
        'Usuarios, organizaciones, módulos, comentarios y auditoría de todo el servicio.',
      status: 'Acceso',
    },
    storage: {
      eyebrow: 'Operación y datos',
      title: 'Almacenamiento que',
      accent: 'acompaña tu operación.',
      description:
        'Archivos y carpetas de la organización, con el uso de la cuota y la sincronización en este dispositivo.',
      status: 'Uso de la cuota',
    },
    profile: {
      eyebrow: 'Mi cuenta',
      title: 'Tu perfil,',
      accent: 'a tu manera.',
      description: 'Datos personales, foto, dispositivos conectados y la seguridad de tu cuenta.',
    },
  },
};

export const appDictionary: Record<SupportedLocale, AppTexts> = { 'pt-BR': ptBR, en, es };
