import { Entidad } from '../../server/registros/Entidad';

/** An address an outside application may be sent back to after the user authorises it. */
export interface RedireccionPrograma {
  idRedireccion: number;
  url: string;
}

/** An address an outside application may connect from. */
export interface IpPrograma {
  idIp: number;
  ip: string;
}

export type DatosProgramaDetallado = Partial<
  Pick<
    ProgramaDetallado,
    'idPrograma' | 'nombre' | 'client_id' | 'client_secret' | 'privado' | 'redirecciones' | 'ipPermitidas'
  >
>;

/** An outside application registered as an OAuth 2 client of the public API and the MCP endpoint. */
export class ProgramaDetallado extends Entidad {
  idPrograma = 0;
  nombre = '';
  /** Issued by the server on the first save, sent back unchanged afterwards. */
  client_id = '';
  client_secret = '';
  /** A confidential client: it can keep the secret. */
  privado = false;
  redirecciones: RedireccionPrograma[] = [];
  /** Empty: any address. */
  ipPermitidas: IpPrograma[] = [];

  constructor(datos?: DatosProgramaDetallado | null) {
    super();
    if (datos) this.update(datos);
  }

  override getId(): number {
    return this.idPrograma;
  }

  override setId(id: number): void {
    this.idPrograma = id;
  }

  override toString(): string {
    return this.nombre;
  }
}
