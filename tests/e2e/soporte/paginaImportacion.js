// The page side of the import wizard over the real bridge: the people editor of `paginaEdicion`, its
// options menu's import entry or a row of the import centre, a file given to the wizard's file box as a
// user's choice would, and the wizard's steps.
export * from './paginaEdicion.js';
import { translate } from '../../../web/kelo/i18n/KeloI18n';
import { abrirAdministrar, abrirPersonal } from './paginaEdicion.js';

export async function esperar(condicion, que, ms = 15000) {
  const hasta = Date.now() + ms;
  while (!(await condicion())) {
    if (Date.now() > hasta) throw new Error(`Sin ${que}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

export const wizard = () => document.querySelector('yq-wizard_importacion');

/** The import centre with the button of the kind's row (its `accion`-th) pressed; answers the wizard. */
export async function importarDesdeCentro(id, accion = 0) {
  const hub = await abrirAdministrar('importar');
  const centro = hub.renderRoot.querySelector('.area > *');
  await esperar(() => centro?.renderRoot?.querySelector(`.fila[data-id="${id}"]`), 'la fila');
  centro.renderRoot.querySelectorAll(`.fila[data-id="${id}"] kelo-button`)[accion].click();
  await esperar(() => wizard()?.origen, 'el asistente');
  return wizard();
}

/** An editor (the people's unless told), then "Importar" of its options menu; answers the wizard once it shows. */
export async function abrirImportacion(abrir = abrirPersonal) {
  const editor = await abrir();
  editor.renderRoot.querySelector('#btnOpciones').click();
  await esperar(() => document.querySelector('kelo-context_menu')?.style.visibility === '', 'el menú');
  const entrada = [...document.querySelectorAll('kelo-context_menu kelo-context_menu_item')].find(
    (item) => item.text === translate('IMPORTAR'),
  );
  entrada.click();
  await esperar(() => wizard()?.origen, 'el asistente');
  return wizard();
}

/** The file box of the origin step given a file, as the system's file chooser gives it. */
export async function elegirArchivo(bytes, nombre) {
  const origen = wizard().origen;
  const caja = origen.renderRoot.querySelector('input[type="file"]');
  const transferencia = new globalThis.DataTransfer();
  transferencia.items.add(new globalThis.File([new Uint8Array(bytes)], nombre));
  caja.files = transferencia.files;
  caja.dispatchEvent(new globalThis.Event('change'));
  await esperar(() => {
    const aviso = document.querySelector('kelo-messagebox_panel')?.shadowRoot?.querySelector('.text');
    if (aviso) throw new Error(`Aviso: ${aviso.textContent}`);
    return wizard().controlador.filas.length > 0 && !wizard().progreso;
  }, 'la muestra');
  await origen.updateComplete;
  return {
    archivo: origen.renderRoot.querySelector('#archivo').textContent,
    cuenta: origen.renderRoot.querySelector('#cuenta').textContent,
    columnas: wizard().controlador.columnas,
  };
}

/** The wizard's next page; answers the page's index once shown. */
export async function siguiente() {
  const w = wizard();
  const antes = w.wizard.currentPage;
  await w.wizard.next();
  await esperar(
    () => w.wizard.currentPage !== antes || document.querySelector('kelo-messagebox_panel'),
    'la página',
  );
  await new Promise((r) => setTimeout(r, 200));
  return w.wizard.currentPage;
}

/** Each field with its chosen assignment and value, as the assignment step shows them. */
export function asignaciones() {
  return wizard().controlador.definicion.campos.map((campo) => [
    campo.nombreInterno,
    campo.asignacionActual?.tipo ?? '',
    String(campo.valorAsignacion?.valor ?? ''),
  ]);
}

/** Picks the assignment of a field by its shown name, as the select in its row does. */
export async function asignar(nombreInterno, nombreAsignacion) {
  const pagina = wizard().asignacion;
  const fila = pagina.renderRoot.querySelector(`tr[data-nombre="${nombreInterno}"]`);
  const campo = wizard().controlador.definicion.campos.find((c) => c.nombreInterno === nombreInterno);
  const indice = campo.asignaciones.findIndex((a) => a.nombre === nombreAsignacion);
  fila.querySelector('kelo-select.asignacion').setValue(`asignacion_${indice}`);
  await pagina.updateComplete;
}

/** The preview of the check step, the text of every cell by column. */
export function vistaPrevia() {
  const vista = wizard().comprobacion.renderRoot.querySelector('kelo-dataview');
  return vista.getData().map((fila) => ({ ...fila.nombres }));
}

/** Confirms the wizard on its last page. */
export async function confirmar() {
  await wizard().wizard.confirm();
}

/**
 * Presses "Pegar" with the clipboard answering `texto` (or failing with the error named `fallo`, as the
 * engine reports a refusal); answers the sample's rows, or the warning shown.
 */
export async function pegar(texto, fallo) {
  Object.defineProperty(navigator, 'clipboard', {
    configurable: true,
    value: {
      readText: async () => {
        if (fallo) throw Object.assign(new Error(fallo), { name: fallo });
        return texto;
      },
    },
  });
  const origen = wizard().origen;
  const antes = wizard().controlador.filas;
  origen.renderRoot.querySelector('#pegar').click();
  let aviso;
  await esperar(() => {
    aviso = document.querySelector('kelo-messagebox_panel')?.shadowRoot?.querySelector('.text')?.textContent;
    const filas = wizard().controlador.filas;
    return aviso || (filas !== antes && filas.length > 0 && !wizard().progreso);
  }, 'la muestra pegada');
  if (aviso) return { aviso };
  await origen.updateComplete;
  return {
    archivo: origen.renderRoot.querySelector('#archivo').textContent,
    filas: wizard().controlador.filas.map((f) => Object.values(f)),
  };
}
