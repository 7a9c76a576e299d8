import { defineConfig } from 'vitest/config';
import configuracionWeb from './vite.config';

export default defineConfig({
  // the same deployment settings as the build, so code under test sees what the program sees
  define: configuracionWeb.define,
  test: {
    include: ['web/**/*.test.ts', 'simulador/**/*.test.ts', 'simulador/**/*.test.js'],
    environment: 'node',
    // a guard against hangs, not a speed limit: some tests load large modules on demand
    testTimeout: 20_000,
  },
});
