// The warning the intersection code leaves when it had to stabilise a result by a fallback
// choice: copies of the edges concerned, and of each chain, in bodies of their own so that the
// warning still shows them once the engine's temporary topology is gone.

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCloneManager.h"
#include "KyrCreateTopCreateDomains.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrSubdArrayArrayEdgePP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdProjectedChains.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTopData.h"
#include "KyrTopToolsCreateDomains.h"
#include "KyrVqCell.h"

namespace {

constexpr const char* kCatalog = "KyrTopologicalObjects";
constexpr const char* kStabilization = "TopObInBoolWarningStabilization_ERR_4700";

// A null entry of an array the warning walks: the engine's internal error under the source
// "KyrSubdIntersect" and the place of the walk.
[[noreturn]] void NullEntry(int line) {
  throw *KyrSubdInternalError(0x2000d).Setup("KyrSubdIntersect", line);
}

// The public interface of the model edge of `edge`; a null edge raises 0x2000d at `nullLine`,
// one without model edge the engine's internal error.
KyrIOrxObject* ModelEdgeOf(KyrSubdEdge* edge, int nullLine) {
  if (!edge) NullEntry(nullLine);
  KyrVqCell* model = edge->GetClass();
  KyrIOrxObject* itf = model ? model->GetInterface() : nullptr;
  if (!itf) KyrSubdBlockThrowInternalError();
  return itf;
}

// Domains made on `body` from `cells`, each used with orientation 1.
void BuildDomains(KyrBody* body, const KyrListPtrKyrCell& cells, const KyrTopData& data) {
  KyrRawCollint orientations;
  orientations.Append(1);
  KyrListPtrKyrDomain domains;
  KyrTopToolsCreateDomains* tool =
      KyrCreateTopCreateDomains(body, cells, orientations, &domains, data);
  if (!tool) KyrSubdBlockThrowInternalError();
  tool->Run();
  tool->Release();
}

}  // namespace

void KyrSubdAppendStabilizationWarning(KyrSubdArrayEdgeP* edges, KyrSubdArrayArrayEdgePP* chains) {
  if (!edges || !chains) KyrSubdBlockThrowInternalError();
  KyrGeoFactory* factory = GetFactory();
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) KyrOrxnull(__FILE__, __LINE__);
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  KyrBody* edgesBody = factory ? factory->CreateBody(1, "", __FILE__, __LINE__) : nullptr;
  if (!edgesBody) {
    KyrOrxnull(__FILE__, __LINE__);
    KyrSubdBlockThrowInternalError();
  }

  KyrListPtrKyrBody shown;
  KyrListPtrKyrBody shownChains;
  KyrTopData data(configuration);
  KyrListPtrKyrIOrxObject sources;
  KyrCloneManager manager(factory, 100, configuration);
  auto add = [&](KyrSubdEdge* edge, int nullLine) {
    KyrIOrxObject* itf = ModelEdgeOf(edge, nullLine);
    sources.Append(itf);
    manager.Add(itf);
  };
  for (int i = 0; i < edges->GetCount(); ++i) add((*edges)[i], 11983);
  const int count = edges->GetCount();
  for (int c = 0; c < chains->GetCount(); ++c) {
    KyrSubdArrayEdgeP* chain = (*chains)[c];
    if (!chain) NullEntry(11993);
    for (int i = 0; i < chain->GetCount(); ++i) add((*chain)[i], 11995);
  }
  manager.Run();
  auto image = [&](int k) {
    auto* copy = dynamic_cast<KyrCell*>(manager.ReadImage(sources[k]));
    if (!copy) KyrSubdBlockThrowInternalError();
    return copy;
  };

  KyrListPtrKyrCell copies;
  for (int k = 1; k <= count; ++k) copies.Append(image(k));
  BuildDomains(edgesBody, copies, data);
  shown.Append(edgesBody);

  int next = count + 1;
  for (int c = 0; c < chains->GetCount(); ++c) {
    KyrSubdArrayEdgeP* chain = (*chains)[c];
    if (!chain) NullEntry(12036);
    KyrBody* body = factory->CreateBody(1, "", __FILE__, __LINE__);
    if (!body) KyrSubdBlockThrowInternalError();
    KyrListPtrKyrCell chainCopies;
    for (int i = 0; i < chain->GetCount(); ++i) chainCopies.Append(image(next++));
    BuildDomains(body, chainCopies, data);
    shownChains.Append(body);
  }

  // The platform's diagnosis pairs each location with one input body, so the chains' bodies
  // cannot form a list of their own: they follow the edges' body among the locations, in chain
  // order.
  auto* diagnosis = new KyrOrxDiagnosis(kStabilization, kCatalog);
  for (const KyrListPtrKyrBody* list : {&shown, &shownChains})
    for (int i = 1; i <= list->Size(); ++i) diagnosis->AddLocation((*list)[i]);
  if (!parameters) {
    diagnosis->Release();
    KyrSubdBlockThrowInternalError();
  }
  try {
    parameters->AppendWarning(diagnosis);
  } catch (...) {
    diagnosis->Release();
    throw;
  }
  diagnosis->Release();
}
