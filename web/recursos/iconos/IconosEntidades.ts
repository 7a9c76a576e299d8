import { svg } from 'lit';
import { dibujarIcono, type Icono } from './dibujarIcono';
import * as t from './trazos';

// Entries of lists and the entities they stand for.

export const IconosEntidades: Record<string, Icono> = {
  grupoFichaje: dibujarIcono(svg`${t.personas}<path d="M17 3.5v2" />`),
  grupoRegistro: dibujarIcono(svg`${t.personaPequena}<path d="M14.5 4.5h6M14.5 8h6M14.5 11.5h4" />`),
  calendario: dibujarIcono(t.calendario),
  calendarioEmpresa: dibujarIcono(svg`${t.calendario}<path d="M9 18v-4.5l3-2 3 2V18" />`),
  calendarioCentroTrabajo: dibujarIcono(svg`${t.calendario}<path d="M9 18v-5h6v5M11 15h.1M13 15h.1" />`),
  calendarioUsuario: dibujarIcono(
    svg`${t.calendario}<circle cx="12" cy="13.5" r="1.6" /><path d="M9.2 18.2c.5-1.3 1.6-2 2.8-2s2.3.7 2.8 2" />`,
  ),
  horario: dibujarIcono(svg`<circle cx="12" cy="12" r="8.5" /><path d="M12 7v5h4" />`),
  festivo: dibujarIcono(
    svg`${t.calendario}<path d="M12 12.5l1 2 2.2.3-1.6 1.5.4 2.2-2-1-2 1 .4-2.2-1.6-1.5 2.2-.3z" />`,
  ),
  vacaciones: dibujarIcono(t.sol),
  ausencia: dibujarIcono(svg`${t.calendario}<path d="M9.5 13l5 5M14.5 13l-5 5" />`),
  tipoAusencia: dibujarIcono(svg`${t.calendario}<path d="M8.5 14h7M8.5 17h4" />`),
  ubicacion: dibujarIcono(t.pin),
  ubicacionGps: dibujarIcono(t.satelite),
  ubicacionIp: dibujarIcono(
    svg`<rect x="3.5" y="5" width="17" height="14" rx="2" /><path d="M8 9.5v5M11 14.5v-5h2a1.7 1.7 0 0 1 0 3.4h-2" />`,
  ),
  ubicacionRed: dibujarIcono(t.wifi),
  dispositivo: dibujarIcono(t.dispositivo),
  movil: dibujarIcono(t.movil),
  jornada: dibujarIcono(t.reloj),
  ficha: dibujarIcono(
    svg`<rect x="5" y="3.5" width="14" height="17" rx="2" /><path d="M12 8v4l2.5 1.5" /><path d="M9 17h6" />`,
  ),
  entrada: dibujarIcono(t.flechaEntrar, 'var(--quorvia-entrada, #16a34a)'),
  salida: dibujarIcono(t.flechaSalir, 'var(--quorvia-salida, #dc2626)'),
  descanso: dibujarIcono(t.taza),
  parteTiempo: dibujarIcono(
    svg`${t.documento}<circle cx="12" cy="14.5" r="3.3" /><path d="M12 13v1.5l1 .8" />`,
  ),
  notaGastos: dibujarIcono(svg`${t.documento}<path d="M9 11h6M9 14h6M9 17h3" />`),
  detalleGasto: dibujarIcono(
    svg`<path d="M6 3h12v18l-3-2-3 2-3-2-3 2z" /><path d="M9 8h6M9 11.5h6M9 15h3" />`,
  ),
  justificante: dibujarIcono(svg`<path d="M6 3h12v18l-3-2-3 2-3-2-3 2z" /><path d="M9 11l2 2 4-4" />`),
  dietas: dibujarIcono(t.cubiertos),
  alojamiento: dibujarIcono(t.cama),
  transporte: dibujarIcono(
    svg`<rect x="5" y="3.5" width="14" height="14" rx="3" /><path d="M5 11h14M8.5 14.5h.1M15.5 14.5h.1M7.5 17.5l-1.5 3M16.5 17.5l1.5 3" />`,
  ),
  kilometraje: dibujarIcono(t.coche),
  otrosGastos: dibujarIcono(t.tarjeta),
  informe: dibujarIcono(svg`${t.documento}<path d="M9 18v-3M12 18v-5M15 18v-2" />`),
  informeProgramado: dibujarIcono(
    svg`${t.documento}<circle cx="12" cy="14.5" r="3.5" /><path d="M12 12.8v1.7h1.5" /><path d="M3 12h.1" />`,
  ),
  importacion: dibujarIcono(t.bajar),
  exportacion: dibujarIcono(t.subir),
  campoExtra: dibujarIcono(
    svg`<rect x="3.5" y="7" width="17" height="10" rx="2" /><path d="M7.5 12h5M17 9.5v5M14.5 12h5" />`,
  ),
  programaApi: dibujarIcono(t.codigo),
  conector: dibujarIcono(t.enchufe),
  plantilla: dibujarIcono(svg`${t.documento}<path d="M9 11h6v6H9z" />`),
  zonaHoraria: dibujarIcono(svg`${t.globo}<path d="M16 16l2 2" />`),
};
