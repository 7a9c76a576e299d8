import type { PlatformRememberMeStore, RememberMeData } from '../boot/Platform';

/**
 * The remember-me store in memory, for tests: keeps the record as it was saved (so a record without a
 * token can be seen), answers it as the vault store does (only with a token, never `savedAt`), and
 * counts the saves. `fallar` makes the next operation of that name throw.
 */
export class AlmacenRecordarmeMemoria implements PlatformRememberMeStore {
  registro: Partial<RememberMeData> | undefined;
  guardados = 0;
  fallar: 'getRMData' | 'saveRMData' | undefined;

  constructor(inicial?: Partial<RememberMeData>) {
    this.registro = inicial;
  }

  private comprobar(operacion: NonNullable<AlmacenRecordarmeMemoria['fallar']>): void {
    if (this.fallar !== operacion) return;
    this.fallar = undefined;
    throw new Error(`vault ${operacion} failed`);
  }

  async getVaultPassword(): Promise<string> {
    return 'memoria';
  }

  async initVault(): Promise<unknown> {
    return {};
  }

  async saveRMData(data: RememberMeData): Promise<void> {
    this.comprobar('saveRMData');
    this.registro = { ...data, savedAt: data.savedAt ?? new Date().toISOString() };
    this.guardados++;
  }

  async getRMData(): Promise<RememberMeData | null> {
    this.comprobar('getRMData');
    const { uri, yqid, rmt } = this.registro ?? {};
    return typeof uri === 'string' && typeof yqid === 'string' && typeof rmt === 'string'
      ? { uri, yqid, rmt }
      : null;
  }

  async clearRMData(): Promise<void> {
    this.registro = undefined;
  }

  async clearAllRememberMeState(): Promise<void> {
    this.registro = undefined;
  }

  async resetRememberMeStorage(): Promise<void> {
    this.registro = undefined;
  }
}
