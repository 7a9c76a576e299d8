/** The pages of a grid's rows: how many, and which rows a page shows. */
export class KeloDatagridPaging {
  on = false;
  perPage = 10;
  page = 0;
  pages = 0;

  /** Turns paging on or off (at least one row a page) for that many rows, at the first page. */
  set(on: boolean, perPage: number, rows: number): void {
    this.on = on;
    this.perPage = Math.max(1, Math.floor(perPage) || 1);
    this.count(rows);
    this.page = 0;
  }

  /** Counts the pages again for that many rows, keeping the page within them. */
  count(rows: number): void {
    this.pages = rows > 0 ? Math.ceil(rows / this.perPage) : 0;
    this.page = this.clamp(this.page);
  }

  clamp(page: number): number {
    return Math.max(0, Math.min(Math.trunc(page) || 0, this.pages - 1));
  }

  /** Whether the row whose 1-based ordinal among the rows kept is given shows on the current page. */
  shows(ordinal: number): boolean {
    return !this.on || (ordinal > this.page * this.perPage && ordinal <= (this.page + 1) * this.perPage);
  }

  /** The page number (1-based), " / " and the page count. */
  label(): string {
    return `${this.pages ? this.page + 1 : 0} / ${this.pages}`;
  }
}
