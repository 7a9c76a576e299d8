import { defineConfig } from 'vite';
import { definicionesDespliegue } from './config/despliegue.mjs';

// The web application is embedded in the host binary: relative asset paths would break under
// router paths, so everything is served from the origin's root.
export default defineConfig({
  root: 'web',
  base: '/',
  publicDir: 'public',
  define: definicionesDespliegue(),
  build: {
    outDir: '../dist/desktop',
    emptyOutDir: true,
    target: 'es2022',
    sourcemap: false,
    chunkSizeWarningLimit: 1024,
  },
});
