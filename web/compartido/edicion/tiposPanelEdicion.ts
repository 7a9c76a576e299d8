import { KeloInterfaceTool } from '../../kelo/desktop/KeloInterfaceTool';
import type { AbsPanelEdicion, IPanelEdicion } from './AbsPanelEdicion';
import type { Entidad } from '../../server/registros/Entidad';

const OPERACIONES_PANEL = ['guardar', 'existenCambios', 'guardarCambiosPreguntando'];
const MIEMBROS_ABS = ['lista', 'idSeleccionada', 'owner', 'default', 'entidades', 'criterioOrden'];
const OPERACIONES_ABS = [
  'rellenarCamposFormulario',
  'newVacio',
  'limpiarCampos',
  'cargarEntidades',
  'sendNewEntidad',
  'sendSetEntidad',
  'sendDelEntidad',
  'recogerDatosCampos',
  'guardarCambiosPreguntando',
];

/** Every operation is checked, so that the debug log names each one missing. */
function cumple(objeto: unknown, interfaz: string, miembros: string[], operaciones: string[]): boolean {
  let ok = true;
  for (const miembro of miembros) ok = KeloInterfaceTool.metProperty(objeto, miembro, interfaz) && ok;
  for (const operacion of operaciones) ok = KeloInterfaceTool.metFunction(objeto, operacion, interfaz) && ok;
  return ok;
}

export function isPanelEdicion(objeto: unknown): objeto is IPanelEdicion {
  return cumple(objeto, 'iPanelEdicion', [], OPERACIONES_PANEL);
}

export function isAbsPanelEdicion(objeto: unknown): objeto is AbsPanelEdicion<Entidad> {
  return cumple(objeto, 'AbsPanelEdicion', MIEMBROS_ABS, OPERACIONES_ABS);
}
