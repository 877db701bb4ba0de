/** One event of an audit trail (organization or platform scope), as the API sends it. */
export interface AuditEntry {
  id?: string;
  /** A dotted or underscored event code, such as `member.role_added`. */
  action?: string;
  scope?: string;
  module_name?: string;
  entity_type?: string;
  entity_id?: string;
  ip_address?: string;
  /** ISO date-time text. */
  created_at?: string;
}

/** A page of audit events; `meta.total` counts the whole trail. */
export interface AuditListResponse {
  data?: AuditEntry[];
  meta?: { total?: number };
}
