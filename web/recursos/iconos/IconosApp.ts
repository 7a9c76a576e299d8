import { svg, type SVGTemplateResult } from 'lit';
import { dibujarIcono, dibujarIconoFlujo, type Icono } from './dibujarIcono';
import * as t from './trazos';

// The application's own icons, named "icots_" and their role. The state icons also come in a
// "_wf" variant for the workflow lists.

const marca = svg`<path d="M12 2.8l8 4.6v9.2l-8 4.6-8-4.6V7.4z" /><path d="M12 7.5v4.5l3.5 2" /><circle cx="12" cy="12" r="0.6" fill="currentColor" />`;

const estados: Record<string, [SVGTemplateResult, string]> = {
  estadoBorrador: [t.lapiz, 'var(--quorvia-estadoBorrador, #64748b)'],
  estadoEnviado: [t.avion, 'var(--quorvia-estadoEnviado, #2563eb)'],
  estadoPendiente: [t.reloj_arena, 'var(--quorvia-estadoPendiente, #d97706)'],
  estadoValidado: [svg`${t.anillo}${t.check}`, 'var(--quorvia-estadoValidado, #16a34a)'],
  estadoAutorizado: [
    svg`<path d="M4 13l4 4 8-9M12 16l1 1 8-9" />`,
    'var(--quorvia-estadoAutorizado, #0f766e)',
  ],
  estadoLiquidado: [t.moneda, 'var(--quorvia-estadoLiquidado, #7c3aed)'],
  estadoRecibido: [
    svg`<path d="M3.5 13.5l2.5-8h12l2.5 8v5a1.5 1.5 0 0 1-1.5 1.5h-14A1.5 1.5 0 0 1 3.5 18.5z" /><path d="M3.5 13.5h5a3.5 3.5 0 0 0 7 0h5" />`,
    'var(--quorvia-estadoRecibido, #16a34a)',
  ],
  estadoRechazado: [
    svg`${t.anillo}<path d="M9 9l6 6M15 9l-6 6" />`,
    'var(--quorvia-estadoRechazado, #dc2626)',
  ],
  estadoBorrado: [t.papelera, 'var(--quorvia-estadoBorrado, #64748b)'],
  estadoBloqueado: [t.candado, 'var(--quorvia-estadoBloqueado, #dc2626)'],
  estadoAbierto: [t.candadoAbierto, 'var(--quorvia-estadoAbierto, #16a34a)'],
  estadoCerrado: [svg`${t.carpeta}<path d="M9 13h6" />`, 'var(--quorvia-estadoCerrado, #64748b)'],
  estadoIncidencia: [t.alerta, 'var(--quorvia-estadoIncidencia, #d97706)'],
};

function iconosDeEstado(): Record<string, Icono> {
  const iconos: Record<string, Icono> = {};
  for (const [nombre, [trazos, color]] of Object.entries(estados)) {
    iconos[`icots_${nombre}`] = dibujarIcono(trazos, color);
    iconos[`icots_${nombre}_wf`] = dibujarIconoFlujo(trazos, color);
  }
  return iconos;
}

