import { KeloAppMode } from '../../kelo/device/KeloAppMode';
import { KeloErgonomics, type KeloErgonomicsSettings } from '../../kelo/device/KeloErgonomics';
import { KeloLogger } from '../../kelo/logger/KeloLogger';
import { KeloCookie } from '../../kelo/preferences/KeloCookie';
import { KeloPreferences, type KeloPreferencesRecord } from '../../kelo/preferences/KeloPreferences';
import { KeloFormat, type KeloWeekDay } from '../../kelo/util/KeloFormat';
import { ServicioCore } from '../core/ServicioCore';
import type { PropietarioRest } from '../rest/PeticionRest';
import {
  despacharPreferencias,
  getCampoClienteObligatorio,
  getEstadoPreferencias,
  leerEstadoPreferencias,
  type AccionPreferencias,
} from './EstadoPreferencias';
import { IDIOMAS, aplicarIdioma, setQuorviaLanguage } from './idiomas';
import {
  CLAVE_LOCALE_LOGIN,
  COOKIE_IDIOMA_WEB,
  COOKIE_LOCALE,
  esAppNativa,
  escribirCookiesLocale,
  getLocaleInicioSesion,
  guardarLocaleInicioSesion,
} from './localeInicioSesion';
import {
  defaultCountryByLanguage,
  getComprobarIdiomaWeb,
  getCountryName,
  getLenguageCountrys,
  getLocaleCountry,
  getLocaleFormat,
  getLocaleLanguage,
  getLocalesSoportados,
  getQuorviaLanguages,
  localeSoportado,
  normalizarLocale,
} from './locales';
import { OpcionUsuario, OpcionUsuarioClave } from './OpcionUsuario';
import { getRegionCountry, getRegionName } from './regiones';
import { registrarTemasQuorvia, TEMA_QUORVIA_CLASSIC } from './temas/temasQuorvia';

/** The touch ergonomics the user keeps on this machine (the motion setting follows the animation option). */
type ErgonomiaGuardada = Partial<Omit<KeloErgonomicsSettings, 'reduceMotion'>>;

const CAMPOS_ERGONOMIA = ['handedness', 'touchSize', 'haptics'] as const;

const logger = new KeloLogger('logic.preferencias.LogicaPreferencias');

/** An empty value means "not given": false and 0 are values. */
const vacio = (valor: unknown) => valor === undefined || valor === null || valor === '';

/** A locale as language "_" country, whatever its case and separator. */
const formaLocale = (locale: string) => `${getLocaleLanguage(locale)}_${getLocaleCountry(locale)}`;

let temasRegistrados = false;

function asegurarTemas(): void {
  if (temasRegistrados) return;
  registrarTemasQuorvia();
  temasRegistrados = true;
}

function enviarOpcion(codigo: OpcionUsuarioClave, valor: unknown, owner: PropietarioRest): Promise<unknown> {
  return ServicioCore.setOpcionUsuario(new OpcionUsuario(codigo, valor).obj(), owner, false);
}

function leerErgonomiaGuardada(): ErgonomiaGuardada {
  let guardada: unknown;
  try {
    guardada = JSON.parse(localStorage.getItem(LogicaPreferencias.CLAVE_ERGONOMIA) ?? '{}');
  } catch {
    return {};
  }
  if (typeof guardada !== 'object' || guardada === null) return {};
  const leida: Record<string, unknown> = {};
  for (const campo of CAMPOS_ERGONOMIA) {
    const valor = (guardada as Record<string, unknown>)[campo];
    if (valor !== undefined && valor !== null) leida[campo] = valor;
  }
  return leida as ErgonomiaGuardada;
}

/**
 * The user's language, formats, theme, text size and ergonomics: applied to the framework at start and
 * after every change, the login locale kept across runs, and each change stored as a user option on the
 * server.
 */
export class LogicaPreferencias {
  static readonly COOKIE_LOCALE = COOKIE_LOCALE;
  static readonly COOKIE_IDIOMA_WEB = COOKIE_IDIOMA_WEB;
  static readonly CLAVE_LOCALE_LOGIN = CLAVE_LOCALE_LOGIN;
  static readonly CLAVE_ERGONOMIA = 'qv_ergonomia';
  static readonly TAMANIO_ESCRITORIO_DEFECTO = '12px';
  static readonly TAMANIOS_MOVIL: readonly string[] = ['14px', '15px', '16px', '18px', '20px', '24px'];
  static readonly defaultCountryByLanguage = defaultCountryByLanguage;
  static readonly IDIOMAS = IDIOMAS;

