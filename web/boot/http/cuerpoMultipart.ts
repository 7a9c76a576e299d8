/** A form's name or file name inside a part's header: quotes and line breaks escaped as browsers do. */
const escapar = (texto: string) => texto.replace(/"/g, '%22').replace(/\r/g, '%0D').replace(/\n/g, '%0A');

const codificador = new TextEncoder();

/**
 * A form as the bytes of a multipart body, with its boundary. The web view cannot read a form that holds
 * files into bytes by itself ("Unable to read form data blob"), so forms are written here: each field in
 * its order, a file part with its name and type.
 */
export async function cuerpoMultipart(
  form: FormData,
): Promise<{ cuerpo: Uint8Array<ArrayBuffer>; tipo: string }> {
  const limite = `----QuorviaFormulario${crypto.randomUUID().replace(/-/g, '')}`;
  const trozos: Uint8Array<ArrayBuffer>[] = [];
  for (const [nombre, valor] of form.entries()) {
    let cabecera = `--${limite}\r\nContent-Disposition: form-data; name="${escapar(nombre)}"`;
    if (typeof valor === 'string') {
      trozos.push(
        codificador.encode(`${cabecera}\r\n\r\n`),
        codificador.encode(valor),
        codificador.encode('\r\n'),
      );
      continue;
    }
    cabecera += `; filename="${escapar(valor.name)}"\r\nContent-Type: ${valor.type || 'application/octet-stream'}`;
    trozos.push(
      codificador.encode(`${cabecera}\r\n\r\n`),
      new Uint8Array(await valor.arrayBuffer()),
      codificador.encode('\r\n'),
    );
  }
  trozos.push(codificador.encode(`--${limite}--\r\n`));
  const cuerpo = new Uint8Array(trozos.reduce((n, t) => n + t.length, 0));
  let posicion = 0;
  for (const trozo of trozos) {
    cuerpo.set(trozo, posicion);
    posicion += trozo.length;
  }
  return { cuerpo, tipo: `multipart/form-data; boundary=${limite}` };
}
