import { ResultadoRest } from '../../server/rest/ResultadoRest';

/** An error as the REST layer writes it. */
export function textoResultado(error: unknown): string {
  return (error instanceof ResultadoRest ? error : new ResultadoRest(error)).toString();
}
