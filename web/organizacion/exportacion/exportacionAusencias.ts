import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloFormat } from '../../kelo/util/KeloFormat';
import { KeloString } from '../../kelo/util/KeloString';
import type { Ausencia } from '../../server/registros/organizacion/Ausencia';
import { EstadoAusencia } from '../../server/registros/organizacion/EstadoAusencia';
import { Personal } from '../../server/registros/organizacion/Personal';

/** What the rows name ids from. */
export interface NombresAusencias {
  personas: ReadonlyMap<
    number,
    object & { email?: string | null; idCentroTrabajo?: number; idDepartamento?: number }
  >;
  tipos: ReadonlyMap<number, string>;
  centros: ReadonlyMap<number, string>;
  departamentos: ReadonlyMap<number, string>;
}

const TEXTO_ESTADO: Record<string, string> = {
  [EstadoAusencia.CONCEDIDO]: 'CONCEDIDA',
  [EstadoAusencia.RECHAZADO]: 'RECHAZADA',
  [EstadoAusencia.SOLICITADO]: 'PENDIENTE',
};

const fecha = (texto: string | null | undefined) => (texto ? KeloFormat.formatDate(texto) : '');

/** The absences that are not rejected, one row each, by person name and then start date. */
export function filasExportacionAusencias(ausencias: readonly Ausencia[], nombres: NombresAusencias) {
  const filas = ausencias
    .filter((a) => a.estado !== EstadoAusencia.RECHAZADO)
    .map((a) => {
      const persona = nombres.personas.get(a.idPersonal);
      return {
        usuario: persona ? Personal.prototype.toString.call(persona) : `#${a.idPersonal}`,
        email: persona?.email ?? '',
        centro: nombres.centros.get(persona?.idCentroTrabajo ?? 0) ?? '',
        departamento: nombres.departamentos.get(persona?.idDepartamento ?? 0) ?? '',
        tipo: nombres.tipos.get(a.idTipoAusencia) ?? '',
        estado: translate(TEXTO_ESTADO[a.estado] ?? ''),
        inicio: fecha(a.fechaInicio),
        fin: a.fechaFinIndefinida ? translate('INDEFINIDA') : fecha(a.fechaFin),
        dias: a.dias >= 1 ? a.dias : '',
        horas:
          a.minutos >= 0 ? (a.minutos / 60).toFixed(2).replace('.', KeloFormat.getDecimalsSeparator()) : '',
        periodo: a.periodoVacacion > 0 ? a.periodoVacacion : '',
        comentario: a.comentario,
        fechaOrden: a.fechaInicio ?? '',
      };
    });
  return filas.sort(
    (x, y) => KeloString.compare(x.usuario, y.usuario) || x.fechaOrden.localeCompare(y.fechaOrden),
  );
}
