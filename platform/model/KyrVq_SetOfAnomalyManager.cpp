// The anomaly manager's bookkeeping of the watch of operators, and the check-up's generation of
// anomalies for it.

#include <set>
#include <string>
#include <utility>

#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrLinkedObjectsMngt.h"
#include "KyrListTypes.h"
#include "KyrOrxObject.h"
#include "KyrOrxnull.h"
#include "KyrVqReport.h"
#include "KyrVq_Anomaly.h"
#include "KyrVq_CHECKUP.h"
#include "KyrVq_SetOfAnomalyTracker.h"

namespace {
// The value exceeds a 32-bit int's range and becomes negative (-2147467259), so failure is tested
// with != 0, not > 0.
constexpr int kFailure = static_cast<int>(0x80004005);

// The state shared by all the manager's static methods. It owns the tracker and the table:
// RegisterTracker and UnregisterTracker delete what they replace or drop.
struct ManagerState {
  KyrVq_SetOfAnomalyTracker* tracker = nullptr;
  KyrOrxHashTableOfAnomaly* table = nullptr;
  bool inputCheckDone = false;
  std::set<std::pair<std::string, std::string>> authorized;
};

ManagerState& State() {
  static ManagerState state;
  return state;
}

// Kept outside ManagerState, so UnregisterTracker does not reset it.
bool sCompletedDisabled = false;

// The gatherer of the check-up's objects: it only gathers.
class Gatherer final : public KyrLinkedObjectsMngt {
 public:
  using KyrLinkedObjectsMngt::KyrLinkedObjectsMngt;

 private:
  int CheckObjects() override { return 0; }
};
}  // namespace

// Takes ownership of `tracker`. Registering the same pointer again keeps it alive, while another
// one (or null) deletes the former. The table, the input-check flag and the authorizations survive
// a change of tracker.
void KyrVq_SetOfAnomalyManager::RegisterTracker(KyrVq_SetOfAnomalyTracker* tracker) {
  ManagerState& state = State();
  if (state.tracker && state.tracker != tracker) delete state.tracker;
  state.tracker = tracker;
  if (!state.table) state.table = new KyrOrxHashTableOfAnomaly(33);
}

// Assigning a fresh state after the deletes clears the dangling pointers, the input-check flag and
// the authorizations together. With nothing registered the deletes act on null and do nothing.
void KyrVq_SetOfAnomalyManager::UnregisterTracker() {
  ManagerState& state = State();
  delete state.tracker;
  delete state.table;
  state = ManagerState();
}

KyrVq_SetOfAnomalyTracker* KyrVq_SetOfAnomalyManager::GetTracker() { return State().tracker; }

bool KyrVq_SetOfAnomalyManager::IsRegistered() { return State().tracker != nullptr; }

KyrOrxHashTableOfAnomaly* KyrVq_SetOfAnomalyManager::GetAnomalyTable() { return State().table; }

bool KyrVq_SetOfAnomalyManager::IsClosedConfig() {
  return State().tracker && State().tracker->IsClosedConfig() != 0;
}

bool KyrVq_SetOfAnomalyManager::IsCheckInputOperatorsDone() { return State().inputCheckDone; }

void KyrVq_SetOfAnomalyManager::SetCheckInputOperatorsDone(bool done) {
  State().inputCheckDone = done;
}

// A null string counts as "", here and in AuthorizeAnomalyForOperator, so both sides build the
// same key. Only an exact pair matches; there is no wildcard.
bool KyrVq_SetOfAnomalyManager::IsAuthorizedAnomalyForOperator(const char* operatorId,
                                                               const char* identifier) {
  return State().authorized.count({operatorId ? operatorId : "", identifier ? identifier : ""}) !=
         0;
}

void KyrVq_SetOfAnomalyManager::AuthorizeAnomalyForOperator(const char* operatorId,
                                                            const char* identifier) {
  State().authorized.insert({operatorId ? operatorId : "", identifier ? identifier : ""});
}

// A missing tracker counts as a failure. The done flag is not touched here; it changes through
// SetCheckInputOperatorsDone.
int KyrVq_SetOfAnomalyManager::CheckInput() {
  KyrVq_SetOfAnomalyTracker* tracker = State().tracker;
  const int status = tracker ? tracker->CheckInput() : kFailure;
  if (status != 0) KyrOrxnull(__FILE__, __LINE__);
  return status;
}

