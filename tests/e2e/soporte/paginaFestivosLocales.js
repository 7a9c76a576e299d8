// The calendar editor's page side (`paginaCalendarios`) with the AI assistant's uses registered as the
// application's start registers them, bundled as `paginaFestivosLocales`.
import { moduloIA } from '../../../web/ia/moduloIA';
import { iniciar as iniciarCalendarios } from './paginaCalendarios.js';

export * from './paginaCalendarios.js';

export async function iniciar() {
  await iniciarCalendarios();
  moduloIA.registrar();
}
