/*
 * Writes each report as one trace line and flushes it before returning.
 */
#include "KyrVqSelfCheck.h"

#include "KyrOrxOutput.h"

void KyrVqSelfCheck::Error(const char* where, const char* what, const char* action) {
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << where << " : " << what << " : " << action << "\n";
  out.Flush();
}
