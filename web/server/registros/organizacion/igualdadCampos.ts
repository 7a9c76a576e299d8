import { KeloString } from '../../../kelo/util/KeloString';
import type { Entidad } from '../Entidad';

const enBlanco = (valor: unknown) => valor === null || valor === undefined || valor === '';

/**
 * The comparison of the organisation's editable records: each field of the other record, texts by the
 * framework's text comparison and everything else by identity, two blank-or-null values being equal.
 */
export function igualesCampoACampo(este: Entidad, otro: Entidad | null | undefined): boolean {
  if (!otro) return false;
  const propios = este.obj();
  return Object.entries(otro.obj()).every(([campo, valor]) => {
    const actual = propios[campo];
    if (typeof valor === 'string' || typeof actual === 'string') {
      return (
        KeloString.compare(actual as string | null | undefined, valor as string | null | undefined) === 0
      );
    }
    return actual === valor || (enBlanco(actual) && enBlanco(valor));
  });
}
