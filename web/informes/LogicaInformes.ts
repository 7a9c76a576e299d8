import { InfoServidorApp } from '../boot/InfoServidor';
import { translate } from '../kelo/i18n/KeloI18n';
import { KeloLogger } from '../kelo/logger/KeloLogger';
import { Caracteristica, Modulo } from '../server/acceso/Modulo';
import { Permiso } from '../server/acceso/Permiso';
import { Rol } from '../server/acceso/Rol';
import { ServicioCore } from '../server/core/ServicioCore';
import { LogicaSesion } from '../server/sesion/LogicaSesion';
import { inicializarInforme } from './catalogoInformes';
import {
  fechasPredefinidas,
  periodosAuditoria,
  periodosPredefinidos,
  type FechasPeriodo,
  type OpcionPeriodo,
  type PeriodoPredefinido,
} from './periodosInforme';
import { TipoElementoInforme, elementoInforme, type ElementoInforme } from './entidades/ElementoInforme';
import { informeProgramado } from './entidades/InformeProgramado';

/** The dashboard workbook of the reports that have one. */
const CUADROS_DE_MANDO: Record<string, { nombre: string; recurso: string }> = {
  INFORME_TIEMPOS_EXPORTACION_PARTES_DE_TIEMPO: {
    nombre: 'cuadro-de-mando-Quorvia.xlsb',
    recurso: 'CUADRO_DE_MANDO_QUORVIA',
  },
  INFORME_TIEMPOS_EXPORTACION_PARTES_DE_TIEMPO_ICAC: {
    nombre: 'cuadro-de-mando-Quorvia-ICAC.xlsb',
    recurso: 'CUADRO_DE_MANDO_QUORVIA_ICAC',
  },
  INFORME_FICHAJE_REGISTRO_JORNADA: {
    nombre: 'cuadro-de-mando-Registro.xlsb',
    recurso: 'CUADRO_DE_MANDO_REGISTRO',
  },
};

export { PeriodoPredefinido } from './periodosInforme';

const logger = new KeloLogger('logic.LogicaInformes');

