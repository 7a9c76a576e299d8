import { defineConfig } from 'vitest/config';

export default defineConfig({
  test: {
    include: ['web/**/*.test.ts', 'simulador/**/*.test.ts', 'simulador/**/*.test.js'],
    environment: 'node',
  },
});
