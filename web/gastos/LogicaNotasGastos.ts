import { translate } from '../kelo/i18n/KeloI18n';
import { KeloString } from '../kelo/util/KeloString';
import type { Icono } from '../recursos/iconos/dibujarIcono';
import { IconosApp } from '../recursos/iconos/IconosApp';
import { Modulo } from '../server/acceso/Modulo';
import { Permiso } from '../server/acceso/Permiso';
import { Rol } from '../server/acceso/Rol';
import { AbsLogicaSesion } from '../server/sesion/AbsLogicaSesion';
import { store, type EstadoStore } from '../server/store/store';
import type { CentroCoste } from '../tiempos/entidades/CentroCoste';
import { LogicaTiempos } from '../tiempos/LogicaTiempos';
import { ConfiguracionTipoGasto } from './entidades/ConfiguracionTipoGasto';
import { DetalleNotaGastos, MedioPago, TipoGasto } from './entidades/DetalleNotaGastos';
import { EquipoNotaGastos, TipoResponsableGastos } from './entidades/EquipoNotaGastos';
import { EstadoNotaGastos, type NotaGastos } from './entidades/NotaGastos';
import { aCentimos, deCentimos, productoEnCentimos } from './importesGastos';

type Estado = Pick<EstadoStore, 'gastos' | 'sesion' | 'tiempos' | 'core' | 'preferencias'>;
const leer = (estado?: Estado): Estado => estado ?? store.getState();

const E = EstadoNotaGastos;

/** Each state's text and icon. */
const ESTADOS: Record<string, { texto: string; icono: string }> = {
  [E.BORRADOR]: { texto: 'BORRADOR', icono: 'icots_estadoBorrador' },
  [E.ENVIADO]: { texto: 'PDTE_VALIDACION', icono: 'icots_estadoEnviado' },
  [E.VALIDADO]: { texto: 'PDTE_AUTORIZACION', icono: 'icots_estadoValidado' },
  [E.AUTORIZADO]: { texto: 'PDTE_LIQUIDACION', icono: 'icots_estadoAutorizado' },
  [E.LIQUIDADO]: { texto: 'PDTE_ACUSAR_RECIBO', icono: 'icots_estadoLiquidado' },
  [E.RECIBIDO]: { texto: 'RECIBIDO', icono: 'icots_estadoRecibido' },
  [E.RECHAZADA_VALIDACION]: { texto: 'RECHAZADA_VALIDACION', icono: 'icots_estadoRechazado' },
  [E.RECHAZADA_AUTORIZACION]: { texto: 'RECHAZADA_AUTORIZACION', icono: 'icots_estadoRechazado' },
  [E.BORRADO]: { texto: 'ELIMINADO', icono: 'icots_estadoBorrado' },
};

/** The order of the chain; rejections and filter values are outside it. */
const ORDEN_ESTADOS: readonly string[] = [
  E.BORRADO,
  E.BORRADOR,
  E.ENVIADO,
  E.VALIDADO,
  E.AUTORIZADO,
  E.LIQUIDADO,
  E.RECIBIDO,
];

const TEXTOS_TIPO: Record<string, string> = {
  [TipoGasto.DIETAS]: 'DIETAS',
  [TipoGasto.ALOJAMIENTO]: 'ALOJAMIENTO',
  [TipoGasto.TRANSPORTE]: 'TRANSPORTE',
  [TipoGasto.KILOMETRAJE]: 'KILOMETRAJE',
  [TipoGasto.OTROS]: 'OTROS',
};

/** A note's amounts, rounded to cents; `liquidar` is what is paid to the employee. */
export interface TotalesNota {
  total: number;
  tarjeta: number;
  anticipo: number;
  liquidar: number;
}

/** The fields of a line its amounts are read from. */
type ImportesLinea = Pick<DetalleNotaGastos, 'tipo' | 'importe' | 'distancia' | 'costeUd'>;

