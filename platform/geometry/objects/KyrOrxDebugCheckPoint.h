#pragma once

/// The debug check point: the place where a debugging session stops to look at what the run
/// drew into its visualisation holders. This platform has no viewer: a check point is counted,
/// its label kept (test hooks), and the run goes on at once. A null label counts as "".
void KyrOrxDebugCheckPoint(const char* label);

/// Test hooks of the debug check point.
namespace KyrOrxDebugCheckPointHooks {
/// Number of check points met since the process started or since the last Reset().
int Count();
/// The label of the last check point ("" before the first).
const char* LastLabel();
/// Sets the count back to 0 and the label to "".
void Reset();
}  // namespace KyrOrxDebugCheckPointHooks
