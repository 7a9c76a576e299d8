// @vitest-environment happy-dom
import { afterEach, beforeAll, describe, expect, test, vi } from 'vitest';
import { iniciarPlataformaFalsa } from '../../boot/plataformaFalsa';
import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloMessageResult } from '../../kelo/messagebox/KeloMessageTypes';
import { CajaMensajesGrabada } from '../../pruebas/CajaMensajesGrabada';
import { cargarTextosEs } from '../../pruebas/textos';
import { QuorviaSwitchArranqueConSesion } from './QuorviaSwitchArranqueConSesion';

let plataforma: Awaited<ReturnType<typeof iniciarPlataformaFalsa>>;
let caja: CajaMensajesGrabada;

beforeAll(async () => {
  plataforma = await iniciarPlataformaFalsa();
  cargarTextosEs();
  caja = CajaMensajesGrabada.instalar();
});

/** The switch on the page, over a host that answers as given; questions get `respuesta`. */
async function montar(respuestas: Record<string, unknown>, respuesta = KeloMessageResult.NO) {
  Object.assign(plataforma.respuestas, { open_autostart_settings: null, ...respuestas });
  plataforma.llamadas.length = 0;
  caja.cajas.length = 0;
  caja.respuestaPregunta = respuesta;
  const interruptor = new QuorviaSwitchArranqueConSesion();
  const cambios: boolean[] = [];
  interruptor.addEventListener('kelo-change', (e) => cambios.push((e as CustomEvent).detail.checked));
  document.body.append(interruptor);
  await interruptor.updateComplete;
  await vi.waitFor(() => expect(plataforma.comandos()).toContain('is_autostart_enabled'));
  return { ...plataforma, caja, translate, interruptor, cambios };
}

afterEach(() => document.body.replaceChildren());

const aviso = (t: (clave: string) => string, ...claves: string[]) => `aviso: ${claves.map(t).join('\n\n')}`;

describe('avisar', () => {
  test.each<[string, string[], string[]]>([
    ['nothing for no codes', [], []],
    ['nothing for a code it does not know', ['otro'], []],
    [
      'the policy',
      ['policy-blocked'],
      ['UNA_DIRECTIVA_DE_SU_ORGANIZACION_IMPIDE_ABRIR_PROGRAMAS_AL_INICIAR_SESION'],
    ],
    [
      'several in their own order, not the order received',
      ['no-tray', 'otro', 'debug-build'],
      [
        'EN_DEPURACION_NO_SE_REGISTRA_EL_INICIO_CON_LA_SESION_DEL_SISTEMA',
        'SU_ESCRITORIO_NO_MUESTRA_ICONOS_DE_BANDEJA_QUORVIA_SE_ABRIRA_CON_LA_VENTANA_A_LA_VISTA',
      ],
    ],
    [
      'outside the applications folder, without the settings question',
      ['background-permission', 'not-in-applications'],
      ['PARA_ABRIRSE_AL_INICIAR_SESION_QUORVIA_DEBE_ESTAR_EN_LA_CARPETA_APLICACIONES'],
    ],
  ])('%s', async (_caso, codigos, claves) => {
    const { interruptor, caja: cajas, translate, comandos } = await montar({ is_autostart_enabled: false });
    await interruptor.avisar(codigos);
    expect(cajas.resumen).toEqual(claves.length ? [aviso(translate, ...claves)] : []);
    expect(cajas.cajas.every((c) => c.titulo === translate('ABRIR_AL_INICIAR_SESION'))).toBe(true);
    expect(comandos()).not.toContain('open_autostart_settings');
  });

  test.each([
    [KeloMessageResult.YES, true],
    [KeloMessageResult.NO, false],
  ])('the background permission asks to open the settings; %s opens them: %s', async (respuesta, abre) => {
    const {
      interruptor,
      caja: cajas,
      translate,
      comandos,
    } = await montar({ is_autostart_enabled: false }, respuesta);
    await interruptor.avisar(['background-permission']);
    expect(cajas.resumen).toEqual([
      `pregunta: ${translate('COMPRUEBE_QUE_QUORVIA_ESTA_PERMITIDO_EN_LOS_ITEMS_DE_INICIO_DE_MACOS')}\n\n${translate('_DESEA_ABRIR_AHORA_LOS_AJUSTES_DEL_SISTEMA_')}`,
    ]);
    expect(comandos().includes('open_autostart_settings')).toBe(abre);
  });
});

describe('the state shown', () => {
  test('the first render shows the system state and announces it', async () => {
    const { interruptor, cambios } = await montar({ is_autostart_enabled: true });
    await vi.waitFor(() => expect(cambios).toEqual([true]));
    expect(interruptor.shadowRoot!.querySelector('input')!.checked).toBe(true);
  });

  test('a change the system refuses leaves the switch off, announces nothing and shows the warnings', async () => {
    const {
      interruptor,
      cambios,
      caja: cajas,
      translate,
      llamadas,
    } = await montar({
      is_autostart_enabled: false,
      set_autostart_enabled: null,
      get_autostart_warnings: ['policy-blocked'],
    });
    const input = interruptor.shadowRoot!.querySelector('input')!;
    input.checked = true;
    input.dispatchEvent(new Event('change'));
    await vi.waitFor(() => expect(cajas.resumen).toHaveLength(1));
    await interruptor.updateComplete;
    expect(input.checked).toBe(false);
    expect(cambios).toEqual([]);
    expect(llamadas).toContainEqual(['set_autostart_enabled', { enabled: true }]);
    expect(cajas.resumen).toEqual([
      aviso(translate, 'UNA_DIRECTIVA_DE_SU_ORGANIZACION_IMPIDE_ABRIR_PROGRAMAS_AL_INICIAR_SESION'),
    ]);
  });

  test('switching off asks for no warnings', async () => {
    const { interruptor, cambios, comandos } = await montar({
      is_autostart_enabled: true,
      set_autostart_enabled: null,
      get_autostart_warnings: ['policy-blocked'],
    });
    await vi.waitFor(() => expect(cambios).toEqual([true]));
    await interruptor.onCambiado(false);
    expect(comandos()).not.toContain('get_autostart_warnings');
  });
});
