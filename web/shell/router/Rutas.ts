/** Route codes the panels share; every routable panel class also carries its own in `codigoRuta`. */
export const Rutas = {
  PARTES_TIEMPO: 'pts',
  REGISTRO_JORNADA: 'fich',
  AUSENCIAS: 'org_ausencia',
  NOTAS_GASTOS: 'ng_notas',
  INFORMES: 'inf',
  PREVISUALIZAR_INFORME: 'inf_pre',
  PREFERENCIAS: 'prefs',
  FICHA_USUARIO: 'usr',
  ADMINISTRAR: 'a',
  PERSONAL: 'org_personal',
  CENTROS_COSTE: 'pts_cc',
} as const;
export type Rutas = (typeof Rutas)[keyof typeof Rutas];
