// The bench of the gallery pages: fresh controls the tests create over the gallery, and the events they
// record.

/** A control of the tag with the properties, added to the bench; answered once it has rendered. */
export async function crear(etiqueta: string, propiedades: Record<string, unknown> = {}, hijos = '') {
  const control = document.createElement(etiqueta) as HTMLElement & { updateComplete?: Promise<unknown> };
  control.innerHTML = hijos;
  Object.assign(control, propiedades);
  document.getElementById('banco')!.append(control);
  await control.updateComplete;
  return control;
}

/** Records the control's events of those types in `control.eventos`: the type and a detail fit for JSON. */
export function escuchar(control: HTMLElement, ...tipos: string[]) {
  const eventos: { tipo: string; detalle: unknown }[] = [];
  const paraJson = (valor: unknown): unknown => {
    if (valor instanceof Element) return valor.localName;
    if (valor instanceof Date) return valor.toISOString();
    if (Array.isArray(valor)) return valor.map(paraJson);
    if (valor && typeof valor === 'object') {
      return Object.fromEntries(Object.entries(valor).map(([clave, v]) => [clave, paraJson(v)]));
    }
    return valor ?? null;
  };
  for (const tipo of tipos) {
    control.addEventListener(tipo, (evento) =>
      eventos.push({ tipo, detalle: paraJson((evento as CustomEvent).detail) }),
    );
  }
  Object.assign(control, { eventos });
  return eventos;
}
