/** A postal address as customer and supplier records keep it. */
export interface PostalAddress {
  id?: number;
  country_code?: string;
  postal_code?: string;
  state_code?: string;
  city?: string;
  district?: string;
  street?: string;
  number?: string;
  complement?: string;
  is_primary?: boolean;
}