  static readonly getLocaleInicioSesion = getLocaleInicioSesion;
  static readonly guardarLocaleInicioSesion = guardarLocaleInicioSesion;
  static readonly normalizarLocale = normalizarLocale;
  static readonly getLocaleLanguage = getLocaleLanguage;
  static readonly getLocaleCountry = getLocaleCountry;
  static readonly getLocaleFormat = getLocaleFormat;
  static readonly getLenguageCountrys = getLenguageCountrys;
  static readonly getLocalesSoportados = getLocalesSoportados;
  static readonly localeSoportado = localeSoportado;
  static readonly getComprobarIdiomaWeb = getComprobarIdiomaWeb;
  static readonly getCountryName = getCountryName;
  static readonly getRegionName = getRegionName;
  static readonly getRegionCountry = getRegionCountry;
  static readonly getQuorviaLanguages = getQuorviaLanguages;
  static readonly setQuorviaLanguage = setQuorviaLanguage;
  static readonly aplicarIdioma = aplicarIdioma;
  static readonly esAppNativa = esAppNativa;

  /**
   * Applies the preferences before anything is shown (main element and login page): the saved framework
   * preferences in the login locale's language, or the application's defaults.
   */
  static async configurarApp(): Promise<void> {
    asegurarTemas();
    const locale = getLocaleInicioSesion();
    const idioma = getLocaleLanguage(locale);
    // Until the user's options arrive, the store speaks the login's language: a user without a language
    // option keeps it, also when a restart finds the session still open and no login is shown.
    if (leerEstadoPreferencias()) despacharPreferencias('setLocale', locale);
    const guardadas = KeloPreferences.getSavedPreferences();
    let preferencias: KeloPreferencesRecord;
    if (!guardadas) {
      preferencias = {
        theme: TEMA_QUORVIA_CLASSIC,
        fontSize: LogicaPreferencias.TAMANIO_ESCRITORIO_DEFECTO,
        language: idioma,
        format: getLocaleFormat(locale),
        autoFormat: true,
      };
    } else if (guardadas.language !== idioma) {
      preferencias = { ...guardadas, language: idioma, format: getLocaleFormat(locale) };
    } else if (guardadas.autoFormat) {
      preferencias = { ...guardadas, format: getLocaleFormat(locale) };
    } else {
      preferencias = guardadas;
    }
    const tamanio = preferencias.fontSize || LogicaPreferencias.TAMANIO_ESCRITORIO_DEFECTO;
    await KeloPreferences.applyPreferences(
      {
        ...preferencias,
        fontSize: LogicaPreferencias.getTamanioAplicable(tamanio),
        ergonomics: LogicaPreferencias.getErgonomia(),
      },
      setQuorviaLanguage,
    );
  }

  /**
   * Applies the `preferencias` slice (after every change and every full load): theme, size, language and
   * its format with the user's first day of the week, ergonomics; keeps them as the framework's saved
   * preferences, writes the locale cookies and keeps the login locale.
   */
  static async aplicarPreferencias(): Promise<void> {
    asegurarTemas();
    const p = getEstadoPreferencias();
    const locale = `${p.locale.idioma}_${p.locale.pais}`;
    const formato = getLocaleFormat(locale);
    const registro: KeloPreferencesRecord = {
      theme: p.tema || TEMA_QUORVIA_CLASSIC,
      fontSize: LogicaPreferencias.getTamanioAplicable(
        p.tamanio || LogicaPreferencias.TAMANIO_ESCRITORIO_DEFECTO,
      ),
      language: p.locale.idioma,
      format: formato && { ...formato, firstDayOfWeek: p.locale.primerDiaSemana || formato.firstDayOfWeek },
      autoFormat: true,
      ergonomics: LogicaPreferencias.getErgonomia(),
    };
    KeloPreferences.saveLocalPreferences(registro);
    escribirCookiesLocale(locale);
    guardarLocaleInicioSesion(locale);
    await KeloPreferences.applyPreferences(registro, setQuorviaLanguage);
  }

  /** The locale in use: the slice's, else the locale cookie's, else the browser's; always a supported one. */
  static detectarLocaleEnUso(): string {
    const locale = leerEstadoPreferencias()?.locale;
    const delStore = locale ? `${locale.idioma}_${locale.pais}` : '';
    if (delStore.length > 3) return normalizarLocale(delStore);
    return normalizarLocale(KeloCookie.get(COOKIE_LOCALE) || KeloFormat.getBrowserLocale());
  }