export const IconosApp: Record<string, Icono> = {
  icots_quorvia: dibujarIcono(marca, 'var(--quorvia-marca, #0f766e)'),
  icots_quorvia_login: dibujarIcono(
    svg`${marca}<path d="M2 12h1.5M20.5 12H22" />`,
    'var(--quorvia-marca, #0f766e)',
  ),
  icots_pavex: dibujarIcono(
    svg`${t.escudo}<path d="M9 15.5V8.5h3a2 2 0 0 1 0 4H9" />`,
    'var(--quorvia-pavex, #1d4ed8)',
  ),

  icots_jornada: dibujarIcono(t.reloj),
  icots_fichaje: dibujarIcono(
    svg`<circle cx="12" cy="13" r="7.5" /><path d="M12 9.5V13l2.5 1.5M10 2.5h4M12 2.5v3" />`,
  ),
  icots_entrada: dibujarIcono(t.flechaEntrar, 'var(--quorvia-entrada, #16a34a)'),
  icots_salida: dibujarIcono(t.flechaSalir, 'var(--quorvia-salida, #dc2626)'),
  icots_descanso: dibujarIcono(t.taza),
  icots_historial: dibujarIcono(svg`<path d="M4 12a8 8 0 1 0 2.3-5.7" /><path d="M4 4.5v4h4M12 8v4l3 2" />`),
  icots_validar: dibujarIcono(svg`${t.escudo}<path d="M8.5 12l2.5 2.5 4.5-5" />`),
  icots_supervisar: dibujarIcono(t.ojo),
  icots_reclamar: dibujarIcono(t.bandera),
  icots_presencia: dibujarIcono(svg`${t.pin}<path d="M4 21h16" />`),
  icots_ubicacion: dibujarIcono(t.pin),
  icots_mapa: dibujarIcono(t.mapa),
  icots_distancia: dibujarIcono(t.ruta),
  icots_equipo: dibujarIcono(t.personas),
  icots_actividadEquipo: dibujarIcono(svg`${t.personas}<path d="M3 4h4" />`),

  icots_partes: dibujarIcono(
    svg`${t.documento}<circle cx="12" cy="14.5" r="3.3" /><path d="M12 13v1.5l1 .8" />`,
  ),
  icots_centroCoste: dibujarIcono(t.diana),
  icots_actividad: dibujarIcono(svg`<path d="M3 12h4l2.5-6 5 12 2.5-6h4" />`),
  icots_cliente: dibujarIcono(svg`${t.persona}<path d="M9.5 16.5h5" />`),
  icots_etiqueta: dibujarIcono(t.etiqueta),
  icots_presupuesto: dibujarIcono(svg`${t.documento}<path d="M9 17h6M9 13.5h2" />`),
  icots_tarifa: dibujarIcono(t.moneda),
  icots_periodo: dibujarIcono(svg`${t.calendario}<path d="M7.5 14.5h9M14 12.5l2.5 2-2.5 2" />`),
  icots_bloquear: dibujarIcono(t.candado),
  icots_desbloquear: dibujarIcono(t.candadoAbierto),
  icots_mover: dibujarIcono(t.mover),
  icots_recordatorio: dibujarIcono(svg`${t.reloj}<path d="M4.5 4.5l2.5-1.5M19.5 4.5L17 3" />`),
  icots_icac: dibujarIcono(svg`${t.escudo}<path d="M12 8v8M9 12h6" />`),

  icots_organizacion: dibujarIcono(t.organigrama),
  icots_empresa: dibujarIcono(
    svg`<path d="M3 21h18M5 21V8l7-4.5L19 8v13" /><path d="M9.5 21v-5h5v5M9 11h.1M12 11h.1M15 11h.1" />`,
  ),
  icots_centroTrabajo: dibujarIcono(t.edificio),
  icots_departamento: dibujarIcono(
    svg`<rect x="4" y="3.5" width="16" height="17" rx="2" /><path d="M8 8h8M8 12h8M8 16h5" />`,
  ),
  icots_perfil: dibujarIcono(
    svg`<rect x="3.5" y="5" width="17" height="14" rx="2" /><circle cx="9" cy="11" r="2.2" /><path d="M5.8 16c.5-1.6 1.7-2.5 3.2-2.5s2.7.9 3.2 2.5M14.5 10h3M14.5 13.5h3" />`,
  ),
  icots_tipoTrabajo: dibujarIcono(t.maletin),
  icots_personal: dibujarIcono(t.persona),
  icots_permisos: dibujarIcono(t.llave),
  icots_modulos: dibujarIcono(t.cuadricula),
  icots_calendario: dibujarIcono(t.calendario),
  icots_festivo: dibujarIcono(
    svg`${t.calendario}<path d="M12 12.5l1 2 2.2.3-1.6 1.5.4 2.2-2-1-2 1 .4-2.2-1.6-1.5 2.2-.3z" />`,
  ),
  icots_vacaciones: dibujarIcono(t.sol),
  icots_ausencia: dibujarIcono(svg`${t.calendario}<path d="M9.5 13l5 5M14.5 13l-5 5" />`),
  icots_horario: dibujarIcono(svg`<circle cx="12" cy="12" r="8.5" /><path d="M12 7v5h4" />`),
  icots_zonaHoraria: dibujarIcono(t.globo),
  icots_importar: dibujarIcono(t.bajar),
  icots_exportar: dibujarIcono(t.subir),
  icots_camposExtra: dibujarIcono(
    svg`<rect x="3.5" y="7" width="17" height="10" rx="2" /><path d="M7.5 12h5M17 9.5v5M14.5 12h5" />`,
  ),
  icots_reasignar: dibujarIcono(svg`<path d="M4 7h11l-3-3M20 17H9l3 3" />`),
  icots_log: dibujarIcono(t.lista),

  icots_notasGastos: dibujarIcono(svg`${t.documento}<path d="M9 11h6M9 14h6M9 17h3" />`),
  icots_justificante: dibujarIcono(svg`<path d="M6 3h12v18l-3-2-3 2-3-2-3 2z" /><path d="M9 11l2 2 4-4" />`),
  icots_adjunto: dibujarIcono(t.clip),
  icots_qr: dibujarIcono(t.qr),
  icots_camara: dibujarIcono(
    svg`<path d="M3.5 8.5a2 2 0 0 1 2-2h2.5L9.5 4h5L16 6.5h2.5a2 2 0 0 1 2 2V18a2 2 0 0 1-2 2h-13a2 2 0 0 1-2-2z" /><circle cx="12" cy="13" r="3.5" />`,
  ),
  icots_imagen: dibujarIcono(t.imagen),
  icots_tarjeta: dibujarIcono(t.tarjeta),
  icots_kilometraje: dibujarIcono(t.coche),

  icots_informes: dibujarIcono(t.grafico),
  icots_informe: dibujarIcono(svg`${t.documento}<path d="M9 18v-3M12 18v-5M15 18v-2" />`),
  icots_informeProgramado: dibujarIcono(
    svg`${t.documento}<circle cx="12" cy="14.5" r="3.5" /><path d="M12 12.8v1.7h1.5" />`,
  ),
  icots_imprimir: dibujarIcono(t.impresora),
  icots_api: dibujarIcono(t.codigo),
  icots_powerBi: dibujarIcono(
    svg`<rect x="4" y="11" width="4" height="9" rx="1" /><rect x="10" y="7" width="4" height="13" rx="1" /><rect x="16" y="3.5" width="4" height="16.5" rx="1" />`,
  ),
  icots_conector: dibujarIcono(t.enchufe),
  icots_documentacion: dibujarIcono(
    svg`<path d="M4 5.5A1.5 1.5 0 0 1 5.5 4H11v16H5.5A1.5 1.5 0 0 1 4 18.5zM20 5.5A1.5 1.5 0 0 0 18.5 4H13v16h5.5a1.5 1.5 0 0 0 1.5-1.5z" />`,
  ),
  icots_enlace: dibujarIcono(t.enlace),

  icots_asistenteIa: dibujarIcono(t.chispa, 'var(--quorvia-asistente, #7c3aed)'),
  icots_chat: dibujarIcono(t.burbuja),
  icots_ayuda: dibujarIcono(t.interrogacion),
  icots_tour: dibujarIcono(svg`<path d="M4 20V5M4 5.5c3-2 6 2 9 0s4-1 7 0v8c-3-1-4-2-7 0s-6-2-9 0" />`),
  icots_info: dibujarIcono(t.info),
  icots_aviso: dibujarIcono(t.alerta),
  icots_notificacion: dibujarIcono(t.campana),
  icots_usuario: dibujarIcono(
    svg`<circle cx="12" cy="12" r="8.5" /><circle cx="12" cy="10" r="2.8" /><path d="M6.8 18c1-2.3 2.9-3.5 5.2-3.5s4.2 1.2 5.2 3.5" />`,
  ),
  icots_clave: dibujarIcono(
    svg`<rect x="3" y="8" width="18" height="8" rx="2" /><path d="M7 12h.1M10 12h.1M13 12h.1M16.5 12h1" />`,
  ),
  icots_segundoFactor: dibujarIcono(svg`${t.movil}<path d="M9.5 10l1.8 1.8 3.2-3.3" />`),
  icots_cerrarSesion: dibujarIcono(t.flechaSalir),
  icots_idioma: dibujarIcono(
    svg`<path d="M4 5.5h9M8.5 4v1.5M6 5.5c.5 3 2.5 5.5 5.5 7M11 5.5c-.7 3.5-3 6.2-6.5 7.5" /><path d="M12.5 20l3.5-8.5 3.5 8.5M13.7 17.3h4.6" />`,
  ),
  icots_tema: dibujarIcono(
    svg`<circle cx="12" cy="12" r="8.5" /><path d="M12 3.5a8.5 8.5 0 0 1 0 17z" fill="currentColor" />`,
  ),
  icots_configuracion: dibujarIcono(t.engranaje),
  icots_opciones: dibujarIcono(
    svg`<path d="M4 7h9M17 7h3M4 17h3M11 17h9" /><circle cx="15" cy="7" r="2" /><circle cx="9" cy="17" r="2" />`,
  ),
  icots_actualizar: dibujarIcono(t.refrescar),
  icots_acercaDe: dibujarIcono(svg`${marca}<path d="M12 17.5v.1" />`),
  icots_inicioSesionSistema: dibujarIcono(
    svg`${t.dispositivo}<path d="M12 7.5v4M9.5 9a3.5 3.5 0 1 0 5 0" />`,
  ),
  icots_buscar: dibujarIcono(t.lupa),
  icots_favorito: dibujarIcono(t.estrella),
  icots_capas: dibujarIcono(t.capas),
  icots_tabla: dibujarIcono(t.tabla),
  icots_anadir: dibujarIcono(t.mas),
  icots_quitar: dibujarIcono(t.menos),
  icots_eliminar: dibujarIcono(t.papelera),
  icots_editar: dibujarIcono(t.lapiz),
  icots_enviar: dibujarIcono(t.avion),
  icots_correo: dibujarIcono(t.sobre),
  icots_cerrar: dibujarIcono(t.cruz),
  icots_aceptar: dibujarIcono(t.check),

  ...iconosDeEstado(),
};
