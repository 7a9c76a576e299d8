// The page's update flow through the real binary, against a local HTTPS server whose certificate only
// the test trusts: the offer, the progress box driven by the host's download events, and a package the
// host refuses, which installs nothing and ends in the warning box. The shipped page looks for an update
// at each start of its main window; every case loads it again and follows that check.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { randomBytes } from 'node:crypto';
import { chmodSync, existsSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { crearEscritorio } from './soporte/escritorio.js';
import { hasta, iniciarPrograma } from './soporte/programa.js';
import { crearCertificado, crearClaves, firmar, iniciarServidor } from './soporte/actualizaciones.js';

const rutaManifiesto = '/qv_kelo/updates/latest.json';
const ORIGEN = 'quorvia-app://quorvia.localhost';

describe('the update flow of the page', () => {
  let carpeta, servidor, escritorio, programa, instalado;
  const paquete = Buffer.concat([Buffer.from('!<arch>\ndebian-binary   '), randomBytes(200_000)]);

  before(async () => {
    carpeta = mkdtempSync(join(tmpdir(), 'quorvia-actualizacion-pagina-'));
    const certificado = crearCertificado(carpeta);
    servidor = await iniciarServidor(certificado);
    const claves = crearClaves(carpeta, 'buena');
    const otras = crearClaves(carpeta, 'otra');
    servidor.responder(rutaManifiesto, {
      tipo: 'application/json',
      cuerpo: JSON.stringify({
        version: 'v1.2.0',
        notes: 'Informes nuevos',
        platforms: {
          'linux-x86_64-deb': {
            url: `${servidor.base}/quorvia_1.2.0_amd64.deb`,
            signature: firmar(carpeta, otras, paquete).toString('base64'),
          },
        },
      }),
    });
    instalado = join(carpeta, 'instalado');
    const instalador = join(carpeta, 'instalador.sh');
    writeFileSync(instalador, `#!/bin/sh\ntouch '${instalado}'\n`);
    chmodSync(instalador, 0o755);

    escritorio = await crearEscritorio();
    Object.assign(escritorio.env, {
      QUORVIA_PRUEBAS_URL_ACTUALIZACIONES: servidor.base + rutaManifiesto,
      QUORVIA_PRUEBAS_CLAVE_ACTUALIZACIONES: claves.publica,
      QUORVIA_PRUEBAS_CA_ACTUALIZACIONES: certificado.certificado,
      QUORVIA_PRUEBAS_INSTALADOR: `'${instalador}'`,
    });
    programa = await iniciarPrograma(escritorio);
    // The first start already offers the update; the cases below start the page again, in the language
    // kept from an earlier sign-in (the test desktop's own locale is C).
    await hasta(caja, { que: 'the offer at the first start' });
    await programa.ejecutar("localStorage.setItem('qv_login_locale', JSON.stringify('es_ES'));");
  });
  after(async () => {
    await programa?.cerrar();
    await escritorio?.cerrar();
    servidor?.cerrar();
    if (carpeta) rmSync(carpeta, { recursive: true, force: true });
  });

  const pulsarAceptar = () =>
    programa.ejecutar(
      "document.querySelector('kelo-messagebox_panel').shadowRoot.querySelector('kelo-button').click();",
    );

  /** The open message box: its title and text; null when there is none. */
  const caja = () =>
    programa
      .ejecutar(
        `const panel = document.querySelector('kelo-messagebox_panel');
         return panel && [panel.owner.windowTitle, panel.shadowRoot.querySelector('.message').innerText];`,
      )
      .then((r) => r.ok);

  /** Whether the page went on to the session activation, which waits for a server nobody runs here. */
  const esperaServidor = () =>
    programa.ejecutar("return !!document.querySelector('kelo-gateway_wait');").then((r) => r.ok);

  // From here on this page notes each value and text the progress box shows (not the main element's
  // own wait frame, which is a progress panel too).
  const anotarProgreso = () =>
    programa.ejecutar(`
      window.__progreso = [];
      const clase = customElements.get('kelo-progress_panel');
      const actualizar = clase.prototype.updated;
      clase.prototype.updated = function (cambios) {
        if (this.id !== 'panelEspera') window.__progreso.push([this.value, this.message]);
        actualizar?.call(this, cambios);
      };`);

  const casos = [
    { que: 'sent with its length', respuesta: { cuerpo: paquete }, avanza: true },
    { que: 'sent without a length', respuesta: { cuerpo: paquete, trozos: 4 }, avanza: false },
  ];
  for (const c of casos) {
    test(`a package signed by another key, ${c.que}: offer, progress, nothing installed, the warning box`, async () => {
      servidor.responder('/quorvia_1.2.0_amd64.deb', c.respuesta);
      const peticiones = servidor.peticiones.length;
      await programa.navegar(`${ORIGEN}/`);

      const oferta = await hasta(caja, { que: 'the offer' });
      assert.deepEqual(oferta, [
        'Actualización disponible',
        'Hay una nueva versión de la aplicación: 1.2.0 (tienes instalada la 1.1.6).\n\n' +
          'Al aceptar se descargará e instalará, y la aplicación se reiniciará. Solo tardará unos segundos.\n\n' +
          'Novedades: Informes nuevos',
      ]);
      assert.equal(await esperaServidor(), false, 'the start waits for the answer to the offer');
      await anotarProgreso();
      await pulsarAceptar();

      // Nothing was installed, so the start goes on.
      await hasta(esperaServidor, { que: 'the session activation after the failed update' });
      assert.deepEqual(await caja(), [
        'Actualización disponible',
        'No se ha podido actualizar la aplicación. Se volverá a intentar la próxima vez que la abras.',
      ]);
      const { ok: progreso } = await programa.ejecutar(
        `return [window.__progreso, document.querySelectorAll('kelo-progress_panel').length];`,
      );
      const [vistas, abiertas] = progreso;
      assert.equal(abiertas, 0, 'the progress box is closed');
      assert.deepEqual(vistas[0], [0, 'Descargando actualización...']);
      const valores = vistas.map(([valor]) => valor);
      assert.ok(
        valores.every((v, i) => i === 0 || v >= valores[i - 1]),
        `the progress only grows: ${valores}`,
      );
      assert.equal(
        valores.some((v) => v > 0 && v < 100),
        c.avanza,
        `values shown between 0 and 100 only with a known length: ${valores}`,
      );
      assert.deepEqual(vistas.at(-1), [100, 'Instalando actualización...']);
      assert.equal(existsSync(instalado), false, 'the installer never ran');
      assert.ok(programa.sigueVivo());
      assert.deepEqual(
        servidor.peticiones.slice(peticiones).map((p) => p.ruta),
        [rutaManifiesto, '/quorvia_1.2.0_amd64.deb'],
      );
      await pulsarAceptar();
      await hasta(async () => (await caja()) === null, { que: 'the warning box closed' });
    });
  }
});
