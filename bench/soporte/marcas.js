/* global performance, PerformanceObserver, requestAnimationFrame */
// Injected at document start, in the top frame, by the test binary (QUORVIA_MARCAS) and by the floor
// program: posts "<name> <wall-clock ms>" to the "quorviaMarcas" handler, in the page's own clock.
// Marks: the navigation's start, each paint entry ("first-paint", "first-contentful-paint"), and for
// the login the moment `quorvia-login` has first rendered ("quorvia-login"), the start of the first
// frame after it ("quorvia-login-pintado") and the moment it shows a step's boxes, once it has tried
// the remembered login ("quorvia-login-cajas").
(() => {
  const manejador = window.webkit?.messageHandlers?.quorviaMarcas;
  if (!manejador) return;
  const enviar = (nombre, t) => manejador.postMessage(`${nombre} ${(performance.timeOrigin + t).toFixed(3)}`);
  enviar('navegacion', 0);
  new PerformanceObserver((lista) => {
    for (const e of lista.getEntries()) enviar(e.name, e.startTime);
  }).observe({ type: 'paint', buffered: true });

  // The login sits in some element's shadow root: look through the open ones.
  const buscar = (raiz) => {
    const encontrado = raiz.querySelector('quorvia-login');
    if (encontrado) return encontrado;
    for (const el of raiz.querySelectorAll('*')) {
      const dentro = el.shadowRoot && buscar(el.shadowRoot);
      if (dentro) return dentro;
    }
    return null;
  };
  const vigilar = () => {
    if (!document.documentElement) return requestAnimationFrame(vigilar);
    const login = buscar(document);
    if (!login?.hasUpdated) return requestAnimationFrame(vigilar);
    performance.mark('quorvia-login');
    enviar('quorvia-login', performance.now());
    requestAnimationFrame((t) => enviar('quorvia-login-pintado', t));
    requestAnimationFrame(() => vigilarCajas(login));
  };
  const vigilarCajas = (login) => {
    if (!login.shadowRoot?.querySelector('[data-paso]'))
      return requestAnimationFrame(() => vigilarCajas(login));
    enviar('quorvia-login-cajas', performance.now());
  };
  requestAnimationFrame(vigilar);
})();
