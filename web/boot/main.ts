// Entry of the web application. The full start sequence replaces this as the boot code grows;
// for now the page only proves that it was served from the embedded assets.
document.documentElement.dataset.arrancado = 'si';
