// A benchmark that takes a helper of the tests: refused. The process runner is shared, and may be.
#include "process/process_run.h"
#include "tests/support/trace_reader.h"
