import type { KeloLogger } from '../../kelo/logger/KeloLogger';

/**
 * A reload that a burst of requests runs as few times as possible: a request marks it pending; when none is
 * running, a runner reloads until no request arrived during its last reload. A burst during one reload thus
 * costs exactly one more. A failure is logged and ends the runner; the next request starts another.
 */
export class RecargaCoalescida {
  private pendiente = false;
  private ejecucion: Promise<void> | undefined;

  constructor(
    private readonly recargar: () => Promise<unknown>,
    private readonly logger: KeloLogger,
    private readonly textoError: string,
  ) {}

  get enCurso(): boolean {
    return this.ejecucion !== undefined;
  }

  /** Resolves when the runner that serves this request has finished. */
  solicitar(): Promise<void> {
    this.pendiente = true;
    this.ejecucion ??= this.ejecutar();
    return this.ejecucion;
  }

  private async ejecutar(): Promise<void> {
    try {
      while (this.pendiente) {
        this.pendiente = false;
        // Started from a resolved promise: a reload that throws at once still ends this runner's turn
        // after `ejecucion` has been set.
        await Promise.resolve().then(this.recargar);
      }
    } catch (error) {
      this.pendiente = false;
      this.logger.error(this.textoError, error);
    } finally {
      // In the same turn as the last check of the mark, so no request can fall between them.
      this.ejecucion = undefined;
    }
  }
}
