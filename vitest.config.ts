import { defineConfig } from 'vitest/config';
import configuracionWeb from './vite.config';

export default defineConfig({
  // the same deployment settings as the build, so code under test sees what the program sees
  define: configuracionWeb.define,
  test: {
    include: ['web/**/*.test.ts', 'simulador/**/*.test.ts', 'simulador/**/*.test.js'],
    environment: 'node',
    // guards against hangs, not speed limits: some tests and their set-up load large modules on demand
    testTimeout: 20_000,
    hookTimeout: 20_000,
  },
});
