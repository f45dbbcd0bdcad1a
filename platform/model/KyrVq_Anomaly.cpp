#include "KyrVq_Anomaly.h"

#include <algorithm>
#include <set>
#include <utility>

#include "KyrOrxObject.h"
#include "KyrOrxOperator.h"

// ---- Anomalies.

KyrVq_Anomaly* KyrVq_Anomaly::CreateAnomaly(const char* identifier, KyrOrxObject* master,
                                            const std::vector<KyrOrxObject*>& objects,
                                            const std::vector<std::string>& values) {
  auto* anomaly = new KyrVq_Anomaly();
  anomaly->identifier_ = identifier ? identifier : "";
  anomaly->master_ = master;
  anomaly->objects_ = objects;
  anomaly->values_ = values;
  return anomaly;
}

void KyrVq_Anomaly::Release() {
  if (--references_ <= 0) delete this;
}

bool KyrVq_Anomaly::IsRemoved(bool flag) const {
  if (removed_) return true;
  if (!flag) return false;
  if (master_ && !master_->GetContainer()) return true;
  for (KyrOrxObject* object : objects_)
    if (object && !object->GetContainer()) return true;
  return false;
}

bool KyrVq_Anomaly::IsSame(const KyrVq_Anomaly& other) const {
  return identifier_ == other.identifier_ && master_ == other.master_ &&
         objects_ == other.objects_ && values_ == other.values_;
}

// ---- The table.

KyrOrxHashTableOfAnomaly::KyrOrxHashTableOfAnomaly(int size) {
  entries_.reserve(size > 0 ? static_cast<size_t>(size) : 0);
}

KyrOrxHashTableOfAnomaly::~KyrOrxHashTableOfAnomaly() {
  for (KyrVq_Anomaly* anomaly : entries_) anomaly->Release();
}

int KyrOrxHashTableOfAnomaly::Insert(KyrVq_Anomaly* anomaly) {
  if (!anomaly) return -1;
  const int held = LocateReturnPos(anomaly);
  if (held >= 0) return held;
  anomaly->AddRef();
  entries_.push_back(anomaly);
  return Size() - 1;
}

KyrVq_Anomaly* KyrOrxHashTableOfAnomaly::Get(int position) const {
  return position >= 0 && position < Size() ? entries_[static_cast<size_t>(position)] : nullptr;
}

void KyrOrxHashTableOfAnomaly::RemoveAt(int position) {
  if (position < 0 || position >= Size()) return;
  KyrVq_Anomaly* anomaly = entries_[static_cast<size_t>(position)];
  entries_.erase(entries_.begin() + position);
  anomaly->Release();
}

namespace {
template <class Match>
int FirstMatch(const std::vector<KyrVq_Anomaly*>& entries, const KyrVq_Anomaly* anomaly,
               Match match) {
  if (!anomaly) return -1;
  for (size_t i = 0; i < entries.size(); ++i) {
    const KyrVq_Anomaly* entry = entries[i];
    if (std::string(entry->GetIdentifier()) == anomaly->GetIdentifier() && match(*entry))
      return static_cast<int>(i);
  }
  return -1;
}

bool Holds(const KyrVq_Anomaly& entry, const KyrOrxObject* object) {
  if (entry.GetMasterObject() == object) return true;
  const auto& objects = entry.GetObjects();
  return std::find(objects.begin(), objects.end(), object) != objects.end();
}
}  // namespace

int KyrOrxHashTableOfAnomaly::LocateReturnPos(const KyrVq_Anomaly* anomaly) const {
  return FirstMatch(entries_, anomaly,
                    [&](const KyrVq_Anomaly& entry) { return entry.IsSame(*anomaly); });
}

int KyrOrxHashTableOfAnomaly::LocatePartial(const KyrVq_Anomaly* anomaly, int mode) const {
  return FirstMatch(entries_, anomaly, [&](const KyrVq_Anomaly& entry) {
    if (mode == 2) return Holds(entry, anomaly->GetMasterObject());
    return entry.GetMasterObject() == anomaly->GetMasterObject();
  });
}

int KyrOrxHashTableOfAnomaly::LocateWeak(const KyrVq_Anomaly* anomaly) const {
  return FirstMatch(entries_, anomaly, [](const KyrVq_Anomaly&) { return true; });
}

int KyrOrxHashTableOfAnomaly::LocateWithInclusion(const KyrVq_Anomaly* anomaly) const {
  return FirstMatch(entries_, anomaly, [&](const KyrVq_Anomaly& entry) {
    for (KyrOrxObject* object : anomaly->GetObjects())
      if (!Holds(entry, object)) return false;
    return true;
  });
}

// ---- The dynamic filter.

namespace {
std::set<std::pair<std::string, std::string>>& Authorizations() {
  static std::set<std::pair<std::string, std::string>> authorizations;
  return authorizations;
}
}  // namespace

KyrVq_SetOfAnomalies_DynamicFiltering*
KyrVq_SetOfAnomalies_DynamicFiltering::KyrCreate_SetOfAnomalies_DynamicFiltering(
    KyrOrxOperator* op) {
  if (!op) return nullptr;
  auto* filter = new KyrVq_SetOfAnomalies_DynamicFiltering();
  const char* id = op->GetOperatorId();
  filter->operatorId_ = id ? id : "";
  return filter;
}

bool KyrVq_SetOfAnomalies_DynamicFiltering::IsDynamicFilteringAuthorized(
    const KyrVq_Anomaly* anomaly) const {
  return anomaly && Authorizations().count({operatorId_, anomaly->GetIdentifier()}) != 0;
}

void KyrVq_SetOfAnomalies_DynamicFiltering::AuthorizeForOperator(const char* operatorId,
                                                                 const char* identifier) {
  Authorizations().insert({operatorId ? operatorId : "", identifier ? identifier : ""});
}

void KyrVq_SetOfAnomalies_DynamicFiltering::ResetAuthorizations() { Authorizations().clear(); }
