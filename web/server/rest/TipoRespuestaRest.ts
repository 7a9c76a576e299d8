/** What a successful answer is turned into: the third argument of every REST call. */
export const TipoRespuestaRest = {
  /** The body parsed as JSON. */
  JSON: 0,
  /** The body text as it is. */
  STRING: 1,
  /** True exactly when the trimmed, lower-cased body is "true". */
  BOOL: 2,
  /** True, without reading the body. */
  BOOL_STATUS: 3,
  /** The body's leading digits as an integer (NaN when there are none). */
  INT: 4,
  /** The body as a decimal number. */
  FLOAT: 5,
} as const;
export type TipoRespuestaRest = (typeof TipoRespuestaRest)[keyof typeof TipoRespuestaRest];
