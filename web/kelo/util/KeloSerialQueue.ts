/** Runs steps one after the other in the order asked; a failed step is reported and the next one runs. */
export class KeloSerialQueue {
  private tail: Promise<void> = Promise.resolve();

  constructor(private readonly onError: (error: unknown) => void) {}

  run(step: () => void | Promise<void>): Promise<void> {
    const run = this.tail.then(step).catch(this.onError);
    this.tail = run;
    return run;
  }
}