export class LogicaInformes {
  /**
   * The catalogue the user may produce in the mode, grouped under headers, in the order the screen shows
   * it; each row's id is 0 − its position.
   */
  static getElementosInformes(modoAdministracion: boolean): ElementoInforme[] {
    const lista: ElementoInforme[] = [];
    const cabecera = (nombre: string) =>
      lista.push(
        elementoInforme({
          tipo: TipoElementoInforme.CABECERA,
          tipoInforme: '',
          nombre,
        }),
      );
    const informe = (tipo: string, modo = modoAdministracion) => lista.push(inicializarInforme(tipo, modo));
    const modulo = (m: Modulo) => LogicaSesion.moduloActivadoUsuario(m);
    const permiso = (p: Permiso) => LogicaSesion.tienePermiso(p);
    const tiempos = modulo(Modulo.PARTE_TIEMPOS);
    const gastos = modulo(Modulo.NOTA_GASTOS);
    const horas = !modoAdministracion || permiso(Permiso.PT_MOSTRAR_HORAS);
    if (tiempos) {
      cabecera(translate('GESTION_DE_TIEMPOS'));
      if (horas) {
        for (const t of [
          'INFORME_TIEMPOS_HORAS_POR_CENTRO_DE_COSTE',
          'INFORME_TIEMPOS_HORAS_POR_CENTRO_DE_COSTE_DETALLADO',
          'INFORME_TIEMPOS_HORAS_POR_ACTIVIDAD',
          'INFORME_TIEMPOS_HORAS_POR_PERSONA',
        ])
          informe(t);
      }
      informe('INFORME_TIEMPOS_CUMPLIMIENTO_DEL_CALENDARIO');
      informe('INFORME_TIEMPOS_PARTES_DE_TIEMPO_INCOMPLETOS');
      informe('INFORME_TIEMPOS_INACTIVIDAD_ABSENTISMO');
      if (modoAdministracion && permiso(Permiso.PT_MOSTRAR_HORAS)) {
        cabecera(translate('PRESUPUESTOS'));
        informe('INFORME_TIEMPOS_HORAS_PRESUPUESTADAS');
        if (
          LogicaSesion.caracteristicaActivada(Modulo.PARTE_TIEMPOS, Caracteristica.PRESUPUESTOS) &&
          permiso(Permiso.ORG_MOSTRAR_TARIFAS)
        ) {
          informe('INFORME_TIEMPOS_COSTES_PRESUPUESTADOS');
          informe('INFORME_TIEMPOS_HORAS_Y_COSTES_PRESUPUESTADOS');
          informe('INFORME_TIEMPOS_DESVIACION_PRESUPUESTO_DETALLE');
        }
      }
    }
    cabecera(translate('ADMINISTRATIVOS'));
    if (tiempos) {
      informe('INFORME_TIEMPOS_CENTROS_DE_COSTE');
      informe('INFORME_TIEMPOS_CENTROS_DE_COSTE_ASIGNADOS');
      informe('INFORME_TIEMPOS_ACTIVIDADES');
    }
    informe(
      modoAdministracion ? 'INFORME_ORGANIZACION_LISTA_DE_PERSONAL' : 'INFORME_ORGANIZACION_CALENDARIO',
    );
    if (tiempos || gastos) {
      cabecera(translate('EXPORTACION'));
      if (tiempos && horas) informe('INFORME_TIEMPOS_EXPORTACION_PARTES_DE_TIEMPO');
      if (gastos && modoAdministracion) informe('INFORME_NOTA_DE_GASTOS_EXPORTACION');
      if (
        tiempos &&
        modoAdministracion &&
        permiso(Permiso.PT_MOSTRAR_HORAS) &&
        LogicaSesion.caracteristicaActivada(Modulo.PARTE_TIEMPOS, Caracteristica.ICAC)
      )
        informe('INFORME_TIEMPOS_EXPORTACION_PARTES_DE_TIEMPO_ICAC');
    }
    if (
      tiempos &&
      modoAdministracion &&
      LogicaSesion.caracteristicaActivada(Modulo.PARTE_TIEMPOS, Caracteristica.PAVEX_2008) &&
      LogicaSesion.cumpleRol(Rol.MANAGER) &&
      permiso(Permiso.PT_MOSTRAR_HORAS)
    ) {
      cabecera('Pavex');
      informe('INFORME_TIEMPOS_PAVEX_2008_PROGRESO_TRABAJOS_DE_AUDITORIA');
    }
    if (gastos && modoAdministracion) {
      cabecera(translate('NOTAS_DE_GASTOS'));
      informe('INFORME_NOTA_DE_GASTOS_POR_CENTRO_DE_COSTE');
    }
    if (modulo(Modulo.INFORMES_ESPECIALES)) {
      cabecera(translate('INFORMES_ESPECIALES'));
      const especiales: [Caracteristica, string][] = [
        [Caracteristica.IE_LIFE, 'INFORME_ESPECIAL_LIFE'],
        [Caracteristica.IE_LIFE_V2, 'INFORME_ESPECIAL_LIFE2'],
        [Caracteristica.IE_FP7, 'INFORME_ESPECIAL_FP7'],
        [Caracteristica.IE_H2020, 'INFORME_ESPECIAL_H2020'],
        [Caracteristica.IE_H2020_HEUROPE, 'INFORME_ESPECIAL_H2020_HEUROPE'],
        [Caracteristica.IE_TIME_RECORDING_DECLARATION, 'INFORME_ESPECIAL_TIME_RECORDING_DECLARATION'],
      ];
      for (const [c, t] of especiales)
        if (LogicaSesion.caracteristicaActivada(Modulo.INFORMES_ESPECIALES, c)) informe(t, false);
    }
    if (modulo(Modulo.FICHAJE)) {
      cabecera(translate('REGISTRO_DE_JORNADA'));
      informe('INFORME_FICHAJE_REGISTRO_JORNADA');
    }
    lista.forEach((e, i) => (e.id = -i));
    return lista;
  }

