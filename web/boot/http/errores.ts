/** The error of a fetch whose signal was aborted, before or during the request or its body. */
export function errorCancelada(): Error {
  return new Error('Request cancelled');
}

/** A failure as a browser's own fetch reports it: the REST layer reads a `TypeError` as a lost connection. */
export function comoTypeError(error: unknown): TypeError {
  return new TypeError(error instanceof Error ? error.message : String(error), { cause: error });
}
