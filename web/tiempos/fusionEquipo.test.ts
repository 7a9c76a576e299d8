import { describe, expect, test } from 'vitest';
import { RolEquipo, type MiembroEquipo } from './entidades/MiembroEquipo';
import { fusionarEquipo } from './fusionEquipo';

/** "1:S 2:U" for person 1 as partner and person 2 as team member. */
const ROLES: Record<string, RolEquipo> = { S: RolEquipo.SOCIO, M: RolEquipo.MANAGER, U: RolEquipo.USUARIO };
const equipo = (texto: string): MiembroEquipo[] =>
  texto
    .split(' ')
    .filter(Boolean)
    .map((m) => {
      const [id, rol] = m.split(':');
      return { idPersonal: Number(id), idCentroCoste: 7, rol: ROLES[rol] };
    });
const texto = (lista: MiembroEquipo[]) => lista.map((m) => `${m.idPersonal}:${m.rol[0]}`).join(' ');

describe('a team changed on the server while being edited', () => {
  test.each([
    ['nothing edited: the stored team', '1:S 2:U', '1:S 2:U', '1:S 2:M 3:U', '1:S 2:M 3:U'],
    ["the user's addition stays", '1:S 2:U 4:U', '1:S 2:U', '1:S 2:U 3:U', '1:S 2:U 4:U 3:U'],
    [
      "the user's removal stays, even of a member whose role the server changed",
      '1:S',
      '1:S 2:U',
      '1:S 2:M',
      '1:S',
    ],
    ["the user's role wins over the server's", '1:S 2:M', '1:S 2:U', '1:S 2:S', '1:S 2:M'],
    [
      'a member the server removed goes unless the user changed it',
      '1:S 2:U 3:M',
      '1:S 2:U 3:U',
      '1:S',
      '1:S 3:M',
    ],
    ['a person both added appears once, with the role the user gave', '1:S 5:M', '1:S', '1:S 5:U', '1:S 5:M'],
    ['removed by both: gone', '1:S', '1:S 2:U', '1:S', '1:S'],
  ])('%s', (_caso, usuario, cargado, servidor, esperado) => {
    expect(texto(fusionarEquipo(equipo(usuario), equipo(cargado), equipo(servidor)))).toBe(esperado);
  });
});
