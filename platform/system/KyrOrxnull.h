#pragma once

/// The null report: an impossible null pointer (or an impossible state) was met. The report is
/// recorded and the caller goes on with its own fallback (null, 0, false).
void KyrOrxnull();

/// The same report, naming the source and line where it was made (null and 0 when none is given).
void KyrOrxnull(const char* sourceName, int line);

/// Test hooks of the null report.
namespace KyrOrxnullHooks {
/// Number of reports made since the process started or since the last Reset().
long Count();
/// Sets the counter back to 0.
void Reset();
/// When on, every report throws KyrOrxNullReported instead of returning, so that a test that
/// runs an operation end to end never lets an impossible null pass silently.
void SetThrowOnReport(bool on);
/// Whether reports currently throw.
bool ThrowOnReport();
}  // namespace KyrOrxnullHooks

/// Thrown by a null report when KyrOrxnullHooks::SetThrowOnReport(true) is in force. It derives
/// from no error class of the platform, so that no handler of the library takes it for its own.
struct KyrOrxNullReported {
  const char* sourceName;
  int line;
};
