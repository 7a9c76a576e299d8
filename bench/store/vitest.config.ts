import { defineConfig } from 'vitest/config';
import configuracionWeb from '../../vite.config';

// The store benchmark runs alone, in one process that may collect garbage on demand: never part of the
// test run.
export default defineConfig({
  define: configuracionWeb.define,
  test: {
    include: ['bench/store/**/*.medicion.ts'],
    environment: 'node',
    pool: 'forks',
    execArgv: ['--expose-gc'],
    fileParallelism: false,
    testTimeout: 600_000,
    hookTimeout: 120_000,
  },
});
