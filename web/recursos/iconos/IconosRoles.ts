import { svg, type SVGTemplateResult } from 'lit';
import { dibujarIcono, type Icono } from './dibujarIcono';
import * as t from './trazos';

// Roles (enabled and disabled, desktop and mobile), entity types and record states.

const DESHABILITADO = 'var(--kelo-textDisabled, #9aa0a6)';

/** The badge that tells the roles apart, drawn at the top right of the person. */
const insignias: Record<string, [SVGTemplateResult, string]> = {
  sadmin: [
    svg`<path d="M15.5 6.5l-.5-3.5 2 1.5 1.5-2 1.5 2 2-1.5-.5 3.5z" />`,
    'var(--quorvia-rolSadmin, #b45309)',
  ],
  g_admin: [t.estrellaPequena, 'var(--quorvia-rolGAdmin, #7c3aed)'],
  l_admin: [
    svg`<circle cx="18" cy="16" r="2" /><path d="M18 12.5v1M18 18.5v1M14.5 16h1M20.5 16h1" />`,
    'var(--quorvia-rolLAdmin, #2563eb)',
  ],
  manager: [
    svg`<rect x="14.5" y="14" width="7" height="5.5" rx="1" /><path d="M16.5 14v-1.2h3V14" />`,
    'var(--quorvia-rolManager, #0f766e)',
  ],
  usuario: [svg``, 'var(--quorvia-rolUsuario, currentColor)'],
};

function rol(insignia: SVGTemplateResult, movil: boolean, deshabilitado: boolean): SVGTemplateResult {
  const figura = movil
    ? svg`<circle cx="10" cy="12" r="8.5" fill="currentColor" fill-opacity="0.12" />${t.personaPequena}`
    : t.personaPequena;
  return svg`${figura}${insignia}${deshabilitado ? t.barraDiagonal : svg``}`;
}

function iconosDeRol(): Record<string, Icono> {
  const iconos: Record<string, Icono> = {};
  for (const [nombre, [insignia, color]] of Object.entries(insignias)) {
    for (const movil of [false, true]) {
      for (const deshabilitado of [false, true]) {
        const clave = `rol_${nombre}${movil ? '_movil' : ''}${deshabilitado ? '_deshabilitado' : ''}`;
        iconos[clave] = dibujarIcono(
          rol(insignia, movil, deshabilitado),
          deshabilitado ? DESHABILITADO : color,
        );
      }
    }
  }
  return iconos;
}

export const IconosRoles: Record<string, Icono> = {
  ...iconosDeRol(),

  entidad_personal: dibujarIcono(t.persona),
  entidad_departamento: dibujarIcono(t.organigrama),
  entidad_centroTrabajo: dibujarIcono(t.edificio),
  entidad_perfil: dibujarIcono(
    svg`<rect x="3.5" y="5" width="17" height="14" rx="2" /><circle cx="9" cy="11" r="2.2" /><path d="M5.8 16c.5-1.6 1.7-2.5 3.2-2.5s2.7.9 3.2 2.5M14.5 10h3M14.5 13.5h3" />`,
  ),
  entidad_tipoTrabajo: dibujarIcono(t.maletin),
  entidad_empresa: dibujarIcono(
    svg`<path d="M3 21h18M5 21V8l7-4.5L19 8v13" /><path d="M9.5 21v-5h5v5M9 11h.1M12 11h.1M15 11h.1" />`,
  ),
  entidad_centroCoste: dibujarIcono(t.diana),
  entidad_actividad: dibujarIcono(svg`<path d="M3 12h4l2.5-6 5 12 2.5-6h4" />`),
  entidad_cliente: dibujarIcono(svg`${t.persona}<path d="M9.5 16.5h5" />`),
  entidad_etiqueta: dibujarIcono(t.etiqueta),
  entidad_grupo: dibujarIcono(t.personas),
  entidad_presupuesto: dibujarIcono(
    svg`${t.documento}<path d="M9 17h6M9 13.5h2" /><circle cx="14" cy="13" r="0.2" />`,
  ),

  estado_habilitado: dibujarIcono(svg`${t.anillo}${t.check}`, 'var(--quorvia-estadoHabilitado, #16a34a)'),
  estado_deshabilitado: dibujarIcono(svg`${t.anillo}<path d="M6 18L18 6" />`, DESHABILITADO),
  estado_bloqueado: dibujarIcono(t.candado, 'var(--quorvia-estadoBloqueado, #dc2626)'),
  estado_cerrado: dibujarIcono(
    svg`${t.carpeta}<path d="M9 13h6" />`,
    'var(--quorvia-estadoCerrado, #64748b)',
  ),
  estado_abierto: dibujarIcono(t.candadoAbierto, 'var(--quorvia-estadoAbierto, #16a34a)'),
  estado_pendiente: dibujarIcono(t.reloj_arena, 'var(--quorvia-estadoPendiente, #d97706)'),
  estado_validado: dibujarIcono(
    svg`${t.escudo}<path d="M8.5 12l2.5 2.5 4.5-5" />`,
    'var(--quorvia-estadoValidado, #16a34a)',
  ),
  estado_rechazado: dibujarIcono(
    svg`${t.anillo}<path d="M9 9l6 6M15 9l-6 6" />`,
    'var(--quorvia-estadoRechazado, #dc2626)',
  ),
  estado_borrador: dibujarIcono(t.lapiz, 'var(--quorvia-estadoBorrador, #64748b)'),
  estado_enviado: dibujarIcono(t.avion, 'var(--quorvia-estadoEnviado, #2563eb)'),
  estado_autorizado: dibujarIcono(
    svg`<path d="M4 13l4 4 8-9M12 16l1 1 8-9" />`,
    'var(--quorvia-estadoAutorizado, #0f766e)',
  ),
  estado_liquidado: dibujarIcono(t.moneda, 'var(--quorvia-estadoLiquidado, #7c3aed)'),
  estado_recibido: dibujarIcono(
    svg`<path d="M3.5 13.5l2.5-8h12l2.5 8v5a1.5 1.5 0 0 1-1.5 1.5h-14A1.5 1.5 0 0 1 3.5 18.5z" /><path d="M3.5 13.5h5a3.5 3.5 0 0 0 7 0h5" />`,
    'var(--quorvia-estadoRecibido, #16a34a)',
  ),
};
