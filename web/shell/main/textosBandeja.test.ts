import { describe, expect, test, vi } from 'vitest';
import { iniciarPlataformaFalsa } from '../../boot/plataformaFalsa';

/** The tray's texts over a fake host, with the application's real tables and language loader. */
async function bandeja() {
  vi.resetModules();
  const plataforma = await iniciarPlataformaFalsa({ set_tray_texts: null });
  const { TextosBandeja } = await import('./textosBandeja');
  const { setQuorviaLanguage } = await import('../../server/preferencias/idiomas');
  const { cargadorAplicacion } = await import('../../pruebas/textos');
  const cargador = cargadorAplicacion();
  const enviados = () =>
    plataforma.llamadas.filter(([cmd]) => cmd === 'set_tray_texts').map(([, args]) => args);
  return { textos: new TextosBandeja(), idioma: (c: string) => setQuorviaLanguage(c, cargador), enviados };
}

describe('the tray texts', () => {
  test('follow every language applied while followed, each pair once, and nothing after', async () => {
    const { textos, idioma, enviados } = await bandeja();
    await idioma('es');
    textos.seguir();
    await idioma('de');
    await idioma('de');
    await idioma('el');
    textos.dejar();
    await idioma('fr');
    expect(enviados()).toEqual([
      { abrir: 'Abrir Quorvia', salir: 'Salir de Quorvia' },
      { abrir: 'Quorvia öffnen', salir: 'Quorvia beenden' },
      // English, as the page shows it while the Greek table is on its way
      { abrir: 'Open Quorvia', salir: 'Exit Quorvia' },
      { abrir: 'Άνοιγμα Quorvia', salir: 'Έξοδος από το Quorvia' },
    ]);
  });
});
