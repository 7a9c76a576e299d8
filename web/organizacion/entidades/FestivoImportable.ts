import { Fiesta } from '../../server/registros/organizacion/Fiesta';

/** A public holiday offered for import into a calendar. */
export class FestivoImportable {
  periodo = 0;
  fecha = '';
  nombre = '';
  nacional = false;
  local = false;
  /** Country code. */
  pais = '';
  /** The region codes it applies to; absent for the whole country. */
  region?: string[] | null;

  constructor(datos?: Partial<FestivoImportable> | null) {
    if (datos) Object.assign(this, datos);
  }

  toString(): string {
    return this.nombre;
  }

  toFiesta(idCalendario = 0): Fiesta {
    return new Fiesta({
      idFiesta: 0,
      fechaInicio: this.fecha,
      fechaFin: '',
      descripcion: this.nombre,
      idCalendario,
      esVacacion: false,
    });
  }
}
