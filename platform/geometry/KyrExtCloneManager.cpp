/*
 * Stores, in order of arrival, which attributes go from an object to its copy, and can feed the
 * pairs backwards into a clone manager. A reference is taken on each attribute as it is stored and
 * given back in the destructor, so the two must stay paired.
 */
#include "KyrExtCloneManager.h"

#include "KyrCloneManager.h"
#include "KyrListPtrOf.h"
#include "KyrOrxAttribute.h"
#include "KyrOrxnull.h"

KyrExtCloneManager::~KyrExtCloneManager() {
  for (Report& report : reports_)
    for (KyrOrxAttribute* attribute : report.attributes) attribute->Release();
}

void KyrExtCloneManager::TodoReportClonableAttribute(KyrIOrxObject* object, KyrIOrxObject* copy,
                                                     const KyrListPtrKyrOrxAttribute& attributes) {
  if (!object) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  if (attributes.Size() == 0) return;
  Report report{object, copy, {}};
  for (int i = 1; i <= attributes.Size(); ++i) {
    KyrOrxAttribute* attribute = attributes[i];
    // Null entries are dropped one by one, so a list of nulls still yields a report, with no
    // attributes.
    if (!attribute) continue;
    attribute->AddRef();
    report.attributes.push_back(attribute);
  }
  // Growing the vector may move the reports: a reference obtained from GetReport must not be kept
  // across this call.
  reports_.push_back(std::move(report));
}

const KyrExtCloneManager::Report& KyrExtCloneManager::GetReport(int position) const {
  static const Report kEmpty{nullptr, nullptr, {}};
  if (position < 1 || position > GetNbReports()) {
    KyrOrxnull(__FILE__, __LINE__);
    return kEmpty;
  }
  return reports_[position - 1];
}

void KyrExtCloneManager::FillCloneWithReverseAssoc(KyrCloneManager& clone) const {
  for (const Report& report : reports_)
    if (report.copy) clone.Add(report.copy, report.object);
}