  /** The country of the locale in use. */
  static getCountry(): string {
    return getLocaleCountry(LogicaPreferencias.detectarLocaleEnUso());
  }

  static esModoMovil(): boolean {
    return KeloAppMode.isMobile();
  }

  /** In mobile mode only the mobile sizes apply (any other gives the framework's default); on the desktop any. */
  static getTamanioAplicable(tamanio: string): string {
    if (!LogicaPreferencias.esModoMovil()) return tamanio;
    return LogicaPreferencias.TAMANIOS_MOVIL.includes(tamanio)
      ? tamanio
      : KeloPreferences.getDefaultFontSize();
  }

  static getTamanioActual(): string {
    const tamanio = leerEstadoPreferencias()?.tamanio || LogicaPreferencias.TAMANIO_ESCRITORIO_DEFECTO;
    return LogicaPreferencias.getTamanioAplicable(tamanio);
  }

  /** The device's ergonomics defaults, with what the user keeps here; motion follows the animation option. */
  static getErgonomia(): KeloErgonomicsSettings {
    const efectos = leerEstadoPreferencias()?.efectosAnimacion ?? true;
    return { ...KeloErgonomics.getDefaults(), ...leerErgonomiaGuardada(), reduceMotion: !efectos };
  }

  static cambiarErgonomia(cambios: Partial<KeloErgonomicsSettings>): void {
    const ergonomia = { ...LogicaPreferencias.getErgonomia(), ...cambios };
    const guardada: Partial<KeloErgonomicsSettings> = { ...ergonomia };
    delete guardada.reduceMotion;
    try {
      localStorage.setItem(LogicaPreferencias.CLAVE_ERGONOMIA, JSON.stringify(guardada));
    } catch (error) {
      logger.error('No se ha podido guardar la ergonomía', error);
    }
    KeloErgonomics.set(ergonomia);
  }

  /**
   * A change of one preference: nothing when the value is empty or already the slice's; otherwise the
   * slice takes it, the option is sent (not awaited: the REST layer shows its errors) and, for what the
   * framework shows, the preferences are applied again.
   */
  private static cambiar(
    valor: unknown,
    actual: unknown,
    accion: AccionPreferencias,
    codigo: OpcionUsuarioClave,
    owner: PropietarioRest,
    reaplicar: boolean,
  ): boolean {
    if (vacio(valor) || valor === actual) return false;
    despacharPreferencias(accion, valor);
    enviarOpcion(codigo, valor, owner).catch((error: unknown) =>
      logger.error(`No se ha podido guardar la opción ${codigo}`, error),
    );
    if (reaplicar) {
      LogicaPreferencias.aplicarPreferencias().catch((error: unknown) =>
        logger.error('No se han podido aplicar las preferencias', error),
      );
    }
    return true;
  }

  /**
   * A new locale: the slice takes it, and the answer comes once its option is saved (a failed save is
   * ignored) and the preferences are applied, so that the page can reload into it.
   */
  static async cambiarLocale(locale: string, owner?: PropietarioRest): Promise<boolean> {
    if (vacio(locale) || locale.length <= 3) return false;
    const nuevo = formaLocale(locale);
    const { idioma, pais } = getEstadoPreferencias().locale;
    if (nuevo === formaLocale(`${idioma}_${pais}`)) return false;
    despacharPreferencias('setLocale', nuevo);
    try {
      await enviarOpcion(OpcionUsuarioClave.LOCALE, nuevo, owner);
    } catch (error) {
      logger.error('No se ha podido guardar el idioma', error);
    }
    await LogicaPreferencias.aplicarPreferencias();
    return true;
  }

  static cambiarTema(tema: string, owner?: PropietarioRest): boolean {
    const codigo = LogicaPreferencias.esModoMovil()
      ? OpcionUsuarioClave.QV_MOVIL_TEMA
      : OpcionUsuarioClave.QV_ESCRITORIO_TEMA;
    return LogicaPreferencias.cambiar(tema, getEstadoPreferencias().tema, 'setTema', codigo, owner, true);
  }

  static cambiarTamanio(tamanio: string, owner?: PropietarioRest): boolean {
    const codigo = LogicaPreferencias.esModoMovil()
      ? OpcionUsuarioClave.QV_MOVIL_TAMANIO
      : OpcionUsuarioClave.QV_ESCRITORIO_TAMANIO;
    const actual = getEstadoPreferencias().tamanio;
    return LogicaPreferencias.cambiar(tamanio, actual, 'setTamanio', codigo, owner, true);
  }

