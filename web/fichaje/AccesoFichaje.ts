import { store, type EstadoStore } from '../server/store/store';
import { fichajeConfigurado, tieneValidaciones } from './configuracionFichaje';
import { ConfiguracionGrupoFichaje } from './entidades/ConfiguracionGrupoFichaje';
import { ConfiguracionPersonalFichaje } from './entidades/ConfiguracionPersonalFichaje';
import { ValidacionAsignada } from './entidades/ValidacionAsignada';

export type EstadoFichajeStore = Pick<EstadoStore, 'fichaje'>;

const fichaje = (state?: EstadoFichajeStore) => (state ?? store.getState()).fichaje;

/**
 * The session user's clock-in configuration as the store's `fichaje` slice holds it: their own settings
 * and group, and the groups and people they validate.
 */
export class AccesoFichaje {
  static personal(state?: EstadoFichajeStore): ConfiguracionPersonalFichaje | undefined {
    const datos = fichaje(state).configuracionPersonalFichaje;
    return datos ? new ConfiguracionPersonalFichaje(datos) : undefined;
  }

  static grupo(state?: EstadoFichajeStore): ConfiguracionGrupoFichaje | undefined {
    const datos = fichaje(state).configuracionGrupoFichaje;
    return datos ? new ConfiguracionGrupoFichaje(datos) : undefined;
  }

  /** The user's own settings name a group. */
  static configurado(state?: EstadoFichajeStore): boolean {
    return fichajeConfigurado(fichaje(state));
  }

  static validaciones(state?: EstadoFichajeStore): ValidacionAsignada[] {
    return (fichaje(state).misValidaciones ?? []).map((v) => new ValidacionAsignada(v));
  }

  static tieneValidaciones(state?: EstadoFichajeStore): boolean {
    return tieneValidaciones(fichaje(state));
  }

  /** The user's group keeps typed registers: nobody clocks. */
  static registroAutomatico(state?: EstadoFichajeStore): boolean {
    return AccesoFichaje.grupo(state)?.esRegistro === true;
  }

  /** The user's own group when the id is theirs, else one of the groups they validate. */
  static grupoDe(idGrupo: number, state?: EstadoFichajeStore): ConfiguracionGrupoFichaje | undefined {
    if (!(idGrupo > 0)) return undefined;
    const propio = AccesoFichaje.grupo(state);
    if (propio?.idGrupo === idGrupo) return propio;
    const datos = fichaje(state).configuracionesGruposFichaje.find((g) => g.idGrupo === idGrupo);
    return datos ? new ConfiguracionGrupoFichaje(datos) : undefined;
  }

  /** The settings of one of the people the user validates. */
  static personalDe(
    idPersonal: number,
    state?: EstadoFichajeStore,
  ): ConfiguracionPersonalFichaje | undefined {
    const datos = fichaje(state).configuracionesPersonalFichaje.find((c) => c.idPersonal === idPersonal);
    return datos ? new ConfiguracionPersonalFichaje(datos) : undefined;
  }
}
