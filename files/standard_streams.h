#pragma once

// The standard streams a process may be started without. A descriptor 0, 1 or 2 left closed
// would be taken by the next file the program opens, and that file would then receive the trace,
// the notes and the error lines meant for the stream.

namespace zorvel
{

// Holds each of descriptors 0–2 that is closed on /dev/null, opened the other way round (standard
// input for writing, standard output and error for reading), so that the number is taken and
// every read or write of the stream still fails as on a closed descriptor and is reported as
// such. Called first thing at start, before any file is opened. False when one cannot be held.
bool holdClosedStandardStreams();

} // namespace zorvel
