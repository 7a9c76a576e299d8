import { invocar, type PuenteAnfitrion } from './puente';

/** The program's version, as the host reports it. */
export class AppVersion {
  constructor(private readonly puente: PuenteAnfitrion) {}

  async getVersion(): Promise<string> {
    const version = await invocar(this.puente, 'app|version');
    if (typeof version !== 'string') throw new Error('The host answered the version query without a text.');
    return version;
  }
}