void KyrVq_SetOfAnomalyManager::SetResultBody(KyrIOrxObject* body) {
  if (State().tracker) State().tracker->SetResultBody(body);
}

int KyrVq_SetOfAnomalyManager::Run() {
  return State().tracker ? State().tracker->Run() : kFailure;
}

void KyrVq_SetOfAnomalyManager::ReInit(KyrOrxOperator* op) {
  if (State().tracker) State().tracker->ReInit(op);
}

// Routes an anomaly by the tracker's phase: recorded as an input anomaly while the input check is
// under way (1), otherwise classified by Find while a result body is checked. Outside both phases
// it is dropped.
void KyrVq_SetOfAnomalyManager::ReceiveAnomaly(KyrVq_Anomaly* anomaly) {
  KyrVq_SetOfAnomalyTracker* tracker = State().tracker;
  if (!tracker || !anomaly) return;
  if (tracker->IsCheckInput() == 1) {
    tracker->InsertInputAnomaly(anomaly);
  } else if (tracker->IsCheckResultBody()) {
    // Find requires this output, but neither it nor the returned position is used here.
    unsigned char found = 0;
    tracker->Find(anomaly, found);
  }
}

bool KyrVq_SetOfAnomalyManager::IsCheckingResults() {
  return State().tracker && State().tracker->IsCheckResultBody() && !sCompletedDisabled;
}

// Checks one finished object during a result check. What the check-up reports comes back through
// Generate to ReceiveAnomaly, and so to the tracker's Find.
void KyrVq_SetOfAnomalyManager::CheckCompletedObject(KyrIOrxObject* object) {
  if (!IsCheckingResults() || !object) return;
  KyrOrxObject* impl = object->GetImpl();
  if (!impl) return;
  KyrVq_CHECKUP checkUp("AfterRun", 0);
  // The cast gives a null owner when the container is not a geometry factory.
  checkUp.Generate(dynamic_cast<KyrGeoFactory*>(impl->GetContainer()), {impl}, 0);
}

// ---- The check-up's generation of anomalies.

void KyrVq_CHECKUP::DisableCompleted(unsigned char flag) { sCompletedDisabled = flag != 0; }

bool KyrVq_CHECKUP::IsCompletedDisabled() { return sCompletedDisabled; }

// Gathers the objects linked to `objects`, runs the explicit check on both, then turns each new
// report that names an object into an anomaly for the manager.
void KyrVq_CHECKUP::Generate(KyrGeoFactory* owner, const std::vector<KyrOrxObject*>& objects,
                             int kind) {
  InitCheckUp(owner, kind);
  Gatherer gatherer(owner);
  KyrListPtrKyrOrxObject listed;
  for (KyrOrxObject* object : objects) listed.Append(object);
  gatherer.SetListOfOrxObject(listed);
  gatherer.Run();
  // Counted before the check so that older reports are not sent again: with 3 before and 5 after,
  // only indexes 3 and 4 are handled.
  const size_t before = GetListOfKyrVqReport().size();
  if (gatherer.GetGatheredObjects()) CheckupExplicit(objects, *gatherer.GetGatheredObjects());
  const std::vector<KyrVqReport*> reports = GetListOfKyrVqReport();
  for (size_t i = before; i < reports.size(); ++i) {
    const KyrVqReport* report = reports[i];
    if (report->GetNbObjects() == 0) continue;
    std::vector<KyrOrxObject*> others;
    // Object 0 is the anomaly's main object, so the others start at 1. Reports without objects
    // were skipped above, as they have no object 0.
    for (int k = 1; k < report->GetNbObjects(); ++k) others.push_back(report->GetObject(k));
    std::vector<std::string> values;
    for (int k = 0; k < report->GetNbValues(); ++k) values.emplace_back(report->GetValue(k));
    KyrVq_Anomaly* anomaly =
        KyrVq_Anomaly::CreateAnomaly(report->GetName(), report->GetObject(0), others, values);
    KyrVq_SetOfAnomalyManager::ReceiveAnomaly(anomaly);
    // Drops this function's reference only after the manager has received the anomaly.
    anomaly->Release();
  }
}
