/*
 * Records reports in two process-wide variables, a running count and the latest code.
 */
#include "KyrOrxInternalErrorReport.h"

namespace {
long gCount = 0;
int gLastCode = 0;
}  // namespace

void orxier(int code) {
  ++gCount;
  gLastCode = code;
}

namespace KyrOrxInternalErrorReportHooks {
long Count() { return gCount; }
// A report with code 0 also answers 0 here; a Count above 0 tells it from no report.
int LastCode() { return gLastCode; }
void Reset() {
  gCount = 0;
  gLastCode = 0;
}
}  // namespace KyrOrxInternalErrorReportHooks
