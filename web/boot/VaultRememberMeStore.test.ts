import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { crearPuenteFalso } from './puenteFalso';
import { VaultRememberMeStore } from './VaultRememberMeStore';

const CARPETA = '/datos/com.varnok.quorvia';
const HOLD = `${CARPETA}/vault.hold`;
const AHORA = new Date('2026-03-01T10:00:00.000Z');

interface Args {
  snapshotPath: string;
  password: string;
  client: string;
  key: string;
  value: number[];
  path: string;
}

/**
 * The host's side as the store sees it: a password file, snapshots on disk that open only with the
 * password they were saved with, and the vault opened in memory.
 */
function anfitrionFalso() {
  const estado = {
    contrasena: undefined as string | undefined,
    generadas: 0,
    discos: new Map<string, { contrasena: string; clientes: Map<string, Map<string, number[]>> }>(),
    abierta: undefined as { contrasena: string; clientes: Map<string, Map<string, number[]>> } | undefined,
  };
  const cliente = ({ client }: Args) => {
    const c = estado.abierta?.clientes.get(client);
    if (!c) throw 'client not found: ' + client;
    return c;
  };
  const falso = crearPuenteFalso({
    'path|resolve_directory': CARPETA,
    get_or_create_vault_password: () => (estado.contrasena ??= `clave-${++estado.generadas}`),
    clear_vault_password: () => {
      estado.contrasena = undefined;
      return null;
    },
    'fs|remove': ({ path }: Args) => {
      if (!estado.discos.delete(path)) throw 'No such file or directory';
      return null;
    },
    'vault|initialize': ({ snapshotPath, password }: Args) => {
      const disco = estado.discos.get(snapshotPath);
      if (disco && disco.contrasena !== password)
        throw 'failed to decrypt snapshot: BadFileKey: the key does not open this file';
      estado.abierta = {
        contrasena: password,
        clientes: new Map([...(disco?.clientes ?? [])].map(([n, r]) => [n, new Map(r)])),
      };
      return null;
    },
    'vault|load_client': (a: Args) => (cliente(a), null),
    'vault|create_client': ({ client }: Args) => (estado.abierta!.clientes.set(client, new Map()), null),
    'vault|get_store_record': (a: Args) => cliente(a).get(a.key) ?? null,
    'vault|save_store_record': (a: Args) => (cliente(a).set(a.key, a.value), null),
    'vault|remove_store_record': (a: Args) => (cliente(a).delete(a.key), null),
    'vault|save': ({ snapshotPath }: Args) => {
      const { contrasena, clientes } = estado.abierta!;
      estado.discos.set(snapshotPath, {
        contrasena,
        clientes: new Map([...clientes].map(([n, r]) => [n, new Map(r)])),
      });
      return null;
    },
  });
  const registro = () => {
    const bytes = estado.discos.get(HOLD)?.clientes.get('quorvia')?.get('remember_me');
    return bytes ? JSON.parse(new TextDecoder().decode(Uint8Array.from(bytes))) : undefined;
  };
  return { ...falso, estado, registro };
}

const DATOS = { uri: 'https://app.example', yqid: 'persona', rmt: 'token' };

let avisos: ReturnType<typeof vi.spyOn>;
beforeEach(() => {
  avisos = vi.spyOn(console, 'warn').mockImplementation(() => {});
  vi.spyOn(console, 'info').mockImplementation(() => {});
  vi.spyOn(console, 'error').mockImplementation(() => {});
});
afterEach(() => vi.restoreAllMocks());

const nuevoAlmacen = (falso: ReturnType<typeof anfitrionFalso>) =>
  new VaultRememberMeStore(falso.puente, 'quorvia', () => AHORA);

