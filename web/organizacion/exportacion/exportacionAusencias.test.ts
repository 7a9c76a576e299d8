import { parse } from 'csv-parse/sync';
import { afterEach, beforeAll, expect, test } from 'vitest';
import { ExportacionListas } from '../../compartido/exportacion/ExportacionListas';
import { KeloFormat } from '../../kelo/util/KeloFormat';
import { cargarTextosEs } from '../../pruebas/textos';
import { Ausencia } from '../../server/registros/organizacion/Ausencia';
import { definicionAusencias } from './definicionesExportacion';
import { filasExportacionAusencias } from './exportacionAusencias';

beforeAll(cargarTextosEs);
afterEach(() => KeloFormat.setFormat());

const nombres = {
  personas: new Map([
    [
      1,
      {
        nombre: 'Javier',
        apellido1: 'Mora',
        email: 'javier@demo.test',
        idCentroTrabajo: 1,
        idDepartamento: 2,
      },
    ],
    [2, { nombre: 'Ana', apellido1: 'Ruiz', email: 'ana@demo.test', idCentroTrabajo: 1, idDepartamento: 0 }],
  ]),
  tipos: new Map([
    [1, 'Vacaciones'],
    [2, 'Médico'],
  ]),
  centros: new Map([[1, 'Madrid']]),
  departamentos: new Map([[2, 'Proyectos']]),
};

const ausencia = (datos: Partial<Ausencia>) => new Ausencia({ idTipoAusencia: 1, ...datos } as never);

test('not rejected, by person then start date, open ends and part days as the columns give them', () => {
  KeloFormat.setFormat({ decimalsSeparator: ',', dateFormat: 'dd/MM/yyyy' });
  const filas = filasExportacionAusencias(
    [
      ausencia({
        idPersonal: 2,
        fechaInicio: '2026-08-03',
        fechaFin: '2026-08-14',
        dias: 10,
        periodoVacacion: 2026,
        estado: 'CONCEDIDO',
      }),
      ausencia({
        idPersonal: 2,
        fechaInicio: '2026-03-02',
        fechaFin: '2026-03-02',
        minutos: 90,
        idTipoAusencia: 2,
        comentario: 'Cita; revisión',
      }),
      ausencia({ idPersonal: 1, fechaInicio: '2026-09-01', fechaFinIndefinida: true, estado: 'CONCEDIDO' }),
      ausencia({ idPersonal: 1, fechaInicio: '2026-01-05', estado: 'RECHAZADO' }),
    ],
    nombres,
  );
  const texto = ExportacionListas.textoExcel(definicionAusencias(), filas);
  expect(parse(texto, { delimiter: ';', record_delimiter: '\r\n' })).toEqual([
    [
      'Usuario',
      'Email',
      'Centro de trabajo',
      'Departamento',
      'Tipo de ausencia',
      'Estado',
      'Fecha inicio',
      'Fecha fin',
      'Días',
      'Horas',
      'Periodo de vacaciones',
      'Comentario',
    ],
    [
      'Ana Ruiz',
      'ana@demo.test',
      'Madrid',
      '',
      'Médico',
      'Pendiente',
      '02/03/2026',
      '02/03/2026',
      '',
      '1,50',
      '',
      'Cita; revisión',
    ],
    [
      'Ana Ruiz',
      'ana@demo.test',
      'Madrid',
      '',
      'Vacaciones',
      'Concedida',
      '03/08/2026',
      '14/08/2026',
      '10',
      '',
      '2026',
      '',
    ],
    [
      'Javier Mora',
      'javier@demo.test',
      'Madrid',
      'Proyectos',
      'Vacaciones',
      'Concedida',
      '01/09/2026',
      'Indefinida',
      '',
      '',
      '',
      '',
    ],
  ]);
});
