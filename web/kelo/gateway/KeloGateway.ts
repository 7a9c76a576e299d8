import { translate } from '../i18n/KeloI18n';
import type { KeloGatewayWait } from './KeloGatewayWait';
// Defines the waiting screen's element.
import './KeloGatewayWait';

export interface KeloGatewayWaitOptions {
  /** The HTTP status that failed (nothing for a network failure). */
  status?: number;
  /** Whether the server answers again; a check that throws counts as "not yet". */
  check: () => boolean | Promise<boolean>;
  /** Time between the end of a check and the start of the next one (5,000 ms by default). */
  intervalMs?: number;
}

const GATEWAY_STATUSES = new Set([502, 503, 504]);

/** The check's answer; a check that throws or rejects counts as "not yet". */
async function ask(check: KeloGatewayWaitOptions['check']): Promise<boolean> {
  try {
    return (await check()) === true;
  } catch {
    return false;
  }
}

/** Handling of a server that cannot be reached: the diagnosis and the one shared wait for it to come back. */
export class KeloGateway {
  static readonly DEFAULT_INTERVAL_MS = 5000;

  private static waiting: Promise<void> | undefined;

  static isGatewayError(status: number | null | undefined): boolean {
    return status !== null && status !== undefined && GATEWAY_STATUSES.has(status);
  }

  /** What is wrong, in the current language: no connection, the server down (with its status), or unreachable. */
  static diagnose(status?: number | null): string {
    if (globalThis.navigator?.onLine === false) {
      return `${translate('YOU_HAVE_NO_INTERNET_CONNECTION')}.\n${translate('CHECK_THAT_THE_WIFI_THE_MOBILE_DATA_OR_THE_NETWORK_CABLE_ARE_ACTIVE')}`;
    }
    if (KeloGateway.isGatewayError(status)) {
      return `${translate('THE_SERVER_IS_NOT_AVAILABLE_RIGHT_NOW')} (HTTP ${status}).\n${translate('IT_MAY_BE_UNDER_MAINTENANCE_OR_BEING_UPDATED_YOUR_CONNECTION_WORKS')}`;
    }
    return `${translate('THE_SERVER_CANNOT_BE_REACHED')}.\n${translate('HELP_NETWORK_WITHOUT_INTERNET_ACCESS')}`;
  }

  /** Waits until the server answers again; callers that arrive while a wait is open share it. */
  static waitForServer(options: KeloGatewayWaitOptions): Promise<void> {
    KeloGateway.waiting ??= KeloGateway.showWaitScreen(options).finally(() => {
      KeloGateway.waiting = undefined;
    });
    return KeloGateway.waiting;
  }

  /**
   * Shows the waiting screen and checks the server every interval after the previous check ended, when the
   * browser goes online and when the user retries, never two checks at once. Resolves, removing the
   * screen, when a check answers true. Prefer `waitForServer`, which shares one wait between callers.
   */
  static showWaitScreen({ status, check, intervalMs }: KeloGatewayWaitOptions): Promise<void> {
    const interval = intervalMs ?? KeloGateway.DEFAULT_INTERVAL_MS;
    return new Promise((resolve) => {
      const screen: KeloGatewayWait | undefined =
        typeof document === 'undefined' ? undefined : document.createElement('kelo-gateway_wait');
      let timer: ReturnType<typeof setTimeout> | undefined;
      let running = false;

      const render = () => {
        if (screen) screen.diagnosis = KeloGateway.diagnose(status);
      };
      const schedule = () => {
        clearTimeout(timer);
        timer = setTimeout(runCheck, interval);
      };
      const online = () => {
        render();
        void runCheck();
      };
      const finish = () => {
        clearTimeout(timer);
        globalThis.removeEventListener?.('online', online);
        globalThis.removeEventListener?.('offline', render);
        screen?.remove();
        resolve();
      };
      async function runCheck(): Promise<void> {
        if (running) return;
        running = true;
        clearTimeout(timer);
        if (screen) screen.checking = true;
        const available = await ask(check);
        running = false;
        if (screen) screen.checking = false;
        if (available) finish();
        else schedule();
      }

      globalThis.addEventListener?.('online', online);
      globalThis.addEventListener?.('offline', render);
      if (screen) {
        render();
        screen.addEventListener('kelo-retry', () => void runCheck());
        document.body.appendChild(screen);
      }
      schedule();
    });
  }
}
