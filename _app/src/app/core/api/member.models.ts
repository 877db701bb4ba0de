export type MemberStatus = 'active' | 'suspended' | 'pending';

export interface MemberRole {
  id?: number | string;
  role_id?: number | string;
  name?: string;
  slug?: string;
}

export interface Member {
  id: number | string;
  user_id: number | string;
  first_name: string;
  last_name: string;
  email: string;
  avatar_url?: string | null;
  status: MemberStatus | string;
  is_owner?: boolean;
  roles: MemberRole[];
}

/** `getMembers` always answers this shape, whatever the server sent. */
export interface MembersPage {
  data: Member[];
  total: number;
  page: number;
  limit: number;
  total_pages: number;
}

export interface AddMemberInput {
  first_name?: string;
  last_name?: string;
  email: string;
  role_id: number | string;
}
