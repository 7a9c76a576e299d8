import { Baby, BriefcaseMedical, Files, Gem, Package, Sun, Thermometer } from 'lucide';
import { lucide } from '../kelo/icon/keloIconDrawing';
import { dibujarIcono, type Icono } from '../recursos/iconos/dibujarIcono';
import { IconoTipoAusencia } from '../server/registros/organizacion/IconoTipoAusencia';

// The icons of the absence types, drawn with Lucide's glyphs (ISC) as the rest of the application's set.

export const IconosTiposAusencia: Record<IconoTipoAusencia, Icono> = {
  [IconoTipoAusencia.VACACION]: dibujarIcono(lucide(Sun)),
  [IconoTipoAusencia.ENFERMEDAD]: dibujarIcono(lucide(Thermometer)),
  [IconoTipoAusencia.BAJA]: dibujarIcono(lucide(BriefcaseMedical)),
  [IconoTipoAusencia.MATERNIDAD]: dibujarIcono(lucide(Baby)),
  [IconoTipoAusencia.MATRIMONIO]: dibujarIcono(lucide(Gem)),
  [IconoTipoAusencia.MUDANZA]: dibujarIcono(lucide(Package)),
  [IconoTipoAusencia.DOCUMENTOS]: dibujarIcono(lucide(Files)),
};
