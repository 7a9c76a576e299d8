import { Entidad } from '../server/registros/Entidad';
import type { Datos } from '../server/registros/organizacion/Datos';
import { ConfiguracionNotasGastos } from './entidades/ConfiguracionNotasGastos';
import { ConfiguracionTipoGasto } from './entidades/ConfiguracionTipoGasto';
import { TipoGasto } from './entidades/DetalleNotaGastos';
import { EquipoNotaGastos, NivelAvisoGastos, TipoResponsableGastos } from './entidades/EquipoNotaGastos';
import { sinNulos } from './entidades/sinNulos';

// The company's expense settings as one form: the approval chain's steps and notice levels, the AI
// reading, the price per km and the first day of the expense year. They are stored in three records
// (chain, configuration, mileage type); the form holds their fields side by side so that a change pushed
// meanwhile merges field by field into what the user has not touched.

const U = TipoResponsableGastos.USUARIO;
const N = NivelAvisoGastos.NINGUNO;

export class AjustesGastos extends Entidad {
  tipoValidador: string = U;
  idValidador = 0;
  nivelAvisoValidador: string = N;
  tipoAutorizador: string = U;
  idAutorizador = 0;
  nivelAvisoAutorizador: string = N;
  tipoLiquidador: string = U;
  idLiquidador = 0;
  nivelAvisoLiquidador: string = N;
  nivelAvisoUsuario: string = N;
  usarIa = false;
  costeKilometraje = 0;
  diaReinicio = 1;
  mesReinicio = 1;

  constructor(datos?: Datos<AjustesGastos> | null) {
    super();
    if (datos) this.update(sinNulos(datos));
  }

  /** One record per company. */
  override getId(): number {
    return 1;
  }

  override setId(): void {}
}

export const PASOS_CADENA = ['Validador', 'Autorizador', 'Liquidador'] as const;

/** The settings the store's three records give. */
export function ajustesDe(
  equipo: Datos<EquipoNotaGastos> | null | undefined,
  configuracion: Datos<ConfiguracionNotasGastos> | null | undefined,
  tipos: readonly Datos<ConfiguracionTipoGasto>[],
): AjustesGastos {
  const e = new EquipoNotaGastos(equipo);
  const c = new ConfiguracionNotasGastos(configuracion);
  const km = tipos.find((t) => t.tipoGasto === TipoGasto.KILOMETRAJE);
  return new AjustesGastos({
    ...Object.fromEntries(
      PASOS_CADENA.flatMap((p) => [
        [`tipo${p}`, e[`tipo${p}`]],
        [`id${p}`, e[`id${p}`]],
        [`nivelAviso${p}`, e[`nivelAviso${p}`]],
      ]),
    ),
    nivelAvisoUsuario: e.nivelAvisoUsuario,
    usarIa: c.usarIa,
    costeKilometraje: Number(km?.costeUnitario) || 0,
    diaReinicio: c.diaReinicio || 1,
    mesReinicio: c.mesReinicio || 1,
  });
}

/** The reference-number format the start of the expense year gives. */
export const formatoNumeroSerie = (dia: number, mes: number): string =>
  (dia || 1) === 1 && (mes || 1) === 1 ? '{añoL4}/{numSerieL4}' : '{añoPQ1L2}_{añoPQ2L2}/{numSerieL4}';

/** The current reference number as an example: the format of the chosen start, filled in for today. */
export function ejemploNumeroSerie(dia: number, mes: number, contador: number, hoy: Date): string {
  const anio = hoy.getFullYear();
  const empezado = hoy.getMonth() + 1 > mes || (hoy.getMonth() + 1 === mes && hoy.getDate() >= dia);
  const primero = empezado ? anio : anio - 1;
  const dos = (n: number) => String(n % 100).padStart(2, '0');
  return formatoNumeroSerie(dia, mes)
    .replace('{añoL4}', String(anio))
    .replace('{añoPQ1L2}', dos(primero))
    .replace('{añoPQ2L2}', dos(primero + 1))
    .replace('{numSerieL4}', String(contador).padStart(4, '0'));
}

/**
 * The three records to send, built over the ones first shown: each step's person only for a named
 * person (else 0), the format from the start of the expense year, the mileage type with its price.
 */
export function registrosDe(
  ajustes: AjustesGastos,
  equipo: Datos<EquipoNotaGastos> | null | undefined,
  configuracion: Datos<ConfiguracionNotasGastos> | null | undefined,
  tipos: readonly Datos<ConfiguracionTipoGasto>[],
) {
  const e = new EquipoNotaGastos(equipo);
  for (const p of PASOS_CADENA) {
    const tipo = ajustes[`tipo${p}`];
    Object.assign(e, {
      [`tipo${p}`]: tipo,
      [`id${p}`]: tipo === U ? ajustes[`id${p}`] : 0,
      [`nivelAviso${p}`]: ajustes[`nivelAviso${p}`],
    });
  }
  e.nivelAvisoUsuario = ajustes.nivelAvisoUsuario;
  const dia = ajustes.diaReinicio || 1;
  const mes = ajustes.mesReinicio || 1;
  const c = new ConfiguracionNotasGastos({
    ...new ConfiguracionNotasGastos(configuracion).obj(),
    diaReinicio: dia,
    mesReinicio: mes,
    formatoNS: formatoNumeroSerie(dia, mes),
    usarIa: ajustes.usarIa,
  });
  const km = new ConfiguracionTipoGasto({
    tipoGasto: TipoGasto.KILOMETRAJE,
    ...tipos.find((t) => t.tipoGasto === TipoGasto.KILOMETRAJE),
    costeUnitario: ajustes.costeKilometraje,
  });
  return { equipo: e, configuracion: c, kilometraje: km };
}
