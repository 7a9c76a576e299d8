import { ConfiguracionTiempos, TipoBloqueo, UsarNS } from './entidades/ConfiguracionTiempos';

/** The template of automatic codes used when the company has none stored. */
export const FORMATO_NS_DEFECTO = '{DD}{TT}{YY}-{0000}';

/**
 * What the configuration editor's controls hold: the configuration's own fields plus the states of the
 * switches whose value is not a field of its own (a switch can be on before its date is chosen).
 */
export interface FormularioConfiguracion {
  readonly valores: ConfiguracionTiempos;
  readonly bloqueoGlobal: boolean;
  readonly codigosAutomaticos: boolean;
}

/** The form showing a configuration as loaded. */
export function formularioDe(cargada: ConfiguracionTiempos): FormularioConfiguracion {
  const valores = new ConfiguracionTiempos().update(cargada);
  if (!valores.formatoNS) valores.formatoNS = FORMATO_NS_DEFECTO;
  return {
    valores,
    bloqueoGlobal: !!cargada.fechaBloqueoGlobal,
    // Codes per work centre have no control here: the switch shows only the company-wide codes.
    codigosAutomaticos: cargada.usarNS === UsarNS.SI,
  };
}

/**
 * The configuration to send: a copy of the loaded one with the form's values. The automatic-code setting
 * is written only when its switch changed, so that a company using codes per work centre keeps them on
 * an unrelated save; the code template, the fiscal year's start, the nouns under per-language texts and
 * the support-only start-time switch stay as loaded where the form does not own them.
 */
export function recogerConfiguracion(
  cargada: ConfiguracionTiempos,
  formulario: FormularioConfiguracion,
): ConfiguracionTiempos {
  const { valores, bloqueoGlobal, codigosAutomaticos } = formulario;
  const copia = new ConfiguracionTiempos(cargada.obj());
  const nombres = [
    'nombreCentroCoste',
    'nombreCentrosCoste',
    'nombreActividad',
    'nombreActividades',
    'nombreCliente',
    'nombreClientes',
    'nombreEtiqueta',
    'nombreEtiquetas',
  ] as const;
  copia.update({
    bloquearHistorico: valores.bloquearHistorico,
    tipoBloqueo: valores.tipoBloqueo,
    unidadesBloqueo:
      valores.tipoBloqueo === TipoBloqueo.SIN_DEFINIR ? cargada.unidadesBloqueo : valores.unidadesBloqueo,
    prebloquearHistorico: valores.prebloquearHistorico,
    fechaPrebloqueo: valores.prebloquearHistorico ? valores.fechaPrebloqueo : cargada.fechaPrebloqueo,
    fechaBloqueoGlobal: bloqueoGlobal ? valores.fechaBloqueoGlobal : '',
    redondeo: valores.redondeo,
    limitarPartesJornadaLaboral: valores.limitarPartesJornadaLaboral,
    ocultarHorasExtra: valores.ocultarHorasExtra,
    campoClienteObligatorio: valores.campoClienteObligatorio,
    usarEtiquetas: valores.usarEtiquetas,
    idEtiquetaPorDefecto: valores.usarEtiquetas ? valores.idEtiquetaPorDefecto : cargada.idEtiquetaPorDefecto,
    cualquierActividad: valores.cualquierActividad,
    ie_beneficiario: valores.ie_beneficiario,
    ie_mostrarPerfilSupervisor: valores.ie_mostrarPerfilSupervisor,
  });
  if (!cargada.textosMultiidoma) for (const campo of nombres) copia[campo] = valores[campo].trim();
  const encendidos = codigosAutomaticos && cargada.usarNS !== UsarNS.SI;
  if (codigosAutomaticos !== (cargada.usarNS === UsarNS.SI))
    copia.usarNS = codigosAutomaticos ? UsarNS.SI : UsarNS.NO;
  if (codigosAutomaticos) {
    // The template shown in place of a missing one is stored once chosen or once the codes are turned on.
    const mostrada = cargada.formatoNS || FORMATO_NS_DEFECTO;
    if (encendidos || valores.formatoNS !== mostrada)
      copia.formatoNS = valores.formatoNS || FORMATO_NS_DEFECTO;
    copia.diaReinicio = valores.diaReinicio;
    copia.mesReinicio = valores.mesReinicio;
  }
  return copia;
}

/**
 * A new global blocking date: the pre-blocking date may not be earlier, so a later global date moves it
 * up.
 */
export function conFechaGlobal(valores: ConfiguracionTiempos, fecha: string): ConfiguracionTiempos {
  const nuevos = new ConfiguracionTiempos().update(valores);
  nuevos.fechaBloqueoGlobal = fecha;
  if (fecha && nuevos.fechaPrebloqueo && nuevos.fechaPrebloqueo < fecha) nuevos.fechaPrebloqueo = fecha;
  return nuevos;
}

/** The automatic-blocking choice made: its kind and days, the other choices cleared. */
export function conTipoBloqueo(
  valores: ConfiguracionTiempos,
  tipo: TipoBloqueo,
  dias: number,
): ConfiguracionTiempos {
  return new ConfiguracionTiempos().update({ ...valores, tipoBloqueo: tipo, unidadesBloqueo: dias });
}
