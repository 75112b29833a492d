// A module that imports the one that is built on it: refused. The core and the message box come
// before it and may be imported, over several lines too; an import in a comment is none, and
// neither is Array.from("…").
/* import { start } from "./main.js"; */
import { Core } from "./core.js";
import {
  announce,
  showMessage,
} from "./message_box.js";
import { start } from "./main.js";

export const letters = Array.from("ab");
export const later = () => import("./main.js");
