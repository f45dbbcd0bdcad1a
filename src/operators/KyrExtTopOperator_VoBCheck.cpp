// The volume-of-bodies check of the result after the run: the check operator is made on the
// single result, run, and each collision or self-intersection it finds becomes a warning of the
// operator located on a body made of the failing cells.

#include <cstdlib>
#include <memory>

#include "CallTopToolsCreateDomains.h"
#include "KyrBody.h"
#include "KyrExtTopOperator.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxVoBResult.h"
#include "KyrOrxVoBTool.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopData.h"
#include "KyrTopOperator.h"
#include "KyrTopRunSequenceServices.h"
#include "KyrTopVoBOperator.h"
#include "KyrTopVoBOperatorOrx.h"

namespace {

constexpr const char* kNonManifoldWarning = "TopObInBoolWarningNonManifoldEdges_ERR_4704";
constexpr const char* kCatalogue = "KyrTopologicalObjects";

// The extension of the check operator `vob`, null when it has none.
KyrTopVoBOperatorOrx* CheckExtensionOf(KyrTopVoBOperator* vob) {
  auto* impl = dynamic_cast<KyrTopVoBOperatorImpl*>(vob);
  return impl ? impl->GetOrx() : nullptr;
}

}  // namespace

// Prepares the check operator for the single result when the tool asks for a check, runs it
// (in the foreground, or in the background when the tool asks so and no operator was there
// before), then turns its findings into warnings when the configuration and the check operator
// let warnings be made.
void KyrExtTopOperator::_AfterRun_Check() {
  KyrTopRunSequenceServices::Get().OnStep(*this, "_AfterRun_Check");
  if (!IsVoBSupported()) return;
  KyrOrxVoBTool* tool = GetVoBTool();
  if (!tool) return;
  KyrTopOperator* op = dynamic_cast<KyrTopOperator*>(GetOperator());

  const KyrOrxVoBCheckOptions& options = tool->options;
  if (options.intersectionBetweenCells == 1 || options.geometricSelfIntersection == 1 ||
      options.nonManifoldCreation == 1) {
    AllocateVoBOptionControl();
    KyrTopData data = GetTopData();
    data.SetJournal(nullptr);
    KyrBody** bodies = nullptr;
    KyrOrxJournalList** journals = nullptr;
    int count = 0;
    GetAllResults(bodies, journals, count);
    std::unique_ptr<KyrBody*, decltype(&std::free)> bodiesHeld(bodies, &std::free);
    std::unique_ptr<KyrOrxJournalList*, decltype(&std::free)> journalsHeld(journals, &std::free);
    if (count == 1) {
      if (GetVoBOperator()) {
        if (tool->background == 1) tool->background = 0;
      } else {
        ReplaceVoBOperator(KyrCreateTopVoBOperator(GetFactory(), &data, bodies[0], options));
      }
      if (KyrTopVoBOperator* vob = GetVoBOperator()) {
        vob->SetJournalForCreation(GetTopData().GetJournal());
        KyrListPtrKyrBody inputs;
        if (op) op->GetInputBodies(inputs);
        vob->SetInputBodies(&inputs);
        AdaptVoBOptions();
        if (KyrTopVoBOperatorOrx* orx = CheckExtensionOf(vob)) orx->SetBodyToCheck(bodies[0]);
      }
    }
  }

  KyrTopVoBOperator* vob = GetVoBOperator();
  if (!vob) return;
  if (tool->background == 0) {
    vob->Run();
  } else {
    vob->RunInBackground();
  }

  KyrSoftwareConfiguration* configuration = GetTopData().GetSoftwareConfiguration();
  if (!configuration || configuration->GetOrxLevel("Orx_Versionning_WarningMode_UseVoB") <
                            KyrOrxVersionLevel_WarningMode_UseVoB)
    return;
  KyrTopVoBOperatorOrx* orx = CheckExtensionOf(vob);
  if (!orx || !orx->AreWarningsActive()) return;
  KyrListPtrKyrOrxVoBResult results;
  vob->GetVoBResults(results);
  for (KyrOrxVoBResult* result : results) {
    if (result && (result->options.intersectionBetweenCells == 1 ||
                   result->options.geometricSelfIntersection == 1)) {
      auto* diagnosis = new KyrOrxDiagnosis(kNonManifoldWarning, kCatalogue);
      // The location is a body of the failing cells found again; without one the warning goes
      // unlocated.
      KyrListPtrKyrCell cells;
      for (KyrCell* cell : result->failureCells)
        if (cell) cells.Append(cell);
      KyrRawCollint orientations;
      orientations.Append(1);
      KyrBody* location = cells.Size() > 0 ? CallTopToolsCreateDomains(GetFactory(), configuration,
                                                                       cells, orientations, 0)
                                           : nullptr;
      if (location) {
        KyrListPtrKyrBody locations;
        locations.Append(location);
        diagnosis->SetLocationWithInputBodies(locations, KyrListPtrKyrBody());
      }
      AppendWarning(diagnosis);
      diagnosis->Release();
    }
    delete result;
  }
}
