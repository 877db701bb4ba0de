export type ProfileTab =
  | 'personal'
  | 'security'
  | 'preferences'
  | 'danger'
  | 'devices'
  | 'organizations'
  | 'notifications';

export interface ProfileTabEntry {
  id: ProfileTab;
  /** The `app-icon` name of the tab. */
  icon: string;
  title: string;
  subtitle: string;
  index: string;
  section: string;
  heading: string;
  lead: string;
}

export const profileTabs: readonly ProfileTabEntry[] = [
  {
    id: 'personal',
    icon: 'user',
    title: 'Dados pessoais',
    subtitle: 'Identidade, contato e biografia',
    index: '01',
    section: 'DADOS PESSOAIS',
    heading: 'Sua presença na plataforma.',
    lead: 'Informações visíveis para membros de suas organizações e canais de contato.',
  },
  {
    id: 'security',
    icon: 'lock',
    title: 'Segurança e acesso',
    subtitle: 'Senha, 2FA e sessões ativas',
    index: '02',
    section: 'SEGURANÇA E ACESSO',
    heading: 'Proteja sua credencial e dados.',
    lead: 'Mantenha sua conta blindada com autenticação multifator e auditoria de dispositivos.',
  },
  {
    id: 'preferences',
    icon: 'preferences',
    title: 'Notificações',
    subtitle: 'Canais e alertas essenciais',
    index: '03',
    section: 'NOTIFICAÇÕES',
    heading: 'Controle seus canais de aviso.',
    lead: 'Receba apenas o que é relevante para o seu papel operacional.',
  },
  {
    id: 'danger',
    icon: 'alert',
    title: 'Zona de controle',
    subtitle: 'Exportar dados e encerramento',
    index: '04',
    section: 'ZONA DE CONTROLE',
    heading: 'Privacidade, portabilidade e encerramento.',
    lead: 'Direitos fundamentais sobre seus dados pessoais em conformidade com LGPD e GDPR.',
  },
  {
    id: 'devices',
    icon: 'laptop',
    title: 'Dispositivos e sessões',
    subtitle: 'Onde você está conectado agora',
    index: '05',
    section: 'SEGURANÇA',
    heading: 'Dispositivos e sessões ativas.',
    lead: 'Cada linha é uma sessão ativa da sua conta. Encerre as que você não reconhece.',
  },
  {
    id: 'organizations',
    icon: 'organizations',
    title: 'Organizações',
    subtitle: 'Espaços aos quais você pertence',
    index: '06',
    section: 'ESPAÇOS DE TRABALHO',
    heading: 'Suas organizações.',
    lead: 'Organizações às quais sua conta pertence e o papel que você exerce em cada uma.',
  },
  {
    id: 'notifications',
    icon: 'mail',
    title: 'Notificações',
    subtitle: 'O que você quer receber e quando',
    index: '07',
    section: 'COMUNICAÇÃO',
    heading: 'Preferências de notificação.',
    lead: 'Escolha o que deseja receber. Estas escolhas valem para toda a sua conta.',
  },
];
