import { Entidad } from '../../server/registros/Entidad';
import { LogicaCore } from '../../server/registros/LogicaCore';
import type { Persona } from '../../server/registros/Persona';
import type { ConfiguracionPersonalFichaje } from './ConfiguracionPersonalFichaje';

/** A person who may clock in, with the clock-in settings the server holds for them (or none). */
export class ConfiguracionUsuario extends Entidad {
  idPersonal = 0;
  nombre = '';
  email = '';
  idCentroTrabajo = 0;
  idDepartamento = 0;
  /** Words the search looks in: e-mail, identity number, name and surnames. */
  busqueda = '';
  /** Whether the server holds settings for the person. */
  configurado = false;
  idGrupo = 0;
  notificaciones = true;
  fichajeConInicio = false;
  fichajeCierreWindows = false;

  static de(persona: Persona, configuracion: ConfiguracionPersonalFichaje | undefined): ConfiguracionUsuario {
    const datos = persona as Persona & {
      dni?: string | null;
      idCentroTrabajo?: number | null;
      idDepartamento?: number | null;
    };
    return new ConfiguracionUsuario().update({
      idPersonal: persona.idPersonal,
      nombre: LogicaCore.getNombreNatural(persona),
      email: persona.email ?? '',
      idCentroTrabajo: datos.idCentroTrabajo ?? 0,
      idDepartamento: datos.idDepartamento ?? 0,
      busqueda: [persona.email, datos.dni, persona.nombre, persona.apellido1, persona.apellido2].join(' '),
      configurado: !!configuracion,
      ...(configuracion && {
        idGrupo: configuracion.idGrupo > 0 ? configuracion.idGrupo : 0,
        notificaciones: configuracion.notificaciones,
        fichajeConInicio: configuracion.fichajeConInicio,
        fichajeCierreWindows: configuracion.fichajeCierreWindows,
      }),
    });
  }

  override getId(): number {
    return this.idPersonal;
  }

  override toString(): string {
    return this.nombre;
  }

  /** The four values the settings screen edits. */
  override equals(otro: Entidad | null | undefined): boolean {
    return (
      otro instanceof ConfiguracionUsuario &&
      this.idPersonal === otro.idPersonal &&
      this.idGrupo === otro.idGrupo &&
      this.notificaciones === otro.notificaciones &&
      this.fichajeConInicio === otro.fichajeConInicio &&
      this.fichajeCierreWindows === otro.fichajeCierreWindows
    );
  }
}
