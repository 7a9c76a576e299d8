import { KeloString } from '../../kelo/util/KeloString';
import {
  DeteccionValoresNulos,
  type AsignacionCampo,
  type CampoImportacion,
  type ValorAsignacionImportacion,
} from './tiposImportacion';

type Comparacion = (a: string, b: string) => boolean;

const SEPARADORES_COMPARACION = /[[\]/%&$+\-#_().,:;\\]/g;

/** Proposes how each field of an import is filled, from the source's column names. */
export class LogicaImportador {
  /**
   * Makes the best assignment from `asignacion` on current, with its value; false when none applies and
   * the field keeps what it had.
   */
  static preseleccionarValor(
    campo: CampoImportacion,
    asignacion: AsignacionCampo,
    visitadas: AsignacionCampo[] = [],
  ): boolean {
    if (asignacion.tipo === 'FIJO' || asignacion.tipo === 'AUTOMATICO') {
      if (asignacion.valoresAsignacion.length > 0 || asignacion.tipo === 'AUTOMATICO') {
        LogicaImportador.elegir(campo, asignacion, asignacion.valoresAsignacion[0]);
        return true;
      }
      return false;
    }
    if (LogicaImportador.esAsignacionOrigenOTabla(asignacion)) {
      visitadas.push(asignacion);
      const valor = LogicaImportador.buscarValorPredeterminado(campo, asignacion);
      if (valor) {
        LogicaImportador.elegir(campo, asignacion, valor);
        return true;
      }
    }
    for (const otra of campo.asignaciones) {
      if (!LogicaImportador.esAsignacionOrigenOTabla(otra) || visitadas.includes(otra)) continue;
      if (LogicaImportador.preseleccionarValor(campo, otra, visitadas)) return true;
    }
    const automatica = campo.asignaciones.find((otra) => otra.tipo === 'AUTOMATICO');
    if (automatica) {
      LogicaImportador.elegir(campo, automatica, automatica.valoresAsignacion[0]);
      return true;
    }
    if (!campo.obligatorio) {
      const nulo =
        asignacion.tipo === 'NULO' ? asignacion : campo.asignaciones.find((otra) => otra.tipo === 'NULO');
      if (nulo) {
        LogicaImportador.elegir(campo, nulo, undefined);
        return true;
      }
    }
    const fija = campo.asignaciones.find((otra) => otra.tipo === 'FIJO' && otra.valoresAsignacion.length > 0);
    if (fija) {
      LogicaImportador.elegir(campo, fija, fija.valoresAsignacion[0]);
      return true;
    }
    return false;
  }

  /** The value whose name matches the field's name or an alias; columns found empty are never proposed. */
  static buscarValorPredeterminado(
    campo: CampoImportacion,
    asignacion: AsignacionCampo,
  ): ValorAsignacionImportacion | undefined {
    const objetivos = LogicaImportador.getTextosObjetivo(campo, asignacion);
    const valores = asignacion.valoresAsignacion.filter(
      (valor) => valor.detectadosValoresNulos !== DeteccionValoresNulos.TODOS,
    );
    for (const comparacion of [
      LogicaImportador.coincidenTextosExactos,
      LogicaImportador.coincidenTextosNormalizados,
    ]) {
      const encontrado = LogicaImportador.buscarValorConEstrategia(objetivos, valores, comparacion);
      if (encontrado) return encontrado;
    }
    return undefined;
  }

  /** Columns with no empty rows (or unmarked) first, then those with some. */
  static buscarValorConEstrategia(
    objetivos: string[],
    valores: ValorAsignacionImportacion[],
    coinciden: Comparacion,
  ): ValorAsignacionImportacion | undefined {
    const pasadas: ((valor: ValorAsignacionImportacion) => boolean)[] = [
      (valor) => valor.detectadosValoresNulos !== DeteccionValoresNulos.ALGUNO,
      (valor) => valor.detectadosValoresNulos === DeteccionValoresNulos.ALGUNO,
    ];
    for (const admitida of pasadas) {
      for (const objetivo of objetivos) {
        const valor = valores.find(
          (candidato) => admitida(candidato) && coinciden(objetivo, candidato.nombre),
        );
        if (valor) return valor;
      }
    }
    return undefined;
  }

  static getTextosObjetivo(campo: CampoImportacion, asignacion: AsignacionCampo): string[] {
    const vistos = new Set<string>();
    return [campo.nombre, ...asignacion.alias]
      .map((texto) => KeloString.trim(texto))
      .filter((texto) => texto !== '' && !vistos.has(texto) && vistos.add(texto));
  }

  static esAsignacionOrigenOTabla(asignacion: AsignacionCampo): boolean {
    return asignacion.tipo === 'EN_ORIGEN' || asignacion.tipo === 'EN_TABLA';
  }

  static coincidenTextosExactos(a: string, b: string): boolean {
    return KeloString.trim(a).toLowerCase() === KeloString.trim(b).toLowerCase();
  }

  static coincidenTextosNormalizados(a: string, b: string): boolean {
    return LogicaImportador.normalizarTextoComparacion(a) === LogicaImportador.normalizarTextoComparacion(b);
  }

  /** Without accents, punctuation or blanks, in lower case: "Fecha (alta)" and "fecha_alta" meet. */
  static normalizarTextoComparacion(texto: string): string {
    return texto
      .normalize('NFD')
      .replace(/\p{M}/gu, '')
      .replace(SEPARADORES_COMPARACION, ' ')
      .replace(/\s+/g, '')
      .toLowerCase();
  }

  private static elegir(
    campo: CampoImportacion,
    asignacion: AsignacionCampo,
    valor: ValorAsignacionImportacion | undefined,
  ): void {
    campo.asignacionActual = asignacion;
    campo.valorAsignacion = valor ? { nombre: valor.nombre, valor: valor.valor } : undefined;
  }
}
