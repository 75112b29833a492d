// The core reaching outside the page's modules: refused.
import { everything } from "../../node_modules/everything/index.js";
