import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloFile } from '../../kelo/file/KeloFile';
import { detectarSeparador, elegirTablaPredeterminada } from './deteccionOrigen';
import { esOrigenTexto } from './formatosTexto';
import { asignacionesGuardadas } from './LogicaComprobacion';
import {
  FILAS_MUESTRA,
  filasDeDatos,
  muestraCompletaSegunTotal,
  nombreMuestraEditada,
  textoMuestraEditada,
  type FilaMuestra,
} from './muestraImportacion';
import { procesarPorBloques } from './procesamientoPorBloques';
import {
  ESTADOS_REANUDABLES,
  type AsignacionImportacion,
  type DatosImportacion,
  type DefinicionImportacion,
  type Importacion,
} from './tiposImportacion';

export const TAMANO_TROZO = 1048576;
const BYTES_DETECCION = 2048;

/** How the wizard tells the user: a warning with the step's message and the error, and the progress panel. */
export interface AvisosImportacion {
  aviso(clave: string, error?: unknown): Promise<void>;
  /** Shows the panel with the text (and bar); no text hides it. */
  progreso(texto?: string, valor?: number, total?: number): void;
}

const conPuntos = (texto: string) => `${texto}...`;

/** The import record as form fields of the upload. */
function camposFormulario(importacion: Importacion): Record<string, string> {
  const campos: Record<string, string> = {};
  for (const [nombre, valor] of Object.entries(importacion)) {
    if (valor === undefined || valor === null) continue;
    campos[nombre] = typeof valor === 'object' ? JSON.stringify(valor) : String(valor);
  }
  return campos;
}

/**
 * The wizard's state and its conversation with the server: the source, its tables and sample, the
 * assignments and the processing. Each server step shows its own failure and keeps the state it had.
 */
export class ControladorImportacion {
  importacion: Importacion | undefined;
  tablas: string[] = [];
  tabla = '';
  codificacion = '';
  conCabecera = true;
  datos: DatosImportacion | undefined;
  columnas: string[] = [];
  filas: FilaMuestra[] = [];
  completa = false;
  editada = false;
  /** The file name shown on the origin page. */
  archivoMostrado = '';
  guardadas: AsignacionImportacion[] = [];
  private firma = '';
  private pedidoTablas = 0;
  private pedidoMuestra = 0;
  private guardado: Promise<boolean> | undefined;

  constructor(
    public definicion: DefinicionImportacion,
    private readonly avisos: AvisosImportacion,
  ) {}

  private get ops() {
    return this.definicion.operaciones;
  }

  /** Takes up the kind's import when it was left before processing. */
  async iniciar(): Promise<void> {
    try {
      const actual = await this.ops.getImportacion();
      if (!actual?.estado || !ESTADOS_REANUDABLES.has(actual.estado)) return;
      this.importacion = actual;
      this.tabla = actual.tabla ?? '';
      this.conCabecera = actual.conCabecera !== false;
      this.codificacion = actual.codificacion ?? '';
      this.archivoMostrado = this.esPortapapeles(actual.nombreArchivo) ? '' : (actual.nombreArchivo ?? '');
    } catch (error) {
      await this.avisos.aviso('NO_SE_HA_PODIDO_REALIZAR_LA_OPERACION', error);
      return;
    }
    await this.detectarTablas(this.tabla);
  }

  esPortapapeles(nombre: string | undefined): boolean {
    return (nombre ?? '').startsWith(translate('PORTAPAPELES'));
  }

  get esTexto(): boolean {
    return esOrigenTexto(this.importacion?.nombreArchivo);
  }

