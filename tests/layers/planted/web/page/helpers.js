// A module that stands nowhere in the page's order: refused.
export const nothing = null;
