#pragma once

/// The platform's internal-error report: an impossible state with a numeric code was met. The
/// report is recorded (see KyrOrxInternalErrorReportHooks) and the caller goes on.
void orxier(int code);

namespace KyrOrxInternalErrorReportHooks {
/// Number of reports since the start or the last Reset().
long Count();
/// The code of the last report (0 when none).
int LastCode();
void Reset();
}  // namespace KyrOrxInternalErrorReportHooks
