import { translate } from '../../kelo/i18n/KeloI18n';
import { campoExportacion, type DefinicionExportacion } from '../exportacion/DefinicionExportacion';
import {
  cambiosDe,
  nombreCampoLog,
  SIN_VALOR,
  TEXTO_OPERACION,
  valorLog,
  type EntradaLog,
  type NombresLog,
} from './lecturaLog';

/** An entry as the log's table shows it. */
export interface EntradaMostrada {
  entrada: EntradaLog;
  fecha: string;
  usuario: string;
  nombre: string;
}

/** One changed field of one entry, as a row of the exported sheet. */
interface FilaExportacionLog {
  fecha: string;
  usuario: string;
  operacion: string;
  nombre: string;
  campo: string;
  antes: string;
  despues: string;
}

const COLUMNAS: { campo: keyof FilaExportacionLog; clave: string }[] = [
  { campo: 'fecha', clave: 'FECHA' },
  { campo: 'usuario', clave: 'USUARIO' },
  { campo: 'operacion', clave: 'OPERACION' },
  { campo: 'nombre', clave: 'NOMBRE' },
  { campo: 'campo', clave: 'CAMPO' },
  { campo: 'antes', clave: 'VALOR_ANTERIOR' },
  { campo: 'despues', clave: 'VALOR_POSTERIOR' },
];

export function definicionExportacionLog(titulo: string): DefinicionExportacion {
  return { nombre: titulo, campos: COLUMNAS.map((c) => campoExportacion(translate(c.clave), c.campo)) };
}

/** One row per changed field, in the entries' order; an entry without changes gives one row of its own. */
export function filasExportacionLog(
  entradas: readonly EntradaMostrada[],
  nombres: NombresLog,
): FilaExportacionLog[] {
  const valor = (campo: string, v: unknown) => {
    const texto = valorLog(campo, v, nombres);
    return texto === SIN_VALOR ? '' : texto;
  };
  return entradas.flatMap(({ entrada, fecha, usuario, nombre }) => {
    const comun = {
      fecha,
      usuario,
      nombre,
      operacion: TEXTO_OPERACION[entrada.operacion]
        ? translate(TEXTO_OPERACION[entrada.operacion])
        : entrada.operacion,
    };
    const cambios = cambiosDe(entrada);
    if (!cambios.length) return [{ ...comun, campo: '', antes: '', despues: '' }];
    return cambios.map((c) => ({
      ...comun,
      campo: nombreCampoLog(c.campo, nombres),
      antes: c.contexto ? '' : valor(c.campo, c.antes),
      despues: valor(c.campo, c.despues),
    }));
  });
}
