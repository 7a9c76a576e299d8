import { moduloFichaje } from '../fichaje/moduloFichaje';
import { moduloGastos } from '../gastos/moduloGastos';
import { moduloIA } from '../ia/moduloIA';
import { moduloInformes } from '../informes/moduloInformes';
import { moduloOrganizacion } from '../organizacion/moduloOrganizacion';
import { moduloServidor } from '../server/moduloServidor';
import type { ModuloAplicacion } from '../server/modulos/ModuloAplicacion';
import { moduloShell } from '../shell/moduloShell';
import { moduloTiempos } from '../tiempos/moduloTiempos';

/**
 * Everything the application is made of, lowest layer first: each part's services, store extensions,
 * links, hooks and texts are registered from here at start. A feature's screens are reached through
 * the route table (web/shell/router/tablaRutas.ts), which loads each panel when it first opens.
 */
export const MODULOS: readonly ModuloAplicacion[] = [
  moduloServidor,
  moduloOrganizacion,
  moduloFichaje,
  moduloTiempos,
  moduloGastos,
  moduloInformes,
  moduloIA,
  moduloShell,
];
