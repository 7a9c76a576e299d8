import type { AdaptadorClientes } from '../registros/registros';
import type { EstadoSliceTiempos, RegistroTiempos } from './slices/tiemposSlice';
import { tiemposSlice } from './slices/tiemposSlice';

const tiempos = (estado: unknown) => (estado as { tiempos: EstadoSliceTiempos }).tiempos;
const a = tiemposSlice.actions;

/** The clients and groups of the `tiempos` slice, as the shared editors reach them. */
export const adaptadorClientes: AdaptadorClientes = {
  selectClientes: (estado) => tiempos(estado).clientes,
  selectClientesVisibles: (estado) => tiempos(estado).clientesVisibles,
  selectGrupos: (estado) => tiempos(estado).grupos,
  addCliente: (cliente) => a.addCliente(cliente as RegistroTiempos),
  addClienteVisible: (idCliente) => a.addClienteVisible(idCliente),
  updateCliente: (cliente) => a.updateCliente(cliente as RegistroTiempos),
  removeCliente: (idCliente) => a.removeCliente(idCliente),
  addGrupo: (grupo) => a.addGrupo(grupo as RegistroTiempos),
  updateGrupo: (grupo) => a.updateGrupo(grupo as RegistroTiempos),
  removeGrupo: (idGrupo) => a.removeGrupo(idGrupo),
};
