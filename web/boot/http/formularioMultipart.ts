const codificador = new TextEncoder();

/** A field's name or a file's name inside the quotes of a part's header, as browsers write them. */
const entreComillas = (texto: string) =>
  texto.replace(/"/g, '%22').replace(/\r/g, '%0D').replace(/\n/g, '%0A');

/**
 * A form as the body of a multipart request, with the content type that names its boundary. The web view
 * cannot read a form that holds files into a request's bytes ("Unable to read form data blob"), so the
 * body is written here, part by part, from the files' own bytes.
 */
export async function formularioMultipart(formulario: FormData): Promise<{ cuerpo: Blob; tipo: string }> {
  const limite = `----quorvia${crypto.randomUUID().replaceAll('-', '')}`;
  const partes: BlobPart[] = [];
  for (const [nombre, valor] of formulario.entries()) {
    const disposicion = `--${limite}\r\nContent-Disposition: form-data; name="${entreComillas(nombre)}"`;
    if (typeof valor === 'string') {
      partes.push(codificador.encode(`${disposicion}\r\n\r\n${valor}\r\n`));
      continue;
    }
    const tipo = valor.type || 'application/octet-stream';
    partes.push(
      codificador.encode(
        `${disposicion}; filename="${entreComillas(valor.name)}"\r\nContent-Type: ${tipo}\r\n\r\n`,
      ),
      new Uint8Array(await valor.arrayBuffer()),
      codificador.encode('\r\n'),
    );
  }
  partes.push(codificador.encode(`--${limite}--\r\n`));
  return { cuerpo: new Blob(partes), tipo: `multipart/form-data; boundary=${limite}` };
}
