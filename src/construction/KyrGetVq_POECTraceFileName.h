#pragma once

/// The name of the trace file in which the model's edges and vertices write the changes of their
/// points on edge curves, or null when that trace is off. Decided at the first call of the
/// process and kept: the trace is on when the platform reports that debugging is available
/// (KyrOrxDebugAvailable) and the debug variable "KyrVq_POEC" is set, to any value. The name is
/// the platform's test-scenario output folder followed directly by "KyrVq_POEC"; this platform
/// gives no such folder, so the name is "NEXT.KyrVq_POEC", in the current directory. The first
/// call that switches the trace on creates the file or empties it (a failure to open it is
/// ignored); later calls read nothing and touch no file. The text is owned by the library for
/// the life of the process.
const char* KyrGetVq_POECTraceFileName();
