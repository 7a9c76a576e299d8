import js from '@eslint/js';
import importX from 'eslint-plugin-import-x';
import tseslint from 'typescript-eslint';

// The web application's layers, lowest first. A layer imports only the layers before it: the framework
// knows nothing of the application, the server layer nothing of screens, a feature nothing of the
// features after it or of the shell, and only the entry (app) knows every feature.
const CAPAS = [
  'kelo', // the framework
  'boot', // the platform seam to the host
  'recursos', // the application's icon sets and texts
  'server', // REST, session, store, shared records, access model, preferences (no elements)
  'compartido', // business elements shared by several features
  'organizacion',
  'fichaje',
  'tiempos',
  'gastos',
  'informes',
  'ia',
  'shell', // main element, desktop, router, login and option screens
  'app', // the entry and the composition root
];
// Test support: it may import any layer (it builds the application as the start does), and only tests import it.
const PRUEBAS = 'web/pruebas';

const zonasCapas = CAPAS.slice(0, -1).map((capa, i) => ({
  target: `./web/${capa}`,
  from: CAPAS.slice(i + 1).map((superior) => `./web/${superior}`),
  message: `web/${capa} is below the layers it would import: move the shared part down or register it from above.`,
}));
const soloPruebas = {
  target: './web',
  from: `./${PRUEBAS}`,
  message: 'web/pruebas is test support: only tests import it.',
};

export default tseslint.config(
  { ignores: ['dist/**', 'build*/**', 'node_modules/**'] },
  js.configs.recommended,
  ...tseslint.configs.recommended,
  {
    languageOptions: {
      globals: {
        window: 'readonly',
        document: 'readonly',
        console: 'readonly',
        process: 'readonly',
        setTimeout: 'readonly',
        clearTimeout: 'readonly',
        setInterval: 'readonly',
        clearInterval: 'readonly',
        URL: 'readonly',
        fetch: 'readonly',
        Buffer: 'readonly',
        AbortController: 'readonly',
        FormData: 'readonly',
        Blob: 'readonly',
        TextEncoder: 'readonly',
        TextDecoder: 'readonly',
        getComputedStyle: 'readonly',
        navigator: 'readonly',
        localStorage: 'readonly',
        sessionStorage: 'readonly',
        location: 'readonly',
      },
    },
    rules: {
      '@typescript-eslint/no-unused-vars': ['error', { argsIgnorePattern: '^_' }],
    },
  },
  // TypeScript checks names itself, against the DOM and Node typings.
  { files: ['**/*.ts'], rules: { 'no-undef': 'off' } },
  // The layers of the web application, and no import cycle anywhere in it.
  {
    files: ['web/**/*.ts'],
    plugins: { 'import-x': importX },
    settings: {
      'import-x/resolver': { node: { extensions: ['.ts', '.js'] } },
      'import-x/parsers': { '@typescript-eslint/parser': ['.ts'] },
      'import-x/extensions': ['.ts', '.js'],
    },
    rules: {
      'import-x/no-restricted-paths': ['error', { zones: zonasCapas }],
      'import-x/no-cycle': 'error',
    },
  },
  {
    files: ['web/**/*.ts'],
    ignores: ['web/**/*.test.ts', `${PRUEBAS}/**`],
    plugins: { 'import-x': importX },
    rules: { 'import-x/no-restricted-paths': ['error', { zones: [...zonasCapas, soloPruebas] }] },
  },
);
