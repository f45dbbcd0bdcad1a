#include "KyrVq_CHECKUP.h"

#include "KyrVqReport.h"

namespace {
bool sExists = false;
const KyrOrxObject* sBody = nullptr;
int sDeleted = 0;
KyrVq_SetOfAnomalyManager sManager;
}  // namespace

bool KyrVq_CHECKUP::Exists() { return sExists; }

bool KyrVq_CHECKUP::IsActive(const KyrOrxObject* body) {
  if (body && KyrVq_SetOfAnomalyManager::IsCheckingResults()) return true;
  return sExists && body && (!sBody || sBody == body);
}

void KyrVq_CHECKUP::DeleteCompletionCheckUp() {
  if (!sExists) return;
  sExists = false;
  sBody = nullptr;
  ++sDeleted;
}

void KyrVq_CHECKUP::Create(const KyrOrxObject* body) {
  sExists = true;
  sBody = body;
}

int KyrVq_CHECKUP::GetDeletedCount() { return sDeleted; }

void KyrVq_CHECKUP::Reset() {
  sExists = false;
  sBody = nullptr;
  sDeleted = 0;
  sManager = KyrVq_SetOfAnomalyManager();
}

KyrVq_SetOfAnomalyManager* KyrVq_CHECKUP::GetSetOfAnomalyManager() { return &sManager; }

namespace {
KyrVq_CHECKUP::ExplicitCheckUp sExplicitCheckUp = nullptr;
}  // namespace

KyrVq_CHECKUP::~KyrVq_CHECKUP() {
  for (KyrVqReport* report : reports_) delete report;
}

void KyrVq_CHECKUP::SetExplicitCheckUp(ExplicitCheckUp checks) { sExplicitCheckUp = checks; }

KyrVq_CHECKUP::ExplicitCheckUp KyrVq_CHECKUP::GetExplicitCheckUp() { return sExplicitCheckUp; }

void KyrVq_CHECKUP::CheckupExplicit(const std::vector<KyrOrxObject*>& listed,
                                    const KyrOrxHashTable& gathered) {
  if (sExplicitCheckUp) sExplicitCheckUp(*this, listed, gathered);
}

void KyrVq_CHECKUP::AddReport(KyrVqReport* report) {
  if (report) reports_.push_back(report);
}
