import type { UnknownAction } from '@reduxjs/toolkit';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { KeloMessageResult } from '../../kelo/messagebox/KeloMessageTypes';
import type { DefinicionImportacion, TipoImportacion } from '../../organizacion/importacion/tiposImportacion';
import { tiemposSlice, type RegistroTiempos } from '../../server/store/slices/tiemposSlice';
import { store } from '../../server/store/store';
import { LogicaTiempos } from '../LogicaTiempos';
import { ServicioTiempos } from '../ServicioTiempos';

const acciones = tiemposSlice.actions;

/** A list read again into the store; a failed read (already shown to the user) keeps what it has. */
async function releer(
  leer: Promise<readonly object[] | null | undefined>,
  poner: (lista: RegistroTiempos[]) => UnknownAction,
): Promise<void> {
  const lista = await leer;
  if (lista) store.dispatch(poner(lista as RegistroTiempos[]));
}

/**
 * What an import of each kind changed, read again: the store holds the records, and which of them the
 * user sees (new clients and cost centres are among them).
 */
const RECARGAS: Partial<Record<TipoImportacion, (owner?: KeloWindow) => Promise<unknown>>> = {
  GRUPO: (owner) => releer(ServicioTiempos.getGruposEmpresa(owner), acciones.setGrupos),
  CLIENTE: (owner) =>
    Promise.all([
      releer(ServicioTiempos.getClientes(owner), acciones.setClientes),
      ServicioTiempos.getClientesVisibles(owner).then(
        (ids) => ids && store.dispatch(acciones.setClientesVisibles(ids)),
      ),
    ]),
  CENTRO_COSTE: () =>
    Promise.all([
      LogicaTiempos.update('update/tiempos/loadCentrosCoste'),
      LogicaTiempos.update('update/tiempos/loadCentrosCosteVisibles'),
    ]),
  ASIGNACON_CENTRO_COSTE: async () => {
    store.dispatch(acciones.refreshEquipos());
    await LogicaTiempos.update('update/tiempos/loadCentrosCosteAsignados');
  },
  ACTIVIDAD: (owner) => releer(ServicioTiempos.getActividades(false, owner), acciones.setActividades),
  ETIQUETA: (owner) => releer(ServicioTiempos.getEtiquetas(owner), acciones.setEtiquetas),
};

export async function recargarTrasImportar(tipo: TipoImportacion, owner?: KeloWindow): Promise<void> {
  await RECARGAS[tipo]?.(owner);
}

/** Opens the wizard (its code comes with its first opening); a finished import reads its records again. */
export async function importarTiempos(definicion: DefinicionImportacion, owner?: KeloWindow): Promise<void> {
  const { YqWizardImportacion } = await import('../../organizacion/importacion/YqWizardImportacion');
  if ((await YqWizardImportacion.show(definicion, owner)) === KeloMessageResult.OK)
    await recargarTrasImportar(definicion.tipo, owner);
}
