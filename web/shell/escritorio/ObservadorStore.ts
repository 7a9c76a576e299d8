import type { ReactiveController, ReactiveControllerHost } from 'lit';
import { observarCambiosStore } from '../../server/store/observarCambiosStore';
import type { EstadoStore } from '../../server/store/store';

/**
 * Re-renders its element after every change of the selected parts of the application store, while the
 * element is in the page; `alCambiar` also hears of each change.
 */
export class ObservadorStore implements ReactiveController {
  private cancelar: (() => void)[] = [];

  constructor(
    private readonly host: ReactiveControllerHost,
    private readonly selectores: readonly ((estado: EstadoStore) => unknown)[],
    private readonly alCambiar?: () => void,
  ) {
    host.addController(this);
  }

  hostConnected(): void {
    this.cancelar = this.selectores.map((selector) =>
      observarCambiosStore(selector, () => {
        this.alCambiar?.();
        this.host.requestUpdate();
      }),
    );
  }

  hostDisconnected(): void {
    for (const cancelar of this.cancelar) cancelar();
    this.cancelar = [];
  }
}
