import type { PlatformRememberMeStore, RememberMeData } from './Platform';
import { invocar, type PuenteAnfitrion } from './puente';

export const KEY_REMEMBER_ME = 'remember_me';
export const VAULT_FILE = 'vault.hold';

/** Texts of the vault service's errors for a snapshot that the current password cannot read. */
const MARCAS_BOVEDA_DANADA = ['BadFileKey', 'failed to decode', 'decrypt', 'age content'];

/** An opened vault: the snapshot it lives in and the client that holds the record. */
export interface BovedaAbierta {
  snapshotPath: string;
  client: string;
}

function esBovedaDanada(error: unknown): boolean {
  const texto = error instanceof Error ? error.message : String(error);
  return MARCAS_BOVEDA_DANADA.some((marca) => texto.includes(marca));
}

/** The remembered login, kept in the host's encrypted vault under "remember_me". */
export class VaultRememberMeStore implements PlatformRememberMeStore {
  private abierta: Promise<BovedaAbierta> | undefined;

  constructor(
    private readonly puente: PuenteAnfitrion,
    private readonly cliente: string,
    private readonly ahora: () => Date = () => new Date(),
  ) {}

  async getVaultPassword(): Promise<string> {
    const contrasena = await invocar(this.puente, 'get_or_create_vault_password');
    if (typeof contrasena !== 'string')
      throw new Error('The host answered the vault password without a text.');
    return contrasena;
  }

  /** Opened once per store and kept, a failure included, until the store is cleared or reset. */
  initVault(): Promise<BovedaAbierta> {
    this.abierta ??= this.abrir();
    return this.abierta;
  }

  async saveRMData(data: RememberMeData): Promise<void> {
    const boveda = await this.initVault();
    const registro = { ...data, savedAt: data.savedAt ?? this.ahora().toISOString() };
    const value = Array.from(new TextEncoder().encode(JSON.stringify(registro)));
    await invocar(this.puente, 'vault|save_store_record', { ...boveda, key: KEY_REMEMBER_ME, value });
    await invocar(this.puente, 'vault|save', { snapshotPath: boveda.snapshotPath });
  }

  /** The login's three fields (never `savedAt`); null when there is none or the vault was damaged. */
  async getRMData(): Promise<RememberMeData | null> {
    try {
      const boveda = await this.initVault();
      const bytes = await invocar(this.puente, 'vault|get_store_record', { ...boveda, key: KEY_REMEMBER_ME });
      if (bytes === null || bytes === undefined) return null;
      if (!Array.isArray(bytes)) throw new Error('The host answered the vault record in an unexpected form.');
      const datos = JSON.parse(new TextDecoder().decode(Uint8Array.from(bytes as number[]))) as unknown;
      if (typeof datos !== 'object' || datos === null) return null;
      const { uri, yqid, rmt } = datos as Record<string, unknown>;
      if (typeof uri !== 'string' || typeof yqid !== 'string' || typeof rmt !== 'string') return null;
      return { uri, yqid, rmt };
    } catch (error) {
      if (!esBovedaDanada(error)) throw error;
      console.warn(
        'La bóveda está dañada o no se abre con la contraseña actual; se borra el inicio de sesión recordado:',
        error,
      );
      await this.resetRememberMeStorage();
      return null;
    }
  }

  async clearRMData(): Promise<void> {
    const boveda = await this.initVault();
    await invocar(this.puente, 'vault|remove_store_record', { ...boveda, key: KEY_REMEMBER_ME });
    await invocar(this.puente, 'vault|save', { snapshotPath: boveda.snapshotPath });
  }

  /** Sign-out: the record goes, then the password; the next use starts with a new password. */
  async clearAllRememberMeState(): Promise<void> {
    try {
      await this.clearRMData();
      await invocar(this.puente, 'clear_vault_password');
    } finally {
      this.abierta = undefined;
    }
  }

  /** Deletes the snapshot and the password file; never fails. */
  async resetRememberMeStorage(): Promise<void> {
    try {
      const ruta = await this.rutaSnapshot();
      await invocar(this.puente, 'fs|remove', { path: ruta }).then(
        () => console.info('✔ vault.hold eliminado'),
        () => {},
      );
      await invocar(this.puente, 'clear_vault_password').then(
        () => console.warn('Se eliminó el fichero de contraseña de la bóveda.'),
        () => {},
      );
    } catch (error) {
      console.error('Error limpiando storage:', error);
    } finally {
      this.abierta = undefined;
    }
  }

  private async rutaSnapshot(): Promise<string> {
    const carpeta = await invocar(this.puente, 'path|resolve_directory', { directory: '$APPDATA' });
    if (typeof carpeta !== 'string') throw new Error('The host answered the data folder without a text.');
    return `${carpeta}/${VAULT_FILE}`;
  }

  private async abrir(): Promise<BovedaAbierta> {
    const snapshotPath = await this.rutaSnapshot();
    const password = await this.getVaultPassword();
    await invocar(this.puente, 'vault|initialize', { snapshotPath, password });
    const boveda = { snapshotPath, client: this.cliente };
    try {
      await invocar(this.puente, 'vault|load_client', boveda);
    } catch {
      await invocar(this.puente, 'vault|create_client', boveda);
      await invocar(this.puente, 'vault|save', { snapshotPath });
    }
    return boveda;
  }
}
