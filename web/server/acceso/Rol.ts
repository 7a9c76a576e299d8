/** The role of a person (field `rol`), from the highest rank to the lowest. */
export const Rol = {
  /** The service's own staff. */
  ROOT: 'ROOT',
  /** Super-administrator of the company: has every permission. */
  SADMIN: 'SADMIN',
  G_ADMIN: 'G_ADMIN',
  L_ADMIN: 'L_ADMIN',
  MANAGER: 'MANAGER',
  USER: 'USER',
} as const;
export type Rol = (typeof Rol)[keyof typeof Rol];

/** The roles by rank, highest first: the order that role checks compare. */
export const ORDEN_ROLES: readonly Rol[] = Object.freeze(Object.values(Rol));

/** The label key of each role; ROOT has none and shows its code. */
export const CLAVES_ROL: Readonly<Partial<Record<Rol, string>>> = Object.freeze({
  SADMIN: 'SUPERADMINISTRADOR',
  G_ADMIN: 'ADMINISTRADOR_GLOBAL',
  L_ADMIN: 'ADMINISTRADOR_LOCAL',
  MANAGER: 'RESPONSABLE',
  USER: 'USUARIO',
});