  /**
   * The user's schedules of the mode as catalogue rows under their header, each named by its
   * description and identified by its schedule's id (none when they cannot be read). A schedule of a
   * type the catalogue does not know fails the whole list.
   */
  static async getInformesProgramados(modoAdministracion: boolean): Promise<ElementoInforme[]> {
    const idPersonal = LogicaSesion.getMiUsuario()?.idPersonal ?? 0;
    let datos: unknown[] | undefined;
    try {
      datos = await ServicioCore.getInformesProgramados(idPersonal, modoAdministracion, undefined, true);
    } catch (error) {
      // Without its schedules the catalogue still serves: they are left out, and the failure logged.
      logger.error('No se han podido leer los informes programados', error);
      return [];
    }
    const lista = [LogicaInformes.cabeceraProgramados()];
    for (const fuente of Array.isArray(datos) ? datos : []) {
      const registro = informeProgramado(fuente);
      if (registro.mensajeProgramado.idPersonal !== idPersonal) continue;
      const elemento = inicializarInforme(
        registro.mensajeInforme.tipoInforme ?? '',
        modoAdministracion,
        true,
      );
      lista.push({
        ...elemento,
        id: registro.mensajeInforme.idMensajeProgramado,
        nombre: registro.mensajeProgramado.descripcion,
        informeProgramado: registro,
      });
    }
    return lista;
  }

  /** The header the schedules are listed under. */
  static cabeceraProgramados(): ElementoInforme {
    return elementoInforme({
      tipo: TipoElementoInforme.CABECERA,
      tipoInforme: '',
      nombre: translate('INFORMES_PROGRAMADOS'),
    });
  }

  /** The dashboard workbook of a report type; nothing for the types without one. */
  static getInformacionCuadroDeMando(tipoInforme: string): { nombre: string; recurso: string } | undefined {
    return CUADROS_DE_MANDO[tipoInforme];
  }

  /** The whole months and years first (when asked), then the periods counted back from today. */
  static getPeriodosPredefinidos(historicos: boolean, mesesSueltos: boolean): OpcionPeriodo[] {
    return periodosPredefinidos(historicos, mesesSueltos);
  }

  /** The dates of a named period. */
  static getFechasPredefinidas(periodo: PeriodoPredefinido): FechasPeriodo {
    return fechasPredefinidas(periodo);
  }

  /** This year and the ones before it, newest first. */
  static getPeriodosAuditoria(n = 10): OpcionPeriodo[] {
    return periodosAuditoria(n);
  }

  /**
   * The report server's HTML made fit for the preview: its images taken to the server's image path, its
   * SVG embeds shown as images and its hidden page-break blocks turned into separators.
   */
  static normalizarHtmlInforme(
    html: string | null | undefined,
    soloCuerpo = true,
  ): string | null | undefined {
    if (!html || !html.trim()) return html;
    const doc = new DOMParser().parseFromString(html, 'text/html');
    const base = `${InfoServidorApp.getUrlBase()}/QuorviaWeb/rest/birt-report/images/imagenesInformes/`;
    const fuente = (src: string | null) => {
      const s = (src ?? '').trim();
      return s.startsWith('imagenesInformes/') ? base + s.slice('imagenesInformes/'.length) : src;
    };
    for (const img of doc.querySelectorAll('img')) {
      const src = fuente(img.getAttribute('src'));
      if (src !== null && src !== img.getAttribute('src')) img.setAttribute('src', src);
    }
    for (const embed of doc.querySelectorAll('embed')) {
      if ((embed.getAttribute('type') ?? '').trim().toLowerCase() !== 'image/svg+xml') continue;
      const img = doc.createElement('img');
      for (const a of embed.attributes)
        if (a.name !== 'type' && a.name !== 'onresize') img.setAttribute(a.name, a.value);
      const src = fuente(img.getAttribute('src'));
      if (src !== null) img.setAttribute('src', src);
      const estilo = img.getAttribute('style') ?? '';
      if (!/display\s*:/i.test(estilo))
        img.setAttribute(
          'style',
          `${estilo}${estilo && !estilo.trim().endsWith(';') ? ';' : ''}display:block;`,
        );
      embed.replaceWith(img);
    }
    for (const div of doc.querySelectorAll('div')) {
      const estilo = div.getAttribute('style') ?? '';
      if (!estilo.includes('page-break-after') || !/visibility\s*:\s*hidden/i.test(estilo)) continue;
      div.removeAttribute('style');
      div.textContent = '';
      div.className = 'separadorPagina';
    }
    return soloCuerpo ? doc.body.innerHTML : doc.documentElement.outerHTML;
  }
}
