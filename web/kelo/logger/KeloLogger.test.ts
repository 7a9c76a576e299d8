import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';

// The logger's levels are process-wide: every test takes a fresh copy of the module.
async function freshLogger() {
  vi.resetModules();
  return import('./KeloLogger');
}

let lines: unknown[][];

beforeEach(() => {
  lines = [];
  vi.spyOn(console, 'log').mockImplementation((...args: unknown[]) => void lines.push(args));
});

afterEach(() => vi.restoreAllMocks());

function writes(logger: {
  trace(m: string): void;
  debug(m: string): void;
  info(m: string): void;
  error(m: string): void;
}) {
  lines = [];
  logger.trace('t');
  logger.debug('d');
  logger.info('i');
  logger.error('e');
  return lines.map((line) => line[1]).join('');
}

describe('KeloLogger', () => {
  test('writes one console call: header, message and values as separate arguments', async () => {
    const { KeloLogger } = await freshLogger();
    const value = { a: 1 };
    new KeloLogger('logic.LogicaTiempos').error('failed', value, 7);
    expect(lines).toHaveLength(1);
    const [header, message, ...rest] = lines[0];
    expect(header).toMatch(/^\[\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z\] \[ERROR\] \[logic\.LogicaTiempos\]$/);
    expect(message).toBe('failed');
    expect(rest[0]).toBe(value);
    expect(rest[1]).toBe(7);
  });

  test('the global level is INFO before init', async () => {
    const { KeloLogger } = await freshLogger();
    expect(writes(new KeloLogger('logic.x'))).toBe('ie');
  });

  test('a route level applies to the route and everything under it, case-insensitively', async () => {
    const { KeloLogger, KeloLogLevel } = await freshLogger();
    KeloLogger.setRouteLevel('Logic.Store', KeloLogLevel.TRACE);
    KeloLogger.setRouteLevel('logic.store.crashMiddleware', KeloLogLevel.ERROR);
    expect(writes(new KeloLogger('logic.store.loggerMiddleware'))).toBe('tdie');
    expect(writes(new KeloLogger('logic.store'))).toBe('tdie');
    expect(writes(new KeloLogger('logic.store.crashMiddleware'))).toBe('e');
    expect(writes(new KeloLogger('logic.storeroom'))).toBe('ie');
    expect(writes(new KeloLogger('logic'))).toBe('ie');
  });

  test.each([
    ['', 'ie', 'ie'],
    ['?loggerG=DEBUG', 'die', 'die'],
    ['?loggerG=debug', 'ie', 'ie'],
    ['?loggerG=WARN', 'ie', 'ie'],
    ['?loggerR=logic.store;DEBUG', 'die', 'ie'],
    ['?loggerR=LOGIC.STORE;TRACE&loggerG=ERROR', 'tdie', 'e'],
    ['?loggerR=logic.store;DEBUG;INFO', 'ie', 'ie'],
    ['?loggerR=logic.store', 'ie', 'ie'],
    ['?loggerR=;DEBUG', 'ie', 'ie'],
    ['?loggerR=logic.store;', 'ie', 'ie'],
    ['?loggerR=logic.store;debug', 'ie', 'ie'],
  ])('init with query %j', async (query, underStore, elsewhere) => {
    const { KeloLogger, KeloLogLevel } = await freshLogger();
    KeloLogger.init(KeloLogLevel.INFO, query);
    expect(writes(new KeloLogger('logic.store.loggerMiddleware'))).toBe(underStore);
    expect(writes(new KeloLogger('components.desktop.fichaje'))).toBe(elsewhere);
  });

  test('init sets the given level as the global one', async () => {
    const { KeloLogger, KeloLogLevel } = await freshLogger();
    KeloLogger.init(KeloLogLevel.TRACE, '');
    expect(writes(new KeloLogger('logic.x'))).toBe('tdie');
  });

  test.each([
    ['TRACE', true],
    ['ERROR', true],
    ['error', false],
    ['WARN', false],
    ['toString', false],
    ['', false],
  ])('isKeloLogLevel(%j) is %s', async (text, expected) => {
    const { KeloLogger } = await freshLogger();
    expect(KeloLogger.isKeloLogLevel(text)).toBe(expected);
  });
});