  /** A local file: its first bytes tell a text's separator; it goes up in chunks. */
  async elegirArchivo(archivo: File): Promise<void> {
    const separador = /\.(txt|csv)$/i.test(archivo.name)
      ? detectarSeparador(await archivo.slice(0, BYTES_DETECCION).text())
      : 'SIN_DETECTAR';
    this.avisos.progreso(conPuntos(translate('SUBIENDO_ARCHIVO')), 0, archivo.size);
    try {
      if (!(await this.prepararOrigen(archivo.name, separador))) return;
      const importacion = this.importacion as Importacion;
      await KeloFile.uploadBigFile(
        archivo,
        this.ops.uploadImportacionUrl,
        camposFormulario(importacion),
        TAMANO_TROZO,
        0,
        (hecho, total) => this.avisos.progreso(conPuntos(translate('SUBIENDO_ARCHIVO')), hecho, total),
      );
      this.archivoMostrado = archivo.name;
    } catch (error) {
      this.avisos.progreso();
      await this.avisos.aviso('NO_SE_HA_PODIDO_SUBIR_EL_ARCHIVO', error);
      return;
    }
    await this.subido();
  }

  /** Pasted text goes up whole, as a text file named after the clipboard. */
  async elegirTexto(texto: string): Promise<void> {
    const nombre = `${translate('PORTAPAPELES')}.txt`;
    if (!(await this.prepararOrigen(nombre, detectarSeparador(texto)))) return;
    try {
      await this.subirTexto(texto);
      this.archivoMostrado = '';
    } catch (error) {
      this.avisos.progreso();
      await this.avisos.aviso('NO_SE_HA_PODIDO_SUBIR_EL_ARCHIVO', error);
      return;
    }
    await this.subido();
  }

  private async subirTexto(texto: string): Promise<void> {
    const importacion = this.importacion as Importacion;
    const form = new FormData();
    for (const [nombre, valor] of Object.entries(camposFormulario(importacion))) form.append(nombre, valor);
    const contenido = new Blob([texto], { type: 'text/plain;charset=UTF-8' });
    form.append('content', contenido, importacion.nombreArchivo || 'Portapapeles.txt');
    const respuesta = await KeloFile.fetch(this.ops.uploadImportacionUrl, { method: 'POST', body: form });
    if (!respuesta.ok) throw await KeloFile.refusal(respuesta);
  }

  /** A fresh import state for the new source, saved (or created) before its upload. */
  private async prepararOrigen(nombreArchivo: string, separador: Importacion['separador']): Promise<boolean> {
    const preparada: Importacion = {
      ...(this.importacion ?? {}),
      nombreArchivo,
      tipo: this.definicion.tipo,
      tabla: '',
      separador,
      estado: 'VACIA',
      conCabecera: this.conCabecera,
      codificacion: undefined,
      posicionColumnas: undefined,
    };
    this.codificacion = '';
    // A resumed import's tables or sample still on their way belong to the source being replaced.
    this.pedidoTablas++;
    this.pedidoMuestra++;
    try {
      if (this.importacion?.idImportacion !== undefined) {
        this.importacion = { ...preparada, ...(await this.ops.setImportacion(preparada)) };
      } else {
        const creada = await this.ops.newImportacion(nombreArchivo, this.definicion.tipo);
        this.importacion = {
          ...creada,
          tabla: preparada.tabla,
          separador: preparada.separador,
          posicionColumnas: undefined,
          conCabecera: preparada.conCabecera !== false,
        };
      }
      return true;
    } catch (error) {
      this.avisos.progreso();
      await this.avisos.aviso('NO_SE_HA_PODIDO_INICIAR_LA_IMPORTACION', error);
      return false;
    }
  }

  private async subido(): Promise<void> {
    try {
      this.importacion = { ...(this.importacion as Importacion), estado: 'SUBIDO' };
      await this.ops.setImportacion(this.importacion);
    } catch (error) {
      this.avisos.progreso();
      await this.avisos.aviso('NO_SE_HA_PODIDO_SUBIR_EL_ARCHIVO', error);
      return;
    }
    await this.detectarTablas();
  }

