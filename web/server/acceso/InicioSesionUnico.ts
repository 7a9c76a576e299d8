/** The provider of a single sign-on (a path segment of the sign-on request). */
export const ProveedorSSO = {
  SIN_DEFINIR: 'SIN_DEFINIR',
  GOOGLE: 'GOOGLE',
  AZURE: 'AZURE',
  FACEBOOK: 'FACEBOOK',
  MICROSOFT: 'MICROSOFT',
  APPLE: 'APPLE',
  ADFS: 'ADFS',
} as const;
export type ProveedorSSO = (typeof ProveedorSSO)[keyof typeof ProveedorSSO];

/** The protocol of a single sign-on. */
export const TipoSSO = {
  SIN_DEFINIR: 'SIN_DEFINIR',
  OAUTH2: 'OAUTH2',
  SAML2: 'SAML2',
} as const;
export type TipoSSO = (typeof TipoSSO)[keyof typeof TipoSSO];
