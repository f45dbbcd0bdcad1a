/*
 * Runs the topology check-up on one model object and reports the anomalies as a count, as message
 * lines or as a list of cells. The public functions are thin forms of Check, which differ in the
 * name, the container and the outputs they pass. Check finds the model object behind the
 * interface, gives it to a TopologyCheck to run, then walks the records left in that object's
 * check-up service. A null output pointer means that the caller does not want that output.
 */
#include "KyrCheckTopology.h"

#include <ostream>
#include <string>
#include <vector>

#include "KyrCell.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrLinkedObjectsMngt.h"
#include "KyrOrxObject.h"
#include "KyrOrxnull.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqReport.h"
#include "KyrVq_CHECKUP.h"

namespace {
constexpr const char* kDefaultName = "TopologyCheck";

// The gatherer whose check is the check-up's explicit mode over the listed object.
class TopologyCheck final : public KyrLinkedObjectsMngt {
 public:
  TopologyCheck(KyrGeoFactory* factory, const char* name)
      : KyrLinkedObjectsMngt(factory), service_(name ? name : kDefaultName, 0) {}
  const std::vector<KyrVqReport*>& Records() const { return service_.GetListOfKyrVqReport(); }

 protected:
  // Answers -1 when nothing was gathered. Otherwise the service is initialised first, then checks
  // the listed objects against the gathered ones. The 0 answered here says that the check ran, not
  // that the object is sound: anomalies are found in the records.
  int CheckObjects() override {
    if (!GetGatheredObjects()) return -1;
    service_.InitCheckUp(GetFactory(), KyrVq_CHECKUP::kReportAll);
    std::vector<KyrOrxObject*> listed;
    // The model list counts from 1, while the vector handed to the service counts from 0.
    for (int k = 1; k <= GetListOfOrxObject().Size(); ++k)
      listed.push_back(GetListOfOrxObject()[k]);
    service_.CheckupExplicit(listed, *GetGatheredObjects());
    return 0;
  }

 private:
  KyrVq_CHECKUP service_;
};

// Runs the check; `found` receives each record's message and the cells it names.
int Check(KyrIOrxObject* object, const char* name, KyrOrxContainer* container,
          std::vector<std::string>* messages, KyrListPtrKyrCell* cells) {
  KyrOrxObject* model = object ? object->GetImplementationForType(1) : nullptr;
  if (!model) {
    KyrOrxnull(__FILE__, __LINE__);
    return -1;
  }
  auto* factory = dynamic_cast<KyrGeoFactory*>(container ? container : model->GetContainer());
  TopologyCheck check(factory, name);
  KyrListPtrKyrOrxObject listed;
  listed.Append(model);
  check.SetListOfOrxObject(listed);
  // A nonzero answer from Run and a platform error both become -1, and both leave before any
  // message or cell is added to the outputs.
  try {
    if (check.Run() != 0) return -1;
  } catch (KyrError& error) {
    // An error that IsNotYetBuilt recognises is passed on to the caller unflushed, so it is not
    // mistaken for a failed check.
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    return -1;
  }
  int count = 0;
  // The records are reached through the service inside `check`, so they are read while `check` is
  // still alive.
  for (const KyrVqReport* record : check.Records()) {
    if (!record) continue;
    ++count;
    if (messages) messages->push_back(record->BuildMessage(1));
    if (!cells) continue;
    for (int i = 0; i < record->GetNbObjects(); ++i) {
      KyrOrxObject* named = record->GetObject(i);
      auto* cell = named ? dynamic_cast<KyrCell*>(named->GetInterface()) : nullptr;
      // The search covers what the caller's list already held, so a cell present before the call
      // is not added again. The count is of records, not cells: two records naming the same cell
      // give 2 and one cell.
      if (cell && !cells->Locate(cell)) cells->Append(cell);
    }
  }
  return count;
}
}  // namespace

std::ostream& KyrCheckTopology(KyrIOrxObject* object, int& count, std::ostream& out) {
  std::vector<std::string> messages;
  // When the check answers -1 the messages are empty, so nothing is written and `count` alone
  // tells of the failure.
  count = Check(object, nullptr, nullptr, &messages, nullptr);
  for (const std::string& message : messages) out << message << "\n";
  return out;
}

int KyrTopologyObjectCheck(KyrIOrxObject* object, KyrOrxContainer* container) {
  return Check(object, nullptr, container, nullptr, nullptr);
}

int KyrTopologyObjectCheck(KyrIOrxObject* object, const char* name, KyrOrxContainer* container) {
  return Check(object, name, container, nullptr, nullptr);
}

int KyrTopologyObjectCheck(KyrIOrxObject* object, KyrListPtrKyrCell& cells,
                           KyrOrxContainer* container) {
  return Check(object, nullptr, container, nullptr, &cells);
}

int KyrTopologyObjectCheck(KyrIOrxObject* object, const char* name, KyrListPtrKyrCell& cells,
                           KyrOrxContainer* container) {
  return Check(object, name, container, nullptr, &cells);
}
