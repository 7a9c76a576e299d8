// @vitest-environment happy-dom
// The printing other screens call, over recorded answers of the report server: the parameters they send,
// the file named after the report with the format's extension whatever name the server suggests, and a
// failed run told once by the generation and rejected.
import { afterAll, beforeAll, beforeEach, describe, expect, test } from 'vitest';
import type { FileDownloadRequest } from '../boot/Platform';
import { getPlatform } from '../boot/plataforma';
import { impresion } from '../compartido/impresion/impresion';
import { CajaMensajesGrabada } from '../pruebas/CajaMensajesGrabada';
import { Entorno, InfoServidorApp } from '../boot/InfoServidor';
import { LocalStorageStore } from '../boot/LocalStorageStore';
import { FetchGrabado, instalarFetch, respuesta } from '../pruebas/FetchGrabado';
import { AlmacenMemoria } from '../pruebas/sesionSimulador';
import { cargarTextosEs } from '../pruebas/textos';
import { nombreArchivoInforme } from './paneles/QuorviaGenerarInforme';
import { registrosInformes } from './registrosInformes';
import { ServicioInformes } from './ServicioInformes';

let red: FetchGrabado;
let caja: CajaMensajesGrabada;
const descargas: FileDownloadRequest[] = [];
const esperaOriginal = ServicioInformes.esperar;
const estado = (e: string, codigo: number, mensaje: string) =>
  respuesta(200, { estado: e, infoResultadoWeb: { codigo, mensaje } });

beforeAll(async () => {
  cargarTextosEs();
  red = await instalarFetch(new FetchGrabado());
  getPlatform().storage = new LocalStorageStore(new AlmacenMemoria());
  InfoServidorApp.setEntorno(Entorno.DESARROLLO);
  getPlatform().fileDownloader = {
    download: async (r) => void descargas.push(r),
    cleanupTempDownloads: async () => undefined,
  };
  ServicioInformes.esperar = async () => undefined;
  registrosInformes.registrar?.();
});
afterAll(() => {
  ServicioInformes.esperar = esperaOriginal;
});
beforeEach(() => {
  descargas.length = 0;
  red.peticiones.length = 0;
  caja = CajaMensajesGrabada.instalar();
});

describe('printing from other screens', () => {
  test('a budget detail as PDF: administration mode, its pairs as the filter, saved under its name as .pdf', async () => {
    red.responder(
      respuesta(200, { reportId: 'r1' }),
      estado('ESTADO', 100, 'Paso'),
      estado('COMPLETADO', 100, '/restkelo/birt-report/download/r1'),
    );
    const filtro = [{ nombre: 'filtroPresupuesto', valor: '{"personal":0,"responsable":0,"presupuesto":1}' }];
    const entregado = await impresion.generar({
      tipoInforme: 'INFORME_TIEMPOS_DETALLE_DE_HORAS_DE_PRESUPUESTO',
      formato: 'PDF',
      filtro,
      abrir: true,
      nombre: 'Presupuesto 2026.docx',
    });
    expect(entregado).toBe(true);
    expect(JSON.parse(red.peticiones[0].body ?? '')).toEqual({
      deAdministrador: true,
      tipoInforme: 'INFORME_TIEMPOS_DETALLE_DE_HORAS_DE_PRESUPUESTO',
      formatoInforme: 'PDF',
      filtro: JSON.stringify(filtro),
    });
    expect(descargas).toEqual([
      {
        url: `${InfoServidorApp.getUrlBase()}/QuorviaWeb/restkelo/birt-report/download/r1`,
        open: true,
        temp: false,
        print: false,
        filename: 'Presupuesto 2026.pdf',
      },
    ]);
    expect(caja.resumen).toEqual([]);
  });

  test('a report the server ends with an error is told once and answers false', async () => {
    red.responder(
      respuesta(200, { reportId: 'r2' }),
      estado('ERROR', 205, 'Se ha producido un error generando el informe'),
    );
    const entregado = await impresion.generar({
      tipoInforme: 'INFORME_ORGANIZACION_CALENDARIO',
      formato: 'HTML',
      filtro: { idCalendario: 1, idPersonal: 0 },
      abrir: true,
    });
    expect(entregado).toBe(false);
    expect(caja.resumen).toEqual(['aviso: Se ha producido un error generando el informe']);
    expect(descargas).toEqual([]);
    expect(JSON.parse(red.peticiones[0].body ?? '').filtro).toBe('{"idCalendario":1,"idPersonal":0}');
  });

  test('a generation that cannot start warns with the reason and rejects', async () => {
    red.responder(respuesta(400, { codigo: 206, mensaje: 'TipoInforme no reconocido: INFORME_X' }));
    await expect(
      impresion.generar({ tipoInforme: 'INFORME_X', formato: 'PDF', filtro: '', abrir: false }),
    ).rejects.toThrow('Error en la respuesta del servidor');
    expect(caja.resumen).toEqual([
      'aviso: Error al generar el informe.\n200: Error en la respuesta del servidor',
    ]);
  });

  test.each([
    ['informe.exe', 'PDF', 'informe.pdf'],
    ['Horas por persona', 'EXCEL', 'Horas por persona.xlsx'],
    ['  ', 'CSV', 'informe.csv'],
    ['datos.csv', 'WORD', 'datos.docx'],
    ['enlace', 'URL', 'enlace'],
  ] as const)('%j saved as %s is named %j', (nombre, formato, esperado) => {
    expect(nombreArchivoInforme(nombre, formato)).toBe(esperado);
  });
});
