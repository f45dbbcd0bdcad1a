/*
 * Counts to-do reports in one counter shared by the whole program; the record passed in is not
 * looked at.
 */
#include "KyrExtClonableAttributes.h"

namespace {
int todoReports = 0;
}  // namespace

void KyrExtClonableAttributes::TodoReport(const KyrExtClonableAttributes*) { ++todoReports; }

int KyrExtClonableAttributes::GetTodoReportCount() { return todoReports; }

void KyrExtClonableAttributes::ResetTodoReportCount() { todoReports = 0; }
