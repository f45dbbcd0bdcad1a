#pragma once

// What the explicit check reports of a run say, read into plain values for the tests.

#include <string>
#include <vector>

#include "KyrExplicitCheckOperator.h"
#include "KyrExplicitReport.h"
#include "KyrIOrxObject.h"
#include "KyrListTypes.h"
#include "KyrRawColl.h"
#include "KyrUnicodeString.h"

/// What one report says.
struct KyrExplicitReportSeen {
  int type = 0;
  std::string name;
  int severity = 0;
  std::vector<double> values;
  std::vector<const KyrIOrxObject*> objects;
};

/// The reports of `op`'s last run, in their order.
inline std::vector<KyrExplicitReportSeen> KyrExplicitReportsSeen(
    const KyrExplicitCheckOperator& op) {
  KyrListPtrKyrPGMExplicitReport reports;
  op.GetListIfAnomalies(reports);
  std::vector<KyrExplicitReportSeen> seen;
  for (int k = 1; k <= reports.Size(); ++k) {
    KyrExplicitReportSeen s;
    s.type = reports[k]->GetType();
    KyrUnicodeString name;
    reports[k]->GetAnomalyMessage(name);
    s.name = name.CastToCharPtr();
    s.severity = reports[k]->GetSeverity();
    KyrRawColldouble values;
    reports[k]->GetListOfValues(values);
    for (int i = 1; i <= values.Size(); ++i) s.values.push_back(values[i]);
    KyrListPtrKyrIOrxObject objects;
    reports[k]->GetListOfObjectInAnomalies(objects);
    for (int i = 1; i <= objects.Size(); ++i) s.objects.push_back(objects[i]);
    seen.push_back(s);
  }
  return seen;
}
