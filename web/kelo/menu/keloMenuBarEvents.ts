/**
 * What an item asks of the menu bars, as events on the window: an item's module cannot import the bar's,
 * which builds items, and an item's drop-down may sit anywhere in the page. The bars listen from the
 * moment the first one connects; before that there is no bar to reset.
 */
export const KELO_MENU_BAR_RESET = 'kelo-menu_bar_reset';
/** Closes the drop-down opened from the item given as the event's detail, and those below it. */
export const KELO_MENU_BAR_CLOSE_SUBMENU = 'kelo-menu_bar_close_submenu';
