import {
  Archive,
  Banknote,
  CheckCheck,
  CircleCheck,
  CircleX,
  FilePen,
  Hourglass,
  Inbox,
  Lock,
  LockOpen,
  SendHorizontal,
  Trash,
  TriangleAlert,
} from 'lucide';
import { lucide, type KeloGlyphDrawing } from '../../kelo/icon/keloIconDrawing';
import { dibujarIcono, dibujarIconoFlujo, type Icono } from './dibujarIcono';
import * as iconos from './iconosAplicacion';
import * as inicio from './iconosInicio';

// The application's icon set by name; the state icons also come in a "_wf" variant for the workflow lists.

const estados: Record<string, [KeloGlyphDrawing, string]> = {
  estadoBorrador: [lucide(FilePen), 'var(--quorvia-estadoBorrador, #64748b)'],
  estadoEnviado: [lucide(SendHorizontal), 'var(--quorvia-estadoEnviado, #2563eb)'],
  estadoPendiente: [lucide(Hourglass), 'var(--quorvia-estadoPendiente, #d97706)'],
  estadoValidado: [lucide(CircleCheck), 'var(--quorvia-estadoValidado, #16a34a)'],
  estadoAutorizado: [lucide(CheckCheck), 'var(--quorvia-estadoAutorizado, #0f766e)'],
  estadoLiquidado: [lucide(Banknote), 'var(--quorvia-estadoLiquidado, #7c3aed)'],
  estadoRecibido: [lucide(Inbox), 'var(--quorvia-estadoRecibido, #16a34a)'],
  estadoRechazado: [lucide(CircleX), 'var(--quorvia-estadoRechazado, #dc2626)'],
  estadoBorrado: [lucide(Trash), 'var(--quorvia-estadoBorrado, #64748b)'],
  estadoBloqueado: [lucide(Lock), 'var(--quorvia-estadoBloqueado, #dc2626)'],
  estadoAbierto: [lucide(LockOpen), 'var(--quorvia-estadoAbierto, #16a34a)'],
  estadoCerrado: [lucide(Archive), 'var(--quorvia-estadoCerrado, #64748b)'],
  estadoIncidencia: [lucide(TriangleAlert), 'var(--quorvia-estadoIncidencia, #d97706)'],
};

function iconosDeEstado(): Record<string, Icono> {
  const iconos: Record<string, Icono> = {};
  for (const [nombre, [dibujo, color]] of Object.entries(estados)) {
    iconos[`icots_${nombre}`] = dibujarIcono(dibujo, color);
    iconos[`icots_${nombre}_wf`] = dibujarIconoFlujo(dibujo, color);
  }
  return iconos;
}

export const IconosApp: Record<string, Icono> = { ...inicio, ...iconos, ...iconosDeEstado() };
