import { KeloLogger } from '../logger/KeloLogger';

const logger = new KeloLogger('logic.interface.desktop.KeloInterfaceTool');

function describe(object: unknown, interfaceName: string, context?: string): string {
  const id = (object as { id?: unknown } | null | undefined)?.id;
  const reference = typeof id === 'string' && id !== '' ? `#${id}` : '?';
  return `${context ? `${context} - ` : ''}${interfaceName}(${reference})`;
}

function isObject(object: unknown): object is object {
  return (typeof object === 'object' || typeof object === 'function') && object !== null;
}

/** Duck-typing checks of the framework's interfaces; each missing member is named on a debug line. */
export class KeloInterfaceTool {
  /**
   * Whether the object has the property. Lit's reactive properties live as accessors on the prototype, so
   * a property reached through one counts as much as an own one.
   */
  static metProperty(object: unknown, name: string, interfaceName: string, context?: string): boolean {
    if (isObject(object) && name in object) return true;
    logger.debug(`${describe(object, interfaceName, context)} -> Not meet propety: ${name}`);
    return false;
  }

  static metFunction(object: unknown, name: string, interfaceName: string, context?: string): boolean {
    if (isObject(object) && typeof (object as Record<string, unknown>)[name] === 'function') return true;
    logger.debug(`${describe(object, interfaceName, context)} -> Not meet function: ${name}`);
    return false;
  }
}
