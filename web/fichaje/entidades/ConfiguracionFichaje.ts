import { getPlatform } from '../../boot/plataforma';

interface Registro {
  ultimoDiaFichajeAutomatico: string | null;
  ultimoDiaCorregirJornada: string | null;
}

/**
 * The days on which this computer last tried the start-of-day checks for one person ("yyyy-MM-dd"), kept
 * in the page's local storage so that each runs at most once a day. One person's record at a time.
 */
export class ConfiguracionFichaje {
  private static instancia: ConfiguracionFichaje | undefined;
  private registro: Registro = { ultimoDiaFichajeAutomatico: null, ultimoDiaCorregirJornada: null };

  private constructor(readonly idPersonal: number) {
    try {
      const guardado = getPlatform().storage.get<Partial<Registro>>(this.clave);
      if (guardado && typeof guardado === 'object')
        this.registro = {
          ultimoDiaFichajeAutomatico: guardado.ultimoDiaFichajeAutomatico ?? null,
          ultimoDiaCorregirJornada: guardado.ultimoDiaCorregirJornada ?? null,
        };
    } catch {
      console.warn('ConfiguracionFichaje: datos corruptos en localStorage');
    }
  }

  static getInstance(idPersonal: number): ConfiguracionFichaje {
    if (ConfiguracionFichaje.instancia?.idPersonal !== idPersonal)
      ConfiguracionFichaje.instancia = new ConfiguracionFichaje(idPersonal);
    return ConfiguracionFichaje.instancia;
  }

  private get clave(): string {
    return `configuracion_fichaje_${this.idPersonal}`;
  }

  get ultimoDiaFichajeAutomatico(): string | null {
    return this.registro.ultimoDiaFichajeAutomatico;
  }

  set ultimoDiaFichajeAutomatico(dia: string | null) {
    this.cambiar({ ultimoDiaFichajeAutomatico: dia });
  }

  get ultimoDiaCorregirJornada(): string | null {
    return this.registro.ultimoDiaCorregirJornada;
  }

  set ultimoDiaCorregirJornada(dia: string | null) {
    this.cambiar({ ultimoDiaCorregirJornada: dia });
  }

  /** The whole record is written at once, and only when a value changes. */
  private cambiar(cambio: Partial<Registro>): void {
    const nuevo = { ...this.registro, ...cambio };
    if (
      nuevo.ultimoDiaFichajeAutomatico === this.registro.ultimoDiaFichajeAutomatico &&
      nuevo.ultimoDiaCorregirJornada === this.registro.ultimoDiaCorregirJornada
    )
      return;
    this.registro = nuevo;
    getPlatform().storage.set(this.clave, nuevo);
  }
}
