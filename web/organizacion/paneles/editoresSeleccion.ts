import type { EditorSeleccionable } from '../../compartido/edicion/seleccionEdicion';

/** The organisation editors a form opens to choose one of their records. */
export type TipoEditorSeleccion = 'perfil' | 'centroTrabajo' | 'departamento' | 'personal';

type Cargador = () => Promise<EditorSeleccionable>;

// The editors open one another (people choose departments, departments their person in charge): the
// organisation's registrations name them here, so that none of them imports another.
const cargadores = new Map<TipoEditorSeleccion, Cargador>();

export function registrarEditoresSeleccion(editores: Record<TipoEditorSeleccion, Cargador>): void {
  for (const [tipo, cargar] of Object.entries(editores)) cargadores.set(tipo as TipoEditorSeleccion, cargar);
}

/** Loads the editor of that kind, once the organisation has registered it. */
export function editorSeleccion(tipo: TipoEditorSeleccion): Cargador {
  return () => {
    const cargar = cargadores.get(tipo);
    return cargar ? cargar() : Promise.reject(new Error(`Editor sin registrar: ${tipo}`));
  };
}
