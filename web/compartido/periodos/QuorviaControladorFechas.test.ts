// @vitest-environment happy-dom
import { afterEach, beforeAll, describe, expect, test, vi } from 'vitest';
import { KeloClock } from '../../kelo/util/KeloClock';
import { KeloDate } from '../../kelo/util/KeloDate';
import { KeloFormat, KeloWeekDay } from '../../kelo/util/KeloFormat';
import { cargarTextosEs } from '../../pruebas/textos';
import { QuorviaBotonPeriodo } from './QuorviaBotonPeriodo';
import { QuorviaControladorFechas, type CambioPeriodo } from './QuorviaControladorFechas';
import { TipoVista } from './TipoVista';

beforeAll(() => {
  cargarTextosEs();
  KeloFormat.setFormat({ locale: 'es-ES', firstDayOfWeek: KeloWeekDay.MONDAY });
});

afterEach(() => {
  document.body.replaceChildren();
  KeloClock.set();
  vi.restoreAllMocks();
});

const dia = (d: Date) => KeloDate.toString(d);

async function controlador() {
  const c = new QuorviaControladorFechas();
  const cambios: string[] = [];
  c.addEventListener('kelo-change', (e) => {
    const { tipoVista, fechaPivote, fechaInicio, fechaFin } = (e as CustomEvent<CambioPeriodo>).detail;
    cambios.push(`${tipoVista} ${dia(fechaPivote)} ${dia(fechaInicio)}..${dia(fechaFin)}`);
  });
  document.body.append(c);
  await c.updateComplete;
  const texto = () => c.shadowRoot!.querySelector('.periodo')!.textContent!.replace(/\s+/g, ' ').trim();
  return { c, cambios, texto };
}

describe('quorvia-controlador_fechas', () => {
  test('starts on today’s fortnight; moves, returns to today, and tells each change', async () => {
    KeloClock.set(new Date(2026, 1, 16, 10, 30));
    const { c, cambios, texto } = await controlador();
    expect([
      c.tipoVista,
      dia(c.getFechaPivote()),
      dia(c.getPrimerDiaPeriodo()),
      dia(c.getUltimoDiaPeriodo()),
    ]).toEqual([TipoVista.QUINCENA, '2026-02-16', '2026-02-16', '2026-02-28']);
    expect(texto()).toBe('Quincena del 16 - 28 feb, 2026');
    c.avanzarPeriodo();
    await c.updateComplete;
    expect(texto()).toBe('Quincena del 1 - 15 mar, 2026');
    (c.shadowRoot!.querySelector('kelo-button.anterior') as HTMLElement).click();
    c.shadowRoot!.querySelector('.periodo')!.dispatchEvent(new MouseEvent('dblclick'));
    expect(cambios).toEqual([
      'QUINCENA 2026-03-01 2026-03-01..2026-03-15',
      'QUINCENA 2026-02-28 2026-02-16..2026-02-28',
      'QUINCENA 2026-02-16 2026-02-16..2026-02-28',
    ]);
  });

  test('a view set is told even when it is the same; one that is no view is refused with a warning', async () => {
    KeloClock.set(new Date(2026, 2, 1, 9));
    const { c, cambios, texto } = await controlador();
    c.tipoVista = TipoVista.MES;
    c.tipoVista = TipoVista.MES;
    const aviso = vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    c.tipoVista = 'AÑO' as TipoVista;
    await c.updateComplete;
    expect(aviso).toHaveBeenCalledWith('TipoVista inválido: AÑO');
    expect(c.tipoVista).toBe(TipoVista.MES);
    expect(texto()).toBe('Mes del Marzo 2026');
    expect(cambios).toEqual([
      'MES 2026-03-01 2026-03-01..2026-03-31',
      'MES 2026-03-01 2026-03-01..2026-03-31',
    ]);
  });

  test('a pivot set in code drops its time and tells nobody; moves past a bound do nothing', async () => {
    const { c, cambios } = await controlador();
    c.setFechaPivote(new Date(2026, 2, 4, 17, 45));
    c.tipoVista = TipoVista.SEMANA;
    c.fechaMinima = new Date(2026, 1, 28);
    c.fechaMaxima = new Date(2026, 2, 10);
    c.retrocederPeriodo();
    c.avanzarPeriodo();
    c.avanzarPeriodo();
    // back to 25 February and on to 11 March both leave the bounds
    expect(cambios).toEqual(['SEMANA 2026-03-04 2026-03-02..2026-03-08']);
    expect(dia(c.getFechaPivote())).toBe('2026-03-04');
    expect(c.getFechaPivote().getHours()).toBe(0);
  });

  test('a day picked on the calendar becomes the pivot and closes it', async () => {
    KeloClock.set(new Date(2026, 2, 2, 9));
    const { c, cambios } = await controlador();
    c.tipoVista = TipoVista.DIA;
    (c.shadowRoot!.querySelector('kelo-button.fecha') as HTMLElement).click();
    await new Promise((r) => setTimeout(r));
    const abierto = () => [...document.body.children].find((e) => e.localName === 'kelo-context_date_picker');
    const popup = abierto() as HTMLElement & { calendar: { setSelectedDate(d: Date): void } };
    expect(popup).not.toBeNull();
    popup.calendar.setSelectedDate(new Date(2026, 2, 20));
    expect(abierto()).toBeUndefined();
    expect(cambios.at(-1)).toBe('DIA 2026-03-20 2026-03-20..2026-03-20');
  });
});

describe('quorvia-boton_periodo', () => {
  test('cycles through the views it offers, wrapping round, and tells each', async () => {
    const boton = new QuorviaBotonPeriodo();
    boton.quincena = false;
    const vistas: string[] = [];
    boton.addEventListener('kelo-change', (e) => vistas.push((e as CustomEvent).detail.tipoVista));
    document.body.append(boton);
    await boton.updateComplete;
    for (let i = 0; i < 4; i++) boton.click();
    expect(vistas).toEqual(['DOS_SEMANAS', 'MES', 'SEMANA', 'DOS_SEMANAS']);
    await boton.updateComplete;
    expect(boton.shadowRoot!.querySelector('.vista')!.getAttribute('aria-label')).toBe('Dos semanas');
    expect(boton.shadowRoot!.querySelector('text')!.textContent).toBe('14');
  });

  test('offering only the current view, or nothing, a click changes nothing', async () => {
    const boton = new QuorviaBotonPeriodo();
    Object.assign(boton, { dia: false, semana: false, dosSemanas: false, quincena: false, mes: false });
    const vistas: string[] = [];
    boton.addEventListener('kelo-change', (e) => vistas.push((e as CustomEvent).detail.tipoVista));
    document.body.append(boton);
    boton.click();
    expect([boton.tipoVista, vistas]).toEqual([TipoVista.SEMANA, []]);
  });
});
