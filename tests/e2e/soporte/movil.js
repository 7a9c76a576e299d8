// The phone's side of an upload by QR code, as its browser does it: it opens the code's address, a page
// of the server, and that page sends the chosen file's bytes with its type and name.

/** Opens the page of the code's address and sends the file from it; fails when the page does not offer the form. */
export async function enviarDesdeMovil(url, { bytes, tipo, nombre }) {
  const pagina = await fetch(url);
  const texto = await pagina.text();
  if (!pagina.ok || !texto.includes('id="formulario"')) throw new Error(`página del móvil: ${pagina.status}`);
  // the page posts to its own address without the language and the country
  const destino = new URL(url).pathname.split('/').slice(0, -2).join('/');
  const respuesta = await fetch(new URL(destino, url), {
    method: 'POST',
    headers: {
      'Content-Type': 'application/octet-stream',
      'Tipo-Archivo': tipo,
      'Nombre-Archivo': encodeURIComponent(nombre),
    },
    body: bytes,
  });
  if (!respuesta.ok) throw new Error(`subida del móvil: ${respuesta.status} ${await respuesta.text()}`);
}