  /** The source's tables; the one wanted (or the kind's likeliest) is chosen and its sample read. */
  async detectarTablas(deseada?: string): Promise<void> {
    const id = this.importacion?.idImportacion;
    if (id === undefined) return;
    const pedido = ++this.pedidoTablas;
    this.avisos.progreso(conPuntos(translate('DETECTANDO_TABLAS')));
    try {
      const tablas = await this.ops.getTablasImportacion(id);
      if (pedido !== this.pedidoTablas) return;
      this.tablas = tablas;
      this.tabla =
        deseada && tablas.includes(deseada)
          ? deseada
          : (elegirTablaPredeterminada(tablas, this.definicion, this.importacion?.nombreArchivo ?? '') ?? '');
    } catch (error) {
      if (pedido !== this.pedidoTablas) return;
      this.avisos.progreso();
      this.archivoMostrado = '';
      await this.avisos.aviso('NO_SE_PUEDEN_RECUPERAR_LAS_TABLAS_DEL_ARCHIVO_DE_IMPORTACION', error);
      return;
    }
    await this.recogerMuestra();
  }

  /** The first rows of the chosen table; a later choice makes this answer stale. */
  async recogerMuestra(): Promise<void> {
    const importacion = this.importacion;
    if (!importacion?.idImportacion) return;
    const id = importacion.idImportacion;
    const pedido = ++this.pedidoMuestra;
    const vigente = () => pedido === this.pedidoMuestra;
    this.avisos.progreso(conPuntos(translate('RECOGIENDO_MUESTRA')));
    try {
      importacion.conCabecera = this.conCabecera;
      if ((importacion.codificacion ?? '') !== this.codificacion) {
        importacion.codificacion = this.codificacion || undefined;
        try {
          await this.ops.setImportacion(importacion);
        } catch (error) {
          this.avisos.progreso();
          await this.avisos.aviso('NO_SE_HA_PODIDO_REALIZAR_LA_OPERACION', error);
          return;
        }
        if (!vigente()) return;
      }
      if (!this.tabla) {
        this.vaciarMuestra();
        this.avisos.progreso();
        return;
      }
      const datos = await this.ops.getDatosImportacion(id, this.tabla, 0, FILAS_MUESTRA, this.conCabecera);
      if (!vigente()) return;
      let completa = muestraCompletaSegunTotal(datos.total, datos.data.length);
      if (completa === undefined) {
        const siguiente = await this.ops.getDatosImportacion(
          id,
          this.tabla,
          FILAS_MUESTRA,
          1,
          this.conCabecera,
        );
        if (!vigente()) return;
        completa = siguiente.data.length === 0;
      }
      this.datos = datos;
      this.columnas = datos.columns.map((columna) => columna.name);
      this.filas = filasDeDatos(datos);
      this.completa = completa;
      this.editada = false;
      this.firma = '';
      importacion.pasosTotales = datos.total;
      importacion.tabla = this.tabla;
      try {
        await this.ops.setImportacion(importacion);
      } catch (error) {
        this.avisos.progreso();
        await this.avisos.aviso('NO_SE_HA_PODIDO_REALIZAR_LA_OPERACION', error);
        return;
      }
      this.avisos.progreso();
    } catch (error) {
      if (!vigente()) return;
      this.avisos.progreso();
      await this.avisos.aviso('NO_SE_HA_PODIDO_RECUPERAR_LA_MUESTRA', error);
    }
  }

  private vaciarMuestra(): void {
    this.datos = undefined;
    this.columnas = [];
    this.filas = [];
    this.completa = false;
    this.editada = false;
  }

  /** Rows shown in the count: the kept ones after deletions, else the server's total. */
  get totalMostrado(): number {
    return this.editada ? this.filas.length : (this.datos?.total ?? 0);
  }

  /** Discards the import on the server (when there is one) and starts from nothing. */
  async reiniciar(): Promise<boolean> {
    const id = this.importacion?.idImportacion;
    if (id !== undefined) {
      this.avisos.progreso(conPuntos(translate('REINICIAR_IMPORTACION')));
      try {
        await this.ops.resetImportacion(id);
      } catch (error) {
        this.avisos.progreso();
        await this.avisos.aviso('NO_SE_HA_PODIDO_REINICIAR_LA_IMPORTACION', error);
        return false;
      }
      this.avisos.progreso();
    }
    this.pedidoTablas++;
    this.pedidoMuestra++;
    this.importacion = undefined;
    this.tablas = [];
    this.tabla = '';
    this.codificacion = '';
    this.archivoMostrado = '';
    this.vaciarMuestra();
    return true;
  }

