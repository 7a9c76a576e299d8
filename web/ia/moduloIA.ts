import { registrarUsosIA } from '../compartido/ia/usosIA';
import type { ModuloAplicacion } from '../server/modulos/ModuloAplicacion';

/**
 * The AI assistant: its texts, fetched with the session; its chat, service and the uses other screens
 * make of it (receipt reading, holiday proposals) load when first used.
 */
export const moduloIA: ModuloAplicacion = {
  nombre: 'ia',
  deSesion: () => import('./textos/textos').then((m) => ({ textos: m.textosIA })),
  registrar: () =>
    registrarUsosIA({
      leerJustificantesGastos: (archivos) =>
        import('./lecturaJustificantes').then((m) => m.leerJustificantesGastos(archivos)),
      getFestivosLocalesImportables: (anio, pais, lugar) =>
        import('./festivosLocales').then((m) => m.getFestivosLocalesImportables(anio, pais, lugar)),
    }),
};
