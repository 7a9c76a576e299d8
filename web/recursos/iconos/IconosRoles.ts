import {
  Archive,
  Ban,
  BadgeEuro,
  Briefcase,
  Building,
  Building2,
  Calculator,
  CheckCheck,
  CircleCheck,
  CircleX,
  Contact,
  Crown,
  FilePen,
  Hourglass,
  IdCard,
  Inbox,
  Lock,
  LockOpen,
  Network,
  SendHorizontal,
  Settings,
  ShieldCheck,
  Star,
  Tag,
  Target,
  User,
  Users,
  Activity,
} from 'lucide';
import { lucide, strokes, type KeloGlyphDrawing } from '../../kelo/icon/keloIconDrawing';
import { dibujarIcono, incrustar, type Icono } from './dibujarIcono';

// Roles (enabled and disabled, desktop and mobile), entity types and record states, drawn with Lucide's
// glyphs (ISC).

const DESHABILITADO = 'var(--kelo-textDisabled, #9aa0a6)';

/** The badge that tells the roles apart, set at the top right of the person; the plain user has none. */
const insignias: Record<string, [KeloGlyphDrawing | undefined, string]> = {
  sadmin: [lucide(Crown), 'var(--quorvia-rolSadmin, #b45309)'],
  g_admin: [lucide(Star), 'var(--quorvia-rolGAdmin, #7c3aed)'],
  l_admin: [lucide(Settings), 'var(--quorvia-rolLAdmin, #2563eb)'],
  manager: [lucide(Briefcase), 'var(--quorvia-rolManager, #0f766e)'],
  usuario: [undefined, 'var(--quorvia-rolUsuario, currentColor)'],
};

const persona = incrustar(lucide(User), 0, 3, 18);
const fondoMovil = '<circle cx="10" cy="12" r="10" fill="currentColor" fill-opacity="0.12" stroke="none"/>';
const tachado = '<path d="M3 21 21 3"/>';

function rol(
  insignia: KeloGlyphDrawing | undefined,
  movil: boolean,
  deshabilitado: boolean,
): KeloGlyphDrawing {
  const marca = insignia ? incrustar(insignia, 13.5, 1, 10) : '';
  return strokes(`${movil ? fondoMovil : ''}${persona}${marca}${deshabilitado ? tachado : ''}`);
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

  entidad_personal: dibujarIcono(lucide(User)),
  entidad_departamento: dibujarIcono(lucide(Network)),
  entidad_centroTrabajo: dibujarIcono(lucide(Building)),
  entidad_perfil: dibujarIcono(lucide(IdCard)),
  entidad_tipoTrabajo: dibujarIcono(lucide(Briefcase)),
  entidad_empresa: dibujarIcono(lucide(Building2)),
  entidad_centroCoste: dibujarIcono(lucide(Target)),
  entidad_actividad: dibujarIcono(lucide(Activity)),
  entidad_cliente: dibujarIcono(lucide(Contact)),
  entidad_etiqueta: dibujarIcono(lucide(Tag)),
  entidad_grupo: dibujarIcono(lucide(Users)),
  entidad_presupuesto: dibujarIcono(lucide(Calculator)),

  estado_habilitado: dibujarIcono(lucide(CircleCheck), 'var(--quorvia-estadoHabilitado, #16a34a)'),
  estado_deshabilitado: dibujarIcono(lucide(Ban), DESHABILITADO),
  estado_bloqueado: dibujarIcono(lucide(Lock), 'var(--quorvia-estadoBloqueado, #dc2626)'),
  estado_cerrado: dibujarIcono(lucide(Archive), 'var(--quorvia-estadoCerrado, #64748b)'),
  estado_abierto: dibujarIcono(lucide(LockOpen), 'var(--quorvia-estadoAbierto, #16a34a)'),
  estado_pendiente: dibujarIcono(lucide(Hourglass), 'var(--quorvia-estadoPendiente, #d97706)'),
  estado_validado: dibujarIcono(lucide(ShieldCheck), 'var(--quorvia-estadoValidado, #16a34a)'),
  estado_rechazado: dibujarIcono(lucide(CircleX), 'var(--quorvia-estadoRechazado, #dc2626)'),
  estado_borrador: dibujarIcono(lucide(FilePen), 'var(--quorvia-estadoBorrador, #64748b)'),
  estado_enviado: dibujarIcono(lucide(SendHorizontal), 'var(--quorvia-estadoEnviado, #2563eb)'),
  estado_autorizado: dibujarIcono(lucide(CheckCheck), 'var(--quorvia-estadoAutorizado, #0f766e)'),
  estado_liquidado: dibujarIcono(lucide(BadgeEuro), 'var(--quorvia-estadoLiquidado, #7c3aed)'),
  estado_recibido: dibujarIcono(lucide(Inbox), 'var(--quorvia-estadoRecibido, #16a34a)'),
};
