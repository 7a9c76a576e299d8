import type { AppVersion } from './AppVersion';
import type { DesktopHttp } from './http/DesktopHttp';
import type { DesktopUrlOpener } from './DesktopUrlOpener';
import type { LocalStorageStore } from './LocalStorageStore';

export interface PlatformOptions {
  appId: string;
  deepLinkProtocol: string;
  autostart: boolean;
}

export interface PlatformInfo {
  type: 'desktop' | 'mobile' | 'web';
  os: 'windows' | 'macos' | 'linux';
  isTouch: boolean;
  isOfflineCapable: boolean;
}

export interface RememberMeData {
  uri: string;
  yqid: string;
  rmt: string;
  savedAt?: string;
}

export interface FileDownloadRequest {
  content?: Blob | string;
  url?: string;
  filename?: string;
  mimeType?: string;
  headers?: Record<string, string>;
  open?: boolean;
  print?: boolean;
  temp?: boolean;
}

/** A sign-on callback link, by its query parameters (absent when missing). */
export interface OAuthCallback {
  originalUrl: string;
  uri?: string;
  yqid?: string;
  rmt?: string;
  error?: string;
  errorDescription?: string;
  search?: string;
}

export type NotificationPermissionState = 'default' | 'granted' | 'denied';

export interface PlatformFileDownloader {
  download(request: FileDownloadRequest): Promise<void>;
  cleanupTempDownloads(): Promise<void>;
}

export interface PlatformNotifications {
  readonly supported: boolean;
  readonly permission: NotificationPermissionState;
  requestPermission(): Promise<NotificationPermissionState>;
  show(notification: { title: string; body?: string }): Promise<boolean>;
  refrescar(): Promise<NotificationPermissionState>;
}

export interface PlatformRememberMeStore {
  getVaultPassword(): Promise<string>;
  initVault(): Promise<unknown>;
  saveRMData(data: RememberMeData): Promise<void>;
  getRMData(): Promise<RememberMeData | null>;
  clearRMData(): Promise<void>;
  clearAllRememberMeState(): Promise<void>;
  resetRememberMeStorage(): Promise<void>;
}

export interface PlatformOAuthCallbackListener {
  startListening(callback: (callback: OAuthCallback) => void): Promise<() => void>;
}

/** The request the host sends when the session ends with the guard armed. */
export interface PeticionFinSesion {
  url: string;
  headers: Record<string, string>;
}

export interface PlatformWindowManager {
  closeCurrentWindow(): Promise<void>;
  setCurrentWindowTitle(title: string): Promise<void>;
  exitApp(): Promise<void>;
  setTrayTexts(abrir: string, salir: string): Promise<void>;
  onHiddenToTray(callback: () => void): Promise<() => void>;
  openPanelWindow(etiqueta: string, ruta: string, titulo: string, ancho: number, alto: number): Promise<void>;
  closePanelWindows(): Promise<void>;
  growCurrentWindow(ancho: number, alto: number): Promise<void>;
  showMainWindow(): Promise<void>;
  setSessionEndGuard(motivo?: string, peticion?: PeticionFinSesion): Promise<void>;
}

export interface Autostart {
  isEnabled(): Promise<boolean>;
  setEnabled(enabled: boolean): Promise<void>;
  getWarnings(): Promise<string[]>;
  openSettings(): Promise<void>;
}

/**
 * The single seam between the web application and the host. The optional members are attached by the
 * modules that build them; until a module lands its member is absent from the object.
 */
export interface Platform {
  info: PlatformInfo;
  fileDownloader: PlatformFileDownloader;
  storage: LocalStorageStore;
  urlOpener: DesktopUrlOpener;
  http: DesktopHttp;
  notifications: PlatformNotifications;
  rememberMeStore: PlatformRememberMeStore;
  oauthCallbackListener: PlatformOAuthCallbackListener;
  checkUpdates?: () => Promise<boolean>;
  appVersion: AppVersion;
  windowManager?: PlatformWindowManager;
  /** Present only when the options ask for start at login. */
  autostart?: Autostart;
}