/** The rules the expense screens share: who manages notes, texts and icons, amounts, cost centres, order. */
export class LogicaNotasGastos {
  // Who manages notes

  /** The approval chain of the store. */
  static getEquipo(estado?: Estado): EquipoNotaGastos | undefined {
    const datos = leer(estado).gastos.equipo;
    return datos ? new EquipoNotaGastos(datos) : undefined;
  }

  /**
   * The user fills a step of the chain by name, or is a manager or higher while some step is filled by
   * a kind of person the server resolves for each note.
   */
  static getTieneResponsabilidad(estado?: Estado): boolean {
    const equipo = this.getEquipo(estado);
    const usuario = leer(estado).sesion.usuario;
    if (!equipo || !usuario) return false;
    const { idPersonal } = usuario;
    if ([equipo.idValidador, equipo.idAutorizador, equipo.idLiquidador].includes(idPersonal)) return true;
    const porResolver = [equipo.tipoValidador, equipo.tipoAutorizador, equipo.tipoLiquidador].some(
      (tipo) => tipo !== TipoResponsableGastos.USUARIO,
    );
    return porResolver && AbsLogicaSesion.personaCumpleRol(usuario, Rol.MANAGER);
  }

  static puedeGestionar(estado?: Estado): boolean {
    const e = leer(estado);
    return (
      AbsLogicaSesion.moduloActivadoUsuario(Modulo.NOTA_GASTOS, e) &&
      (AbsLogicaSesion.tienePermiso(Permiso.NG_GESTIONAR, e) || this.getTieneResponsabilidad(e))
    );
  }

  // Texts and icons

  static getNombreTipoResponsable(tipo: string): string {
    const centro = () => LogicaTiempos.NombreCentroCoste;
    switch (tipo) {
      case TipoResponsableGastos.USUARIO:
        return translate('USUARIO_ASIGNADO');
      case TipoResponsableGastos.SUPERVISOR_USUARIO:
        return `${translate('RESPONSABLE_DEPARTAMENTO')} (${translate('USUARIO')})`;
      case TipoResponsableGastos.RESPONSABLE_CENTRO_COSTE:
        return translate('RESPONSABLE_DE_X', centro().toLowerCase());
      case TipoResponsableGastos.SOCIO_CENTRO_COSTE:
        return translate('SOCIO_DEL_X', centro().toLowerCase());
      case TipoResponsableGastos.RESPOSNABLE_DEPARTAMENTO_CENTRO_COSTE:
        return `${translate('RESPONSABLE_DEPARTAMENTO')} (${centro()})`;
      default:
        return '';
    }
  }

  /** Any state outside the chain shows as a draft. */
  static getTextoEstado(estado: string): string {
    return translate((ESTADOS[estado] ?? ESTADOS[E.BORRADOR]!).texto);
  }

  static getIconoEstado(estado: string): Icono {
    return IconosApp[(ESTADOS[estado] ?? ESTADOS[E.BORRADOR]!).icono]!;
  }

  static getTiposGasto(estado?: Estado): ConfiguracionTipoGasto[] {
    return leer(estado).gastos.tiposGasto.map((datos) => new ConfiguracionTipoGasto(datos));
  }

  /** The company's own name for the type, else the standard text; empty for an unknown type. */
  static getTextoTipoGasto(tipo: string, estado?: Estado): string {
    const propio = this.getTiposGasto(estado).find((t) => t.tipoGasto === tipo)?.nombre;
    if (propio) return propio;
    const clave = TEXTOS_TIPO[tipo];
    return clave ? translate(clave) : '';
  }

  static getTextoMedioPago(medio: string): string {
    if (medio === MedioPago.EFECTIVO) return translate('PAGO_EMPLEADO');
    if (medio === MedioPago.TARJETA_EMPRESA) return translate('TARJETA_EMPRESA');
    return '';
  }

  /** The company lets receipts be read by the AI. */
  static getUsarIA(estado?: Estado): boolean {
    return leer(estado).gastos.configuracion?.usarIa === true;
  }

