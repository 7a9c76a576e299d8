/** The data a record is built from: any of its fields, as the server's JSON gives them. */
export type Datos<T> = {
  [K in keyof T as T[K] extends (...argumentos: never[]) => unknown ? never : K]?: T[K] | null;
};

/** A record's data as the server sends it: its id field always present. */
export type DatosConId<T, K extends keyof T> = Datos<T> & { [P in K]: T[P] };