  static cambiarEfectosAnimacion(efectos: boolean, owner?: PropietarioRest): boolean {
    const actual = getEstadoPreferencias().efectosAnimacion;
    const { EFECTOS_ANIMACION } = OpcionUsuarioClave;
    return LogicaPreferencias.cambiar(efectos, actual, 'setEfectosAnimacion', EFECTOS_ANIMACION, owner, true);
  }

  static cambiarPrimerDiaSemana(dia: KeloWeekDay, owner?: PropietarioRest): boolean {
    const actual = getEstadoPreferencias().locale.primerDiaSemana;
    const { PRIMER_DIA_SEMANA } = OpcionUsuarioClave;
    return LogicaPreferencias.cambiar(dia, actual, 'setPrimerDiaSemana', PRIMER_DIA_SEMANA, owner, true);
  }

  static cambiarFormatoTiempo(formato: string, owner?: PropietarioRest): boolean {
    const actual = getEstadoPreferencias().tiempos.formato_tiempo;
    const { PT_FORMATO_TIEMPO } = OpcionUsuarioClave;
    return LogicaPreferencias.cambiar(
      formato,
      actual,
      'setTiemposFormatoTiempo',
      PT_FORMATO_TIEMPO,
      owner,
      false,
    );
  }

  static cambiarVistaTiempos(vista: string, owner?: PropietarioRest): boolean {
    const actual = getEstadoPreferencias().tiempos.vista;
    const { PT_TIPO_VISTA } = OpcionUsuarioClave;
    return LogicaPreferencias.cambiar(vista, actual, 'setTiemposVista', PT_TIPO_VISTA, owner, false);
  }

  static cambiarVistaFichaje(vista: string, owner?: PropietarioRest): boolean {
    const actual = getEstadoPreferencias().fichaje.vista;
    const { FICH_TIPO_VISTA } = OpcionUsuarioClave;
    return LogicaPreferencias.cambiar(vista, actual, 'setFichajeVista', FICH_TIPO_VISTA, owner, false);
  }

  static cambiarActividadesPropuestas(propuesta: string, owner?: PropietarioRest): boolean {
    const actual = getEstadoPreferencias().tiempos.actividad.propuesta;
    const codigo = OpcionUsuarioClave.PT_ACTIVIDADES_VINCULADAS_A;
    return LogicaPreferencias.cambiar(propuesta, actual, 'setActividadPropuestaTiempo', codigo, owner, false);
  }

  static cambiarAlarmaActivada(activada: boolean, owner?: PropietarioRest): boolean {
    const actual = getEstadoPreferencias().tiempos.alarma.activada;
    const { PT_ALARMA } = OpcionUsuarioClave;
    return LogicaPreferencias.cambiar(activada, actual, 'setAlarmaActivada', PT_ALARMA, owner, false);
  }

  /** The reminder's time, in minutes of the day (0 to 1439). */
  static cambiarAlarmaHora(hora: number, owner?: PropietarioRest): boolean {
    if (!Number.isFinite(hora) || hora < 0 || hora > 1439) return false;
    const actual = getEstadoPreferencias().tiempos.alarma.hora;
    const { PT_ALARMA_HORA } = OpcionUsuarioClave;
    return LogicaPreferencias.cambiar(hora, actual, 'setAlarmaHora', PT_ALARMA_HORA, owner, false);
  }

  static cambiarAlarmaMensaje(mensaje: string, owner?: PropietarioRest): boolean {
    const actual = getEstadoPreferencias().tiempos.alarma.mensaje;
    const { PT_ALARMA_MENSAJE } = OpcionUsuarioClave;
    return LogicaPreferencias.cambiar(
      mensaje?.trim(),
      actual,
      'setAlarmaMensaje',
      PT_ALARMA_MENSAJE,
      owner,
      false,
    );
  }

  /** Only while the time-sheet configuration leaves the client field optional. */
  static cambiarMostrarCliente(mostrar: boolean, owner?: PropietarioRest): boolean {
    if (getCampoClienteObligatorio() !== 'OPCIONAL') return false;
    const actual = getEstadoPreferencias().general.mostrar_cliente;
    const { PT_MOSTRAR_CLIENTE } = OpcionUsuarioClave;
    return LogicaPreferencias.cambiar(mostrar, actual, 'setMostrarCliente', PT_MOSTRAR_CLIENTE, owner, false);
  }
}