  /** The origin page's first fault, or none. */
  errorOrigen(): string | undefined {
    if (!this.tabla) return translate('NO_ESTA_INDICADO_EL_ARCHIVO_A_IMPORTAR');
    if (this.filas.length === 0) return translate('NO_SE_HAN_ENCONTRADO_DATOS_EN_EL_ARCHIVO');
    return undefined;
  }

  /** Builds the fields again for a new source; the user's choices stay for the same one. */
  prepararAsignacion(): boolean {
    const i = this.importacion;
    const firma = [
      i?.idImportacion,
      i?.nombreArchivo,
      this.tabla,
      this.conCabecera,
      this.columnas.join('|'),
    ].join('::');
    if (firma === this.firma) return false;
    this.definicion = this.definicion.actualizar(this.columnas);
    this.firma = firma;
    return true;
  }

  /** Saves the grid's assignments; the check page and the finish wait for it. */
  guardarAsignaciones(): Promise<boolean> {
    const id = this.importacion?.idImportacion as number;
    this.guardadas = asignacionesGuardadas(id, this.definicion.campos);
    this.guardado = this.ops.setAsignacionesImportacion(id, this.guardadas).then(
      () => true,
      async (error: unknown) => {
        await this.avisos.aviso('NO_SE_HA_PODIDO_REALIZAR_LA_OPERACION', error);
        return false;
      },
    );
    return this.guardado;
  }

  eliminarFilas(filas: readonly FilaMuestra[]): void {
    const quitar = new Set(filas);
    this.filas = this.filas.filter((fila) => !quitar.has(fila));
    this.editada = true;
  }

  /** Formats saved and, after deletions, the kept rows uploaded in place of the source. */
  async prepararProcesamiento(): Promise<void> {
    const importacion = this.importacion as Importacion;
    await this.ops.setImportacion(importacion);
    if (!(this.editada && this.completa)) return;
    const texto = textoMuestraEditada(this.columnas, this.filas);
    this.importacion = {
      ...importacion,
      nombreArchivo: nombreMuestraEditada(importacion.nombreArchivo),
      estado: 'VACIA',
      separador: 'PUNTO_Y_COMA',
      conCabecera: true,
      tabla: '',
      posicionColumnas: undefined,
      pasosTotales: this.filas.length,
    };
    await this.ops.setImportacion(this.importacion);
    this.avisos.progreso(conPuntos(translate('SUBIENDO_ARCHIVO')));
    await this.subirTexto(texto);
    this.importacion = { ...this.importacion, estado: 'SUBIDO' };
    await this.ops.setImportacion(this.importacion);
    this.editada = false;
  }

  /** Saves, prepares and processes the import; resolves the processed import or rejects with the reason. */
  async procesar(acumular: boolean): Promise<Importacion> {
    this.avisos.progreso(conPuntos(translate('GUARDANDO_CONFIGURACION')));
    if (!this.guardado || !(await this.guardado))
      throw new Error(translate('NO_SE_HA_PODIDO_REALIZAR_LA_OPERACION'));
    await this.prepararProcesamiento();
    const id = (this.importacion as Importacion).idImportacion as number;
    this.avisos.progreso(conPuntos(translate('IMPORTANDO')));
    const bloques = this.definicion.porBloques;
    let resultado: Importacion;
    if (acumular && this.definicion.admiteBuscarDuplicados && bloques) {
      resultado = await bloques.procesarImportacionAcumulando(id);
    } else if (bloques) {
      const total =
        this.importacion?.pasosTotales || this.datos?.total || (this.completa ? this.filas.length : 0);
      resultado = await procesarPorBloques(bloques, id, total, (texto, valor, de) =>
        this.avisos.progreso(texto, valor, de),
      );
    } else {
      resultado = await this.ops.procesarImportacion(id);
    }
    this.importacion = resultado;
    return resultado;
  }
}
