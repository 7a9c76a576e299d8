// The printed expense note: one line per expense with its date, type, cost centre (with its client when
// asked) and amount, then the totals. Only those who read the note print it: its employee in the user's
// mode, and in the administrator's mode whoever reads it through the approval chain or the right to
// manage notes.

import { centimosDetalle } from './Gastos.js';

const TIPOS = /** @type {Record<string, string>} */ ({
  DIETAS: 'Dietas',
  ALOJAMIENTO: 'Alojamiento',
  TRANSPORTE: 'Transporte',
  KILOMETRAJE: 'Kilometraje',
  OTROS: 'Otros',
});

/** An amount in cents as "1.234,56". @param {number} centimos */
const importe = (centimos) =>
  (centimos / 100).toLocaleString('es-ES', { minimumFractionDigits: 2, maximumFractionDigits: 2 });

/** A text cut to its column's width. @param {string} texto @param {number} largo */
const corto = (texto, largo) => (texto.length > largo ? `${texto.slice(0, largo - 1)}…` : texto);

/** "yyyy-MM-dd" as "dd/MM/yyyy". @param {string} fecha */
const fechaCorta = (fecha) => fecha.split('-').reverse().join('/');

/**
 * The note's table for the report writer.
 * @param {any} estado the simulator's state
 * @param {any} usuario
 * @param {boolean} deAdministrador
 * @param {Map<string, string>} pares the report's filter
 */
export function tablaNotaGastos(estado, usuario, deAdministrador, pares) {
  const reglas = estado.reglasGastos;
  const id = Number(pares.get('idNotaGastos'));
  if (!Number.isInteger(id) || id <= 0) throw new Error('El informe necesita la nota de gastos');
  const nota = reglas.nota(id);
  const legible = deAdministrador ? reglas.puedeLeer(usuario, nota) : nota.idPersonal === usuario.idPersonal;
  if (!legible) throw new Error('No puede ver esta nota de gastos');
  const conCliente = pares.get('mostrarCliente') === 'TRUE';
  const conJustificantes = pares.get('incluirJustificantes') === 'TRUE';
  const centros = /** @type {any[]} */ (estado.tiempos.centrosCoste);
  const clientes = /** @type {any[]} */ (estado.tiempos.clientes ?? []);
  const centro = (/** @type {any} */ d) => centros.find((c) => c.idCentroCoste === d.idCentroCoste);
  const cliente = (/** @type {any} */ d) =>
    clientes.find((c) => c.idCliente === centro(d)?.idCliente)?.nombre ?? '';
  /** @type {[string, number, (d: any) => string][]} the columns: title, width in points, value */
  const columnas = [
    ['Fecha', 48, (d) => fechaCorta(d.fecha)],
    ['Tipo', 55, (d) => TIPOS[d.tipo] ?? d.tipo],
    ['Descripción', conCliente ? 125 : 170, (d) => d.descripcion],
    ...(conCliente ? [/** @type {[string, number, (d: any) => string]} */ (['Cliente', 90, cliente])] : []),
    ['Proyecto', conCliente ? 95 : 140, (d) => centro(d)?.nombre ?? ''],
    ['Importe', 50, (d) => importe(centimosDetalle(d))],
    ...(conJustificantes
      ? [
          /** @type {[string, number, (d: any) => string]} */ ([
            'Justificante',
            70,
            (d) => reglas.justificantes[d.idDetalle]?.nombre ?? '',
          ]),
        ]
      : []),
  ];
  const detalles = [...reglas.detallesDe(nota)].sort(
    (a, b) => a.fecha.localeCompare(b.fecha) || a.idDetalle - b.idDetalle,
  );
  const total = detalles.reduce((suma, d) => suma + centimosDetalle(d), 0);
  // about 4.4 points a character in the report's 8-point type
  const filas = detalles.map((d) =>
    columnas.map(([, ancho, valor]) => corto(valor(d), Math.floor(ancho / 4.4))),
  );
  const enImporte = columnas.findIndex(([titulo]) => titulo === 'Importe');
  const alPie = (/** @type {string} */ texto, /** @type {number} */ centimos) =>
    columnas.map((_, i) => (i === enImporte - 1 ? texto : i === enImporte ? importe(centimos) : ''));
  const anticipo = Math.round(Number(nota.anticipo ?? 0) * 100);
  const persona = estado.personas.find((p) => p.idPersonal === nota.idPersonal);
  const empleado = persona
    ? [persona.nombre, persona.apellido1, persona.apellido2].filter(Boolean).join(' ')
    : '';
  return {
    titulo: `Nota de gastos ${nota.numeroSerie || ''} de ${empleado}: ${nota.descripcion}`.replace(
      /\s+/g,
      ' ',
    ),
    columnas: columnas.map(([titulo]) => titulo),
    anchos: columnas.map(([, ancho]) => ancho),
    filas: [
      ...filas,
      alPie('Total', total),
      alPie('Anticipo', anticipo),
      alPie('A liquidar', total - anticipo),
    ],
  };
}
