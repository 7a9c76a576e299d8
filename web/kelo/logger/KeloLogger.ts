/** Log levels; there is no warning level (framework warnings go straight to the console). */
export const KeloLogLevel = { TRACE: 1, DEBUG: 2, INFO: 3, ERROR: 4 } as const;
export type KeloLogLevel = (typeof KeloLogLevel)[keyof typeof KeloLogLevel];
export type KeloLogLevelName = keyof typeof KeloLogLevel;

/**
 * A console logger bound to a dotted route ("logic.store.loggerMiddleware"). The level that applies
 * is the most specific route level set for the route or one of its parents, else the global level.
 */
export class KeloLogger {
  private static globalLevel: KeloLogLevel = KeloLogLevel.INFO;
  private static readonly routeLevels = new Map<string, KeloLogLevel>();

  constructor(readonly route: string) {}

  static isKeloLogLevel(text: unknown): text is KeloLogLevelName {
    return typeof text === 'string' && Object.hasOwn(KeloLogLevel, text);
  }

  static setGlobalLevel(level: KeloLogLevel): void {
    KeloLogger.globalLevel = level;
  }

  static setRouteLevel(route: string, level: KeloLogLevel): void {
    KeloLogger.routeLevels.set(route.toLowerCase(), level);
  }

  /**
   * Sets the global level, then applies the page query's overrides: "loggerG=LEVEL" for the global
   * level and "loggerR=route;LEVEL" for one route. Anything malformed is ignored.
   */
  static init(level: KeloLogLevel, query: string = globalThis.location?.search ?? ''): void {
    KeloLogger.setGlobalLevel(level);
    const params = new URLSearchParams(query);
    const global = params.get('loggerG');
    if (KeloLogger.isKeloLogLevel(global)) KeloLogger.setGlobalLevel(KeloLogLevel[global]);
    const parts = params.get('loggerR')?.split(';');
    if (parts?.length === 2 && parts[0] !== '' && KeloLogger.isKeloLogLevel(parts[1])) {
      KeloLogger.setRouteLevel(parts[0], KeloLogLevel[parts[1]]);
    }
  }

  getEffectiveLevel(): KeloLogLevel {
    const segments = this.route.toLowerCase().split('.');
    for (let count = segments.length; count > 0; count--) {
      const level = KeloLogger.routeLevels.get(segments.slice(0, count).join('.'));
      if (level !== undefined) return level;
    }
    return KeloLogger.globalLevel;
  }

  trace(message: unknown, ...values: unknown[]): void {
    this.log(KeloLogLevel.TRACE, 'TRACE', message, ...values);
  }

  debug(message: unknown, ...values: unknown[]): void {
    this.log(KeloLogLevel.DEBUG, 'DEBUG', message, ...values);
  }

  info(message: unknown, ...values: unknown[]): void {
    this.log(KeloLogLevel.INFO, 'INFO', message, ...values);
  }

  error(message: unknown, ...values: unknown[]): void {
    this.log(KeloLogLevel.ERROR, 'ERROR', message, ...values);
  }

  /** Values are passed as separate console arguments so that objects stay inspectable. */
  log(level: KeloLogLevel, label: string, message: unknown, ...values: unknown[]): void {
    if (level < this.getEffectiveLevel()) return;
    console.log(`[${new Date().toISOString()}] [${label}] [${this.route}]`, message, ...values);
  }
}
