import { createDialogWindow, showDialogWindow } from '../dialog/keloDialogWindow';
import type { KeloWindow } from '../window/KeloWindow';
import { KeloMessageBoxPanel } from './KeloMessageBoxPanel';
import { KeloMessageBoxRegistry, type KeloMessageText } from './KeloMessageBoxRegistry';
import {
  KeloMessageButtons,
  KeloMessageResult,
  KeloMessageType,
  type KeloMessageAnswer,
} from './KeloMessageTypes';

interface MessageOptions {
  title: string;
  text: KeloMessageText;
  type: KeloMessageType;
  buttons: KeloMessageButtons;
  owner?: KeloWindow;
  defaultFocus?: KeloMessageResult;
  topMost?: boolean;
  signal?: AbortSignal;
}

/**
 * The desktop's message boxes: a window (not minimisable, not resizable, centred on its owner) with the
 * message and its buttons. Each answers the button pressed, or nothing when closed otherwise.
 */
export class KeloMessageBox {
  static showInfo(
    title: string,
    text: KeloMessageText,
    owner?: KeloWindow,
    topMost = false,
  ): Promise<KeloMessageAnswer> {
    return KeloMessageBox.show({
      title,
      text,
      type: KeloMessageType.INFO,
      buttons: KeloMessageButtons.OK,
      owner,
      topMost,
    });
  }

  static showWarning(
    title: string,
    text: KeloMessageText,
    owner?: KeloWindow,
    topMost = false,
  ): Promise<KeloMessageAnswer> {
    return KeloMessageBox.show({
      title,
      text,
      type: KeloMessageType.WARNING,
      buttons: KeloMessageButtons.OK,
      owner,
      topMost,
    });
  }

  /** An abort signal answers its reason: at once when already aborted, else by closing the open box. */
  static showQuestionYesNo(
    title: string,
    text: KeloMessageText,
    owner?: KeloWindow,
    defaultFocus?: KeloMessageResult,
    topMost = false,
    signal?: AbortSignal,
  ): Promise<KeloMessageAnswer> {
    return KeloMessageBox.question(
      KeloMessageButtons.YES_NO,
      title,
      text,
      owner,
      defaultFocus,
      topMost,
      signal,
    );
  }

  static showQuestionYesNoCancel(
    title: string,
    text: KeloMessageText,
    owner?: KeloWindow,
    defaultFocus?: KeloMessageResult,
    topMost = false,
  ): Promise<KeloMessageAnswer> {
    return KeloMessageBox.question(
      KeloMessageButtons.YES_NO_CANCEL,
      title,
      text,
      owner,
      defaultFocus,
      topMost,
    );
  }

  static showQuestionOkCancel(
    title: string,
    text: KeloMessageText,
    owner?: KeloWindow,
    defaultFocus?: KeloMessageResult,
    topMost = false,
  ): Promise<KeloMessageAnswer> {
    return KeloMessageBox.question(KeloMessageButtons.OK_CANCEL, title, text, owner, defaultFocus, topMost);
  }

  private static question(
    buttons: KeloMessageButtons,
    title: string,
    text: KeloMessageText,
    owner?: KeloWindow,
    defaultFocus?: KeloMessageResult,
    topMost = false,
    signal?: AbortSignal,
  ): Promise<KeloMessageAnswer> {
    const type = KeloMessageType.QUESTION;
    return KeloMessageBox.show({ title, text, type, buttons, owner, defaultFocus, topMost, signal });
  }

  private static show(options: MessageOptions): Promise<KeloMessageAnswer> {
    const { signal } = options;
    if (signal?.aborted) return Promise.resolve(signal.reason as KeloMessageAnswer);
    const panel = new KeloMessageBoxPanel();
    Object.assign(panel, {
      windowTitle: options.title,
      message: options.text,
      type: options.type,
      buttons: options.buttons,
      defaultFocus: options.defaultFocus,
    });
    const window = createDialogWindow(panel, options.owner, false, options.topMost ?? false);
    const onAbort = () => {
      window.result = signal!.reason;
      window.close();
    };
    signal?.addEventListener('abort', onAbort, { once: true });
    return showDialogWindow(window).then((shown) => {
      signal?.removeEventListener('abort', onAbort);
      return shown.result as KeloMessageAnswer;
    });
  }
}

KeloMessageBoxRegistry.register('desktop', KeloMessageBox);
