type EventMap = Record<string, unknown[]>;
type Listener<Values extends unknown[]> = (...values: Values) => void;

/** A small named-event emitter for services (not DOM events); the map types each event's values. */
export class KeloEmitter<Events extends EventMap = EventMap> {
  private readonly listeners = new Map<keyof Events, Set<unknown>>();

  /** Adds the listener; answers a function that removes it. */
  on<Name extends keyof Events>(name: Name, listener: Listener<Events[Name]>): () => void {
    const listeners = this.listeners.get(name) ?? new Set();
    listeners.add(listener);
    this.listeners.set(name, listeners);
    return () => this.off(name, listener);
  }

  off<Name extends keyof Events>(name: Name, listener: Listener<Events[Name]>): void {
    this.listeners.get(name)?.delete(listener);
  }

  /** Calls the listeners in the order they were added; one that throws does not stop the others. */
  emit<Name extends keyof Events>(name: Name, ...values: Events[Name]): void {
    for (const listener of [...(this.listeners.get(name) ?? [])]) {
      try {
        (listener as Listener<Events[Name]>)(...values);
      } catch (error) {
        console.error(`KeloEmitter: a listener of "${String(name)}" failed`, error);
      }
    }
  }
}
