import { translate } from '../../kelo/i18n/KeloI18n';
import { Entidad } from '../../server/registros/Entidad';
import type { Datos } from '../../server/registros/organizacion/Datos';

/** Automatic blocking: days after the end of the month, of the week, or after the entry's own date. */
export const TipoBloqueo = {
  SIN_DEFINIR: 'SIN_DEFINIR',
  FIN_MES: 'FIN_MES',
  FIN_SEMANA: 'FIN_SEMANA',
  HOY: 'HOY',
} as const;
export type TipoBloqueo = (typeof TipoBloqueo)[keyof typeof TipoBloqueo];

/** The use of the client field when entering hours. */
export const CampoClienteObligatorio = {
  OPCIONAL: 'OPCIONAL',
  OBLIGATORIO: 'OBLIGATORIO',
  DESHABILITADO: 'DESHABILITADO',
} as const;
export type CampoClienteObligatorio = (typeof CampoClienteObligatorio)[keyof typeof CampoClienteObligatorio];

/** Automatic cost-centre codes: off, on, on per work centre. */
export const UsarNS = { NO: 'NO', SI: 'SI', SI_CT: 'SI_CT' } as const;
export type UsarNS = (typeof UsarNS)[keyof typeof UsarNS];

/** Where the special reports take the beneficiary's name from. */
export const BeneficiarioIE = {
  EMPRESA: 'EMPRESA',
  CENTRO_TRABAJO: 'CENTRO_TRABAJO',
  DEPARTAMENTO: 'DEPARTAMENTO',
} as const;
export type BeneficiarioIE = (typeof BeneficiarioIE)[keyof typeof BeneficiarioIE];

/** Fields the server may send as null that the configuration keeps as empty text. */
const TEXTOS = [
  'fechaPrebloqueo',
  'fechaBloqueoGlobal',
  'nombreCentroCoste',
  'nombreCentrosCoste',
  'nombreActividad',
  'nombreActividades',
  'nombreCliente',
  'nombreClientes',
  'nombreEtiqueta',
  'nombreEtiquetas',
  'formatoNS',
] as const;

/**
 * The company's time-sheet configuration: blocking of past periods, precision, the fields used when
 * entering hours, the company's nouns, automatic cost-centre codes and the special reports' options. The
 * server applies the blocking; the client edits it. Fields the server sends beyond these travel back.
 */
export class ConfiguracionTiempos extends Entidad {
  id = 0;
  prebloquearHistorico = false;
  /** The listed people cannot change entries dated on or before it. */
  fechaPrebloqueo = '';
  bloquearHistorico = false;
  /** Nobody records or changes entries dated on or before it; empty: off. */
  fechaBloqueoGlobal = '';
  tipoBloqueo: TipoBloqueo = TipoBloqueo.SIN_DEFINIR;
  /** Days of the automatic blocking. */
  unidadesBloqueo = 0;
  usarHoraInicio = false;
  limitarPartesJornadaLaboral = false;
  ocultarHorasExtra = false;
  /** Precision of the minutes entered. */
  redondeo = 0;
  nombreCentroCoste = '';
  nombreCentrosCoste = '';
  nombreActividad = '';
  nombreActividades = '';
  nombreCliente = '';
  nombreClientes = '';
  usarEtiquetas = false;
  /** Tag preset on new lines; 0: none. */
  idEtiquetaPorDefecto = 0;
  nombreEtiqueta = '';
  nombreEtiquetas = '';
  campoClienteObligatorio: CampoClienteObligatorio = CampoClienteObligatorio.OPCIONAL;
  usarNS: UsarNS = UsarNS.NO;
  obligatorioNS = true;
  contadorNS = 0;
  /** Day (1 to 31) the fiscal year starts; 0: not given. */
  diaReinicio = 0;
  /** Month (1 to 12) the fiscal year starts; 0: not given. */
  mesReinicio = 0;
  ultimoReinicio = 0;
  /** Template of the automatic codes. */
  formatoNS = '';
  ie_beneficiario: BeneficiarioIE = BeneficiarioIE.EMPRESA;
  ie_mostrarPerfilSupervisor = false;
  /** Any activity may be chosen, not only the linked ones. */
  cualquierActividad = false;
  /** The nouns come per language from the alternative texts. */
  textosMultiidoma = false;

  /** The fields the server's configuration lacked, with the default shown in their place. */
  readonly #ausentes = new Map<string, unknown>();

  constructor(datos?: Datos<ConfiguracionTiempos> | null) {
    super();
    if (!datos) return;
    const campos = this as unknown as Record<string, unknown>;
    for (const [campo, defecto] of Object.entries(campos))
      if (!(campo in datos)) this.#ausentes.set(campo, defecto);
    this.update(datos);
    for (const campo of TEXTOS) campos[campo] ??= '';
  }

  override getId(): number {
    return this.id;
  }

  override setId(id: number): void {
    this.id = id;
  }

  override toString(): string {
    return 'ConfiguracionTiempos';
  }

  get nombreLog(): string {
    return translate('CONFIGURACION');
  }

  /**
   * An empty blocking date travels as null: the blocking is off. A field the server's configuration
   * lacked goes back only once the user has set it: a default shown in its place is not the company's
   * value, and the server judges a configuration that still lacks it.
   */
  override obj(): Record<string, unknown> {
    const datos = super.obj();
    for (const [campo, defecto] of this.#ausentes) if (datos[campo] === defecto) delete datos[campo];
    for (const campo of ['fechaPrebloqueo', 'fechaBloqueoGlobal'])
      if (datos[campo] === '') datos[campo] = null;
    return datos;
  }
}