describe('VaultRememberMeStore', () => {
  test('first use creates the client and saves; the vault is opened once per store', async () => {
    const falso = anfitrionFalso();
    const almacen = nuevoAlmacen(falso);
    expect(await almacen.getRMData()).toBeNull();
    expect(falso.comandos()).toEqual([
      'path|resolve_directory',
      'get_or_create_vault_password',
      'vault|initialize',
      'vault|load_client',
      'vault|create_client',
      'vault|save',
      'vault|get_store_record',
    ]);
    expect(falso.llamadas[2]![1]).toEqual({ snapshotPath: HOLD, password: 'clave-1' });
    await almacen.initVault();
    await almacen.getRMData();
    expect(falso.comandos().filter((c) => c === 'vault|initialize')).toHaveLength(1);
  });

  test('saveRMData stores savedAt (the current time when missing); getRMData never returns it', async () => {
    const falso = anfitrionFalso();
    const almacen = nuevoAlmacen(falso);
    await almacen.saveRMData(DATOS);
    expect(falso.registro()).toEqual({ ...DATOS, savedAt: '2026-03-01T10:00:00.000Z' });
    await almacen.saveRMData({ ...DATOS, savedAt: '2025-01-01T00:00:00.000Z' });
    expect(falso.registro().savedAt).toBe('2025-01-01T00:00:00.000Z');
    // A new page reads it from the snapshot.
    expect(await nuevoAlmacen(falso).getRMData()).toEqual(DATOS);
  });

  test.each([
    ['without rmt', { uri: 'u', yqid: 'y' }],
    ['with a number for yqid', { uri: 'u', yqid: 5, rmt: 'r' }],
    ['that is not an object', 'texto'],
  ])('a record %s reads as null', async (_que, registro) => {
    const falso = anfitrionFalso();
    const almacen = nuevoAlmacen(falso);
    await almacen.initVault();
    falso.estado
      .abierta!.clientes.get('quorvia')!
      .set('remember_me', Array.from(new TextEncoder().encode(JSON.stringify(registro))));
    expect(await almacen.getRMData()).toBeNull();
  });

  test('clearRMData removes the record and saves', async () => {
    const falso = anfitrionFalso();
    const almacen = nuevoAlmacen(falso);
    await almacen.saveRMData(DATOS);
    await almacen.clearRMData();
    expect(falso.registro()).toBeUndefined();
    expect(await almacen.getRMData()).toBeNull();
  });

  test('after clearAllRememberMeState the next read finds the old snapshot unreadable, resets and answers null', async () => {
    const falso = anfitrionFalso();
    const almacen = nuevoAlmacen(falso);
    await almacen.saveRMData(DATOS);
    await almacen.clearAllRememberMeState();
    expect(falso.estado.contrasena).toBeUndefined();
    expect(falso.estado.discos.has(HOLD)).toBe(true);

    expect(await almacen.getRMData()).toBeNull();
    expect(avisos).toHaveBeenCalledWith(expect.stringContaining('dañada'), expect.anything());
    expect(falso.estado.discos.has(HOLD)).toBe(false);
    expect(falso.estado.contrasena).toBeUndefined();
    // And the store works again from scratch.
    await almacen.saveRMData(DATOS);
    expect(await nuevoAlmacen(falso).getRMData()).toEqual(DATOS);
  });

  test.each([
    ['failed to decrypt snapshot: BadFileKey: wrong key', true],
    ['failed to decode snapshot: not a vault snapshot (bad magic)', true],
    ['failed to decrypt snapshot: age content: header MAC mismatch', true],
    ['payload chunk failed to decrypt', true],
    ['salt.txt debe tener exactamente 32 bytes y tiene 31', false],
    ['Error leyendo fichero: Permission denied', false],
  ])('an opening that fails with "%s" resets: %s', async (texto, reinicia) => {
    const falso = anfitrionFalso();
    falso.respuestas['vault|initialize'] = () => {
      throw texto;
    };
    const almacen = nuevoAlmacen(falso);
    if (reinicia) {
      expect(await almacen.getRMData()).toBeNull();
      expect(falso.comandos()).toContain('fs|remove');
      expect(falso.llamadas.find(([c]) => c === 'fs|remove')![1]).toEqual({ path: HOLD });
    } else {
      await expect(almacen.getRMData()).rejects.toThrow(texto);
      // The failure stays cached: no second opening until a reset.
      await expect(almacen.getRMData()).rejects.toThrow(texto);
      expect(falso.comandos().filter((c) => c === 'vault|initialize')).toHaveLength(1);
      expect(falso.comandos()).not.toContain('fs|remove');
    }
  });

  test('resetRememberMeStorage ignores the failures of its steps and of the whole, and forgets the vault', async () => {
    const falso = anfitrionFalso();
    const almacen = nuevoAlmacen(falso);
    await almacen.initVault();
    falso.respuestas['clear_vault_password'] = () => {
      throw 'Error eliminando fichero: Permission denied';
    };
    await expect(almacen.resetRememberMeStorage()).resolves.toBeUndefined();
    expect(falso.estado.discos.has(HOLD)).toBe(false);
    falso.respuestas['path|resolve_directory'] = () => {
      throw 'the folder $APPDATA is not known on this system';
    };
    await expect(almacen.resetRememberMeStorage()).resolves.toBeUndefined();
    expect(console.error).toHaveBeenCalledWith('Error limpiando storage:', expect.any(Error));
    falso.respuestas['path|resolve_directory'] = CARPETA;
    await almacen.initVault();
    expect(falso.comandos().filter((c) => c === 'vault|initialize')).toHaveLength(2);
  });
});
