import { KeloDate } from '../../kelo/util/KeloDate';
import type { OpcionUsuarioServidor } from '../core/AbsServicioCore';

/** The codes of the user options the application stores on the server. */
export enum OpcionUsuarioClave {
  PRIMER_DIA_SEMANA = 'PRIMER_DIA_SEMANA',
  LOCALE = 'LOCALE',
  QV_MOVIL_TEMA = 'QV_MOVIL_TEMA',
  QV_ESCRITORIO_TEMA = 'QV_ESCRITORIO_TEMA',
  QV_MOVIL_TAMANIO = 'QV_MOVIL_TAMANIO',
  QV_ESCRITORIO_TAMANIO = 'QV_ESCRITORIO_TAMANIO',
  PX_MOVIL_TEMA = 'PX_MOVIL_TEMA',
  PX_ESCRITORIO_TEMA = 'PX_ESCRITORIO_TEMA',
  PX_MOVIL_TAMANIO = 'PX_MOVIL_TAMANIO',
  PX_ESCRITORIO_TAMANIO = 'PX_ESCRITORIO_TAMANIO',
  EFECTOS_ANIMACION = 'EFECTOS_ANIMACION',
  PT_MOSTRAR_CLIENTE = 'PT_MOSTRAR_CLIENTE',
  PT_ACTIVIDADES_VINCULADAS_A = 'PT_ACTIVIDADES_VINCULADAS_A',
  PT_FORMATO_TIEMPO = 'PT_FORMATO_TIEMPO',
  PT_TIPO_VISTA = 'PT_TIPO_VISTA',
  PT_ALARMA = 'PT_ALARMA',
  PT_ALARMA_HORA = 'PT_ALARMA_HORA',
  PT_ALARMA_MENSAJE = 'PT_ALARMA_MENSAJE',
  FICH_TIPO_VISTA = 'FICH_TIPO_VISTA',
}

type ListaOpciones = readonly OpcionUsuarioServidor[];

const esObjeto = (valor: unknown): valor is Record<string, unknown> =>
  typeof valor === 'object' && valor !== null && !Array.isArray(valor);

/** A user option kept on the server: a code and any JSON value, read through typed readers. */
export class OpcionUsuario implements OpcionUsuarioServidor {
  codigo: string;
  valor: unknown;

  constructor(codigo: OpcionUsuarioClave | string, valor?: unknown) {
    this.codigo = codigo;
    this.valor = valor;
  }

  static from(opcion: OpcionUsuarioServidor): OpcionUsuario {
    return opcion instanceof OpcionUsuario ? opcion : new OpcionUsuario(opcion.codigo, opcion.valor);
  }

  getString(): string {
    return typeof this.valor === 'string' ? this.valor : '';
  }

  getNumber(porDefecto: number): number {
    return typeof this.valor === 'number' ? this.valor : porDefecto;
  }

  getBool(porDefecto = false): boolean {
    return typeof this.valor === 'boolean' ? this.valor : porDefecto;
  }

  /** A date, or a text read as "yyyy-MM-dd" (or a timestamp). */
  getDate(): Date | undefined {
    if (this.valor instanceof Date) return this.valor;
    return typeof this.valor === 'string' ? KeloDate.convert(this.valor) : undefined;
  }

  getJson(): Record<string, unknown> | undefined {
    return esObjeto(this.valor) ? this.valor : undefined;
  }

  getArray(): unknown[] {
    return Array.isArray(this.valor) ? this.valor : [];
  }

  getValue(): unknown {
    return this.valor;
  }

  setString(valor: string): void {
    this.valor = valor;
  }

  setNumber(valor: number): void {
    this.valor = valor;
  }

  setBool(valor: boolean): void {
    this.valor = valor;
  }

  setDate(valor: Date): void {
    this.valor = valor;
  }

  setJson(valor: Record<string, unknown>): void {
    this.valor = valor;
  }

  setArray(valor: unknown[]): void {
    this.valor = valor;
  }

  setValue(valor: unknown): void {
    this.valor = valor;
  }

  /** The plain record the server takes. */
  obj(): OpcionUsuarioServidor {
    return { codigo: this.codigo, valor: this.valor };
  }

  // Operations over a list of options, by code.

  static get(lista: ListaOpciones, codigo: string): OpcionUsuario | undefined {
    const opcion = lista.find((o) => o.codigo === codigo);
    return opcion && OpcionUsuario.from(opcion);
  }

  /** Replaces the option's value, or appends a new option. */
  static set(lista: OpcionUsuarioServidor[], codigo: string, valor: unknown): void {
    const opcion = lista.find((o) => o.codigo === codigo);
    if (opcion) opcion.valor = valor;
    else lista.push(new OpcionUsuario(codigo, valor));
  }

  private static leer(lista: ListaOpciones, codigo: string): OpcionUsuario {
    return OpcionUsuario.get(lista, codigo) ?? new OpcionUsuario(codigo);
  }

  static getString(lista: ListaOpciones, codigo: string): string {
    return OpcionUsuario.leer(lista, codigo).getString();
  }

  static getNumber(lista: ListaOpciones, codigo: string, porDefecto: number): number {
    return OpcionUsuario.leer(lista, codigo).getNumber(porDefecto);
  }

  static getBool(lista: ListaOpciones, codigo: string, porDefecto = false): boolean {
    return OpcionUsuario.leer(lista, codigo).getBool(porDefecto);
  }

  static getDate(lista: ListaOpciones, codigo: string): Date | undefined {
    return OpcionUsuario.leer(lista, codigo).getDate();
  }

  static getJson(lista: ListaOpciones, codigo: string): Record<string, unknown> | undefined {
    return OpcionUsuario.leer(lista, codigo).getJson();
  }

  static getArray(lista: ListaOpciones, codigo: string): unknown[] {
    return OpcionUsuario.leer(lista, codigo).getArray();
  }

  static getValue(lista: ListaOpciones, codigo: string): unknown {
    return OpcionUsuario.leer(lista, codigo).getValue();
  }
}
