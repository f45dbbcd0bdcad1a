#pragma once

class KyrOrxOutput;

/// The trace output of the multi-process runner and its nodes: the modeler's standard trace
/// output (KyrOrxOutput::GetOut) until a worker silences it, a sink that keeps nothing
/// afterwards. A worker silences it for the rest of its process (in multithreading and debug
/// mode, the caller's own process); Restore makes the standard output the trace output again.
namespace KyrMProcTrace {
KyrOrxOutput& Out();
/// Whether the trace output is silenced.
bool IsSilenced();
void Silence();
void Restore();
}  // namespace KyrMProcTrace
