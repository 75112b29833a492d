// The part of a page address after "#" that names a window and, for a shared graph, its boxes'
// texts and the button pressed: "Kvadrat?t=1&t=-2&t=-3&b=0", with "&p=1" where the properties'
// panel is to be open and "&m=1" where the key points are to be marked (an address without them,
// as every one written before them, opens neither). Read and written here only, so that what one
// page writes another reads back exactly, whatever a box holds (& ? # % + = and blanks among
// them).

// The window named and the shared press, if any: { name, texts, buttonIndex, properties, marks }
// (texts undefined where the address names no press: no query, or one with neither a text nor a
// button, as "Kvadrat?p=1"). A malformed escape
// in the name (a link cut short after its %) names no window (""); texts stay encoded until
// URLSearchParams reads them, so that an & or a ? typed in a box is part of its text and not of
// the address.
export function readAddress(whole) {
  // A second "#" and what follows it (a link pasted twice, a fragment added by a messenger) is
  // no part of the press: the texts themselves write "#" as %23.
  const second = whole.indexOf("#");
  const hash = second < 0 ? whole : whole.slice(0, second);
  const cut = hash.indexOf("?");
  let name = "";
  try {
    name = decodeURIComponent(cut < 0 ? hash : hash.slice(0, cut));
  } catch {
    name = "";
  }
  if (cut < 0) {
    return { name, texts: undefined, buttonIndex: undefined, properties: false, marks: false };
  }
  // A button the window does not have (b=9, b=x) presses none.
  const query = new URLSearchParams(hash.slice(cut + 1));
  const pressed = query.has("t") || query.has("b");
  return {
    name,
    texts: pressed ? query.getAll("t") : undefined,
    buttonIndex: pressed ? Number(query.get("b") || 0) : undefined,
    properties: query.get("p") === "1",
    marks: query.get("m") === "1",
  };
}

// The query of a shared press: each box's text, then the button pressed.
export function pressQuery(texts, buttonIndex) {
  const query = new URLSearchParams();
  texts.forEach((text) => query.append("t", text));
  query.set("b", String(buttonIndex));
  return query.toString();
}

// The hash (without "#") of a window showing a shared press, with its panel and marks if shown.
export function graphHash(
  className,
  texts,
  buttonIndex,
  { properties = false, marks = false } = {},
) {
  const shown = `${properties ? "&p=1" : ""}${marks ? "&m=1" : ""}`;
  return `${encodeURIComponent(className)}?${pressQuery(texts, buttonIndex)}${shown}`;
}
