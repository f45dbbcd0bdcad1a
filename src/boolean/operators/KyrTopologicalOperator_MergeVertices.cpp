// The merge of two model vertices by the boolean toolbox: the engine vertices of the absorbed
// vertex move onto the kept vertex's points, the model merge follows, and the cutting
// redundancies that the merge leaves at the kept vertex go.

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrMacroPoint.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPoint.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTopologicalOperator.h"
#include "KyrTopology.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqVertex.h"

namespace {

constexpr const char* kLabel = "MergeVertices";

// The upward links of `body` are computed in its own context when they are not, then those of
// each entry of `touched` in the body's context.
void PrepareUpwardLinks(KyrBody* body, KyrListPtrKyrTopology* touched) {
  if (!body) return;
  KyrVqBody* vqBody = KyrOrxTopologyImpl::GetControlledVqBody(body);
  if (!vqBody) KyrSubdBlockThrowInternalError(0x2000d);
  if (vqBody->GetUpwardLinksBody() != vqBody) vqBody->EnsureInverseCache(vqBody, kLabel, 1);
  if (!touched) return;
  for (int i = 1; i <= touched->Size(); ++i) {
    KyrTopology* topology = (*touched)[i];
    if (!topology) continue;
    KyrVqTopology* implementation = KyrOrxTopologyImpl::GetImplementVqTopology(topology);
    if (!implementation) KyrSubdBlockThrowInternalError(0x2000d);
    implementation->EnsureInverseCache(vqBody, kLabel, 1);
  }
}

KyrMacroPoint* MacroPointOf(KyrVqVertex* vertex) {
  KyrMacroPoint* macro = dynamic_cast<KyrMacroPoint*>(vertex->GetPoint());
  if (!macro) KyrSubdBlockThrowInternalError(0x2000d);
  return macro;
}

}  // namespace

void KyrTopologicalOperator::MergeVertices(KyrVertex* kept, KyrVertex* absorbed, int macroPoints,
                                           KyrBody* body, KyrListPtrKyrTopology* touched) {
  if (kept == absorbed) return;
  if (!kept || !absorbed) KyrSubdBlockThrowInternalError(0x2000d);
  PrepareUpwardLinks(body ? body : GetCreationBody(), touched);

  KyrVqVertex* first = KyrOrxTopologyImpl::GetImplementVqVertex(kept);
  KyrVqVertex* second = KyrOrxTopologyImpl::GetImplementVqVertex(absorbed);
  if (!first || !second) KyrSubdBlockThrowInternalError(0x2000d);
  if (GetTraceMode() != 0)
    KyrOrxOutput::GetOut() << "MergeVertices " << static_cast<const void*>(first) << " et "
                           << static_cast<const void*>(second) << "\n";

  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  KyrSubdBooleanOperators::ReplaceVertexSupportsForMerge(first, second, configuration);

  if (macroPoints != 0) {
    KyrMacroPoint* into = MacroPointOf(first);
    KyrMacroPoint* from = MacroPointOf(second);
    // The points are taken first: gathering them must not walk a list that changes.
    KyrListPtrKyrPoint points = from->GetPoints();
    for (int i = 1; i <= points.Size(); ++i)
      if (points[i] && !into->Locate(points[i])) into->AddPoint(points[i]);
  }

  KyrOrxJournalList* journal = GetJournal();
  if (journal && GetVertexReporting()) {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      if (!parameters) KyrSubdBlockThrowInternalError(0x2000d);
      parameters->SetConfiguration(configuration);
      parameters->_JournalMode = 1;
      parameters->_Journal = journal;
      first->Merge(second, configuration);
    });
  } else {
    first->Merge(second, configuration);
  }

  KyrSubdBooleanOperators::EliminateCuttingRedondancies(kept);
}