  static getCosteUnitarioKilometraje(estado?: Estado): number {
    return this.getTiposGasto(estado).find((t) => t.tipoGasto === TipoGasto.KILOMETRAJE)?.costeUnitario ?? 0;
  }

  // States

  /** Whether `estado` comes after `otro` in the chain; never when either is outside it. */
  static estadoSuperado(estado: string, otro: string): boolean {
    const a = ORDEN_ESTADOS.indexOf(estado);
    const b = ORDEN_ESTADOS.indexOf(otro);
    return a >= 0 && b >= 0 && a > b;
  }

  // Amounts

  /** In cents: distance by price per km for mileage (a half cent upwards), else the amount. */
  static centimosDetalle(detalle: ImportesLinea): number {
    return detalle.tipo === TipoGasto.KILOMETRAJE
      ? productoEnCentimos(detalle.distancia, detalle.costeUd)
      : aCentimos(detalle.importe);
  }

  static importeDetalle(detalle: ImportesLinea): number {
    return deCentimos(this.centimosDetalle(detalle));
  }

  /** What a line stores: a mileage line its distance and no amount, any other its amount and no distance. */
  static importesAGuardar(detalle: ImportesLinea): { importe: number; distancia: number } {
    const numero = (v: unknown) => (typeof v === 'number' && Number.isFinite(v) ? v : 0);
    return detalle.tipo === TipoGasto.KILOMETRAJE
      ? { importe: 0, distancia: numero(detalle.distancia) }
      : { importe: numero(detalle.importe), distancia: 0 };
  }

  /** Totals from the lines' cents, so that they equal the sum of the amounts shown. */
  static totalesNota(
    detalles: readonly (ImportesLinea & Pick<DetalleNotaGastos, 'medioPago'>)[],
    anticipo: unknown,
  ): TotalesNota {
    let total = 0;
    let tarjeta = 0;
    for (const detalle of detalles) {
      const importe = this.centimosDetalle(detalle);
      total += importe;
      if (detalle.medioPago === MedioPago.TARJETA_EMPRESA) tarjeta += importe;
    }
    const adelanto = aCentimos(anticipo);
    return {
      total: deCentimos(total),
      tarjeta: deCentimos(tarjeta),
      anticipo: deCentimos(adelanto),
      liquidar: deCentimos(total - adelanto - tarjeta),
    };
  }

  static detallesIguales(a: DetalleNotaGastos, b: DetalleNotaGastos): boolean {
    const x = this.importesAGuardar(a);
    const y = this.importesAGuardar(b);
    return (
      a.tipo === b.tipo &&
      (a.descripcion ?? '').trim() === (b.descripcion ?? '').trim() &&
      (a.idCentroCoste || 0) === (b.idCentroCoste || 0) &&
      aCentimos(x.importe) === aCentimos(y.importe) &&
      aCentimos(x.distancia) === aCentimos(y.distancia) &&
      a.fecha === b.fecha &&
      a.medioPago === b.medioPago &&
      a.repercutible === b.repercutible
    );
  }

  // Cost centres and order

  /** The open cost centres of the user's visible ones (administrator mode) or assigned ones. */
  static getCentrosCosteImputables(administrador: boolean): CentroCoste[] {
    const centros = administrador
      ? LogicaTiempos.getCentrosCosteVisibles()
      : LogicaTiempos.getCentrosCosteAsignados();
    return centros.filter((c) => !c.cerrado);
  }

  /** Missing notes first, then notes without date, then newest first; equal dates by description. */
  static ordenarNotas(a: NotaGastos | null | undefined, b: NotaGastos | null | undefined): number {
    if (!a || !b) return a ? 1 : b ? -1 : 0;
    if (!a.fecha || !b.fecha) return a.fecha ? 1 : b.fecha ? -1 : 0;
    if (a.fecha !== b.fecha) return a.fecha < b.fecha ? 1 : -1;
    return KeloString.compare(a.descripcion, b.descripcion);
  }
}
