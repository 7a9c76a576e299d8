import { InfoServidorApp } from '../../boot/InfoServidor';
import { getPlatform } from '../../boot/plataforma';
import { programaClienteEscritorio, type ProgramaCliente } from '../acceso/ProgramaCliente';
import { ResponseInterceptor } from '../rest/ResponseInterceptor';
import { AbsServicioAuth } from './AbsServicioAuth';

/** The application's login service: on the current server, through the application's REST layer. */
export class ServicioAuth extends AbsServicioAuth {
  static override interceptor = ResponseInterceptor;

  static override get ROOT(): string {
    return `${InfoServidorApp.getUrlBase()}/auth/rest/auth`;
  }

  /** On the desktop, the desktop code of the system the program runs on. */
  static override getProgramaCliente(): ProgramaCliente {
    const info = getPlatform().info;
    return info.type === 'desktop' ? programaClienteEscritorio(info) : super.getProgramaCliente();
  }

  static getProgramaClienteActual(): ProgramaCliente {
    return this.getProgramaCliente();
  }
}
