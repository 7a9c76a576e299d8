// Entry of the web application. A failed step rejects the loading of this module; the user sees only
// the start page.
import { arrancar } from './arranque';

await arrancar();
// Marks a completed start for the end-to-end tests.
document.documentElement.dataset.arrancado = 'si';
