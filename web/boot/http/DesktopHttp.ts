import { comoTypeError } from './errores';

export interface FetchNativo {
  fetch(url: string | URL, init?: RequestInit): Promise<Response>;
}

/** The platform's `http`: requests go out through the host's fetch service, not the web view. */
export class DesktopHttp {
  constructor(private readonly servicio: FetchNativo) {}

  /** Any HTTP status is an answer; every failure is a `TypeError`, except an abort, which stays as it came. */
  async fetch(url: string | URL, init: RequestInit = {}): Promise<Response> {
    try {
      return await this.servicio.fetch(url, init);
    } catch (error) {
      if (init.signal?.aborted) throw error;
      throw comoTypeError(error);
    }
  }
}
