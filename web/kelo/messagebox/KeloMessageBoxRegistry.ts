import type { TemplateResult } from 'lit';
import { KeloAppMode, type KeloAppModeType } from '../device/KeloAppMode';
import { KeloLogger } from '../logger/KeloLogger';
import type { KeloWindow } from '../window/KeloWindow';
import type { KeloMessageAnswer, KeloMessageResult } from './KeloMessageTypes';

export type KeloMessageText = string | TemplateResult;

/** What a message box of an app mode offers; each answers the button pressed, or nothing. */
export interface KeloMessageBoxApi {
  showInfo(title: string, text: KeloMessageText, owner?: KeloWindow, topMost?: boolean): Promise<KeloMessageAnswer>;
  showWarning(title: string, text: KeloMessageText, owner?: KeloWindow, topMost?: boolean): Promise<KeloMessageAnswer>;
  showQuestionYesNo(
    title: string,
    text: KeloMessageText,
    owner?: KeloWindow,
    defaultFocus?: KeloMessageResult,
    topMost?: boolean,
    signal?: AbortSignal,
  ): Promise<KeloMessageAnswer>;
  showQuestionYesNoCancel(
    title: string,
    text: KeloMessageText,
    owner?: KeloWindow,
    defaultFocus?: KeloMessageResult,
    topMost?: boolean,
  ): Promise<KeloMessageAnswer>;
  showQuestionOkCancel(
    title: string,
    text: KeloMessageText,
    owner?: KeloWindow,
    defaultFocus?: KeloMessageResult,
    topMost?: boolean,
  ): Promise<KeloMessageAnswer>;
} // prettier-ignore

const logger = new KeloLogger('logic.tools.KeloMessageBoxRegistry');

function unregistered(title: string, text: KeloMessageText): Promise<KeloMessageAnswer> {
  logger.error(`No message box is registered. ${title}: ${typeof text === 'string' ? text : '[template]'}`);
  return Promise.resolve(undefined);
}

/** Used while no box is registered: shows nothing, logs the message and answers nothing. */
const fallbackBox: KeloMessageBoxApi = {
  showInfo: unregistered,
  showWarning: unregistered,
  showQuestionYesNo: unregistered,
  showQuestionYesNoCancel: unregistered,
  showQuestionOkCancel: unregistered,
};

/** The message box of each app mode. */
export class KeloMessageBoxRegistry {
  private static readonly boxes = new Map<KeloAppModeType, KeloMessageBoxApi>();

  static register(mode: KeloAppModeType, box: KeloMessageBoxApi): void {
    KeloMessageBoxRegistry.boxes.set(mode, box);
  }

  static has(mode: KeloAppModeType): boolean {
    return KeloMessageBoxRegistry.boxes.has(mode);
  }

  /** The box of the mode (the current one by default), else the first registered, else the fallback. */
  static get(mode: KeloAppModeType = KeloAppMode.current()): KeloMessageBoxApi {
    const boxes = KeloMessageBoxRegistry.boxes;
    return boxes.get(mode) ?? boxes.values().next().value ?? fallbackBox;
  }
}

/** The message box of the current app mode. */
export function getMessageBox(): KeloMessageBoxApi {
  return KeloMessageBoxRegistry.get();
}

/**
 * A box whose code is fetched the first time it shows a message, so that a start that shows none does
 * not load the window system for it. A failed fetch logs the message, answers nothing, and is tried
 * again next time.
 */
export function lazyMessageBox(load: () => Promise<KeloMessageBoxApi>): KeloMessageBoxApi {
  let box: Promise<KeloMessageBoxApi> | undefined;
  const show =
    <A extends unknown[]>(call: (b: KeloMessageBoxApi, ...args: A) => Promise<KeloMessageAnswer>) =>
    async (...args: A): Promise<KeloMessageAnswer> => {
      box ??= load().catch((error: unknown) => {
        box = undefined;
        throw error;
      });
      try {
        return await call(await box, ...args);
      } catch (error) {
        logger.error(`The message box could not be loaded: ${String(error)}`);
        return undefined;
      }
    };
  return {
    showInfo: show((b, ...args: Parameters<KeloMessageBoxApi['showInfo']>) => b.showInfo(...args)),
    showWarning: show((b, ...args: Parameters<KeloMessageBoxApi['showWarning']>) => b.showWarning(...args)),
    showQuestionYesNo: show((b, ...args: Parameters<KeloMessageBoxApi['showQuestionYesNo']>) =>
      b.showQuestionYesNo(...args),
    ),
    showQuestionYesNoCancel: show((b, ...args: Parameters<KeloMessageBoxApi['showQuestionYesNoCancel']>) =>
      b.showQuestionYesNoCancel(...args),
    ),
    showQuestionOkCancel: show((b, ...args: Parameters<KeloMessageBoxApi['showQuestionOkCancel']>) =>
      b.showQuestionOkCancel(...args),
    ),
  };
}
