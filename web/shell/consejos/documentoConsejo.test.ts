// @vitest-environment happy-dom
import { describe, expect, test } from 'vitest';
import { idiomaDocumento, leerDetalleConsejo, type LecturaConsejo } from './documentoConsejo';

const xml = (texto: string) => new DOMParser().parseFromString(texto, 'application/xml');

/** Every picture visible except those for the module "OCULTO"; URLs that show code and language. */
const lectura: LecturaConsejo = {
  imagenVisible: (imagen) => imagen.getAttribute('modulo') !== 'OCULTO',
  urlImagen: (codigo, idioma) => `recurso:${codigo}@${idioma}`,
};

const leer = (texto: string) => leerDetalleConsejo(xml(texto), lectura);

describe('idiomaDocumento', () => {
  test.each([
    ['<consejo idioma="en"/>', 'en'],
    ['<consejo idioma=" DE "/>', 'de'],
    ['<consejo/>', 'es'],
    ['<consejo idioma=""/>', 'es'],
  ])('%s is in %s', (texto, idioma) => {
    expect(idiomaDocumento(xml(texto))).toBe(idioma);
  });
});

describe('leerDetalleConsejo', () => {
  test('a full document: the visible pictures in order, in its language, and its link', () => {
    expect(
      leer(`<?xml version="1.0"?>
        <consejo idioma="en">
          <imagenes>
            <imagen codigo="UNO"/>
            <imagen codigo="OCULTA" modulo="OCULTO"/>
            <imagen codigo=" DOS "/>
          </imagenes>
          <vinculo><texto>Read more</texto><url>https://ayuda.example/tip</url></vinculo>
        </consejo>`),
    ).toEqual({
      paginas: [{ imagen: 'recurso:UNO@en' }, { imagen: 'recurso:DOS@en' }],
      vinculo: { texto: 'Read more', url: 'https://ayuda.example/tip' },
    });
  });

  test.each([
    ['no imagenes element', '<consejo><vinculo><url>https://a.example</url></vinculo></consejo>'],
    ['an empty imagenes element', '<consejo><imagenes/></consejo>'],
    ['pictures without a code', '<consejo><imagenes><imagen/><imagen codigo="  "/></imagenes></consejo>'],
    ['only hidden pictures', '<consejo><imagenes><imagen codigo="A" modulo="OCULTO"/></imagenes></consejo>'],
    ['pictures outside imagenes', '<consejo><imagen codigo="A"/><otro><imagen codigo="B"/></otro></consejo>'],
    ['another root element', '<ayuda><imagenes><imagen codigo="A"/></imagenes></ayuda>'],
    ['a document the parser rejects', '<consejo><imagenes><imagen codigo="A"></imagenes>'],
  ])('%s gives no detail', (_caso, texto) => {
    expect(leer(texto)).toBeUndefined();
  });

  test.each([
    ['no vinculo', ''],
    ['a vinculo without url', '<vinculo><texto>Ver</texto></vinculo>'],
    ['an empty url', '<vinculo><texto>Ver</texto><url>  </url></vinculo>'],
    ['a relative url', '<vinculo><texto>Ver</texto><url>/ayuda</url></vinculo>'],
    ['a script url', '<vinculo><texto>Ver</texto><url>javascript:alert(1)</url></vinculo>'],
    ['a data url', '<vinculo><texto>Ver</texto><url>data:text/html,&lt;b&gt;x</url></vinculo>'],
    ['a file url', '<vinculo><texto>Ver</texto><url>file:///etc/passwd</url></vinculo>'],
  ])('%s gives pictures without a link', (_caso, vinculo) => {
    expect(leer(`<consejo><imagenes><imagen codigo="A"/></imagenes>${vinculo}</consejo>`)).toEqual({
      paginas: [{ imagen: 'recurso:A@es' }],
    });
  });

  test.each(['https://a.example/x', 'http://a.example', 'mailto:ayuda@a.example', 'tel:+34900000000'])(
    'the link %s is kept',
    (url) => {
      const detalle = leer(`<consejo><imagenes><imagen codigo="A"/></imagenes>
        <vinculo><texto>Ver</texto><url>${url}</url></vinculo></consejo>`);
      expect(detalle?.vinculo).toEqual({ texto: 'Ver', url });
    },
  );

  test('markup in the link text stays text: escaped or as elements', () => {
    const texto = (contenido: string) =>
      leer(`<consejo><imagenes><imagen codigo="A"/></imagenes>
        <vinculo><texto>${contenido}</texto><url>https://a.example</url></vinculo></consejo>`)?.vinculo
        ?.texto;
    expect(texto('&lt;img src=x onerror="alert(1)"&gt;')).toBe('<img src=x onerror="alert(1)">');
    expect(texto('Ver <b onclick="alert(1)">más</b>')).toBe('Ver más');
  });
});
