// The whole-or-nothing files reaching up into the option parser: refused. The echoed names are
// below both, and may be taken.
#include "command_line/render_options.h"
#include "text/printable_name.h"
