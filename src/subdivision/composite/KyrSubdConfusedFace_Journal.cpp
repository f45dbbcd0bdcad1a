// The journal of a confused face: the cells made along its confusion limits (the intersection
// edges that hold them and the vertices at their ends) are journaled from the input cells.

#include "KyrCell.h"
#include "KyrListTypes.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBooleanLevels.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdConfusedFace_JournalWalk.h"
#include "KyrSubdConfusedLoop.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"

namespace {

int JournalUselessFaceLevel() {
  static KyrReadOnce<int> once;
  return once.Get([] { return KyrSubdBooleanThresholdLevel("Compatible_JournalUselessFace"); });
}

// The living confused edge partner of `edge`, null when none.
KyrSubdEdge* LiveConfusedEdge(KyrSubdEdge* edge) {
  KyrSubdEdge* partner = edge->GetConfusedEdge();
  if (!KyrSubdOccurence::IsLive(partner) || partner->IsCE() != KyrSubdBooleanTrue) return nullptr;
  return partner;
}

// Whether `edge` is reported by its cuttings: it lies on a bounding edge whose model edge has
// one engine edge or whose domain holds at most two edges; on a longer domain only inside a
// volume boolean from the level that journals useless faces.
bool ReportsByCuttings(KyrSubdIntersectionEdge* edge, int level, bool boolean) {
  if (edge->GetContainer()) return false;
  KyrSubdEdge* confused = LiveConfusedEdge(edge);
  KyrSubdOccurence* container = confused ? confused->GetContainer() : nullptr;
  if (!KyrSubdOccurence::IsLive(container)) return false;
  KyrSubdBoundingEdge* support = container->CastToBoundingEdge();
  KyrVqEdge* model = support ? support->GetVqEdge() : nullptr;
  if (!model) return false;
  if (model->GetSubdEdgesCount() == 1) return true;
  KyrVqEdgeDomain* domain = support->ReturnEdgeDomain();
  if (domain &&
      domain->GetNextEdgeInDomain(support) == domain->GetPreviousEdgeInDomain(support))
    return true;
  return boolean && level >= JournalUselessFaceLevel();
}

}  // namespace

void KyrSubdConfusedFace::BuildJournal(KyrOrxJournalList* journal) {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!journal || !parameters || !parameters->_SoftwareConfiguration)
    KyrSubdBlockThrowInternalError(0x2000d);
  KyrSoftwareConfiguration* configuration = parameters->_SoftwareConfiguration;
  const int level = configuration->GetOrxLevel("Orx_Versionning_Boolean_Perfo");
  const bool boolean = KyrSubdSession::GetSubdSession() == KyrSubdBooleanTrue;

  KyrSubdConfusionLimitWalk::EachLimit(this, [&](KyrSubdIntersectionEdge* inter) {
    JournalLimit(inter, journal, configuration, level, boolean);
  });
}

void KyrSubdConfusedFace::JournalLimit(KyrSubdIntersectionEdge* inter, KyrOrxJournalList* journal,
                                       KyrSoftwareConfiguration* configuration, int level,
                                       bool boolean) {
  if (level >= KyrOrxVersionLevel_InterTopo_ReportByCuttingsAlways &&
      ReportsByCuttings(inter, level, boolean)) {
    KyrSubdBooleanOperators::ReportEdgeByCuttings(configuration, inter, journal, boolean, true);
    return;
  }
  if (level >= KyrOrxVersionLevel_Boolean_Perfo) {
    KyrSubdOccurence* container = GetContainer();
    KyrCell* face = container ? container->GetClassItf() : nullptr;
    KyrCell* created = inter->GetClassItf();
    if (!face || !created) KyrSubdBlockThrowInternalError(0x2000d);
    KyrListPtrKyrIOrxObject parents;
    parents.Append(face);
    journal->ReportCreation(parents, created);
  }
  if (KyrSubdEdge* confused = LiveConfusedEdge(inter)) {
    // The ends of a confusion are limit vertices: without a class of their own, they stand for
    // the intersection vertex that is their limit, whose model vertex they give; the input cell
    // is that of the occurrence the intersection vertex lies in.
    for (KyrSubdBoundingVertex* vertex : {confused->GetStart(), confused->GetEnd()}) {
      KyrSubdOccurence* live = vertex;
      if (!IsLive(live)) continue;
      KyrVqCell* model = vertex->RetrieveClass();
      KyrCell* created = model ? static_cast<KyrCell*>(model->GetInterface()) : nullptr;
      if (!created) KyrSubdBlockThrowInternalError(0x2000d);
      KyrSubdConfusionLimitVertex* limit = vertex->CastToCLV();
      KyrSubdOccurence* on = limit ? limit->GetLimit() : vertex->GetContainer();
      KyrSubdOccurence* holder = IsLive(on) ? on->GetContainer() : nullptr;
      KyrCell* source = holder ? holder->GetClassItf() : nullptr;
      if (!source) continue;
      KyrListPtrKyrIOrxObject parents;
      parents.Append(source);
      KyrListPtrKyrIOrxObject deleted;
      if (level < KyrOrxVersionLevel_BooleanFace_ThroughCompatible || holder->GetDimension() == 0)
        deleted.Append(source);
      journal->ReportCreation(parents, created);
      if (deleted.Size() > 0) journal->ReportDeletion(deleted);
    }
    return;
  }
  inter->BuildJournalExtremities(journal);
}

// ---- Bars and connectors along the confusion border -----------------------------------------

namespace {

// Whether `face` is a confused face whose container's model face has infinite geometry.
bool OnInfinitePlane(KyrSubdFace* face) {
  if (!face || face->IsCF() != KyrSubdBooleanTrue) return false;
  KyrSubdOccurence* container = face->GetContainer();
  KyrVqCell* model = container ? container->GetClass() : nullptr;
  return model && model->HasInfiniteGeometry();
}

}  // namespace

// Two coincident infinite planes have no border to build: the model edges along the confusion
// are reported deleted instead. Otherwise every loop hands the call to its container edges.
void KyrSubdConfusedFace::AddConnectorsAndBars(KyrSubdBoolean flag,
                                               KyrSubdArrayConnectorP& connectors,
                                               KyrSubdArrayBarP& bars) {
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  const int level =
      configuration
          ? configuration->GetOrxLevel("Orx_Versionning_Boolean_AdjacentPositionOnConfusionBorder")
          : 0;
  if (level >= KyrOrxVersionLevel_Intersect_TwoConfusedInfinitePlane && OnInfinitePlane(this) &&
      OnInfinitePlane(_ConfusedFace)) {
    KyrOrxJournalList* journal = parameters ? parameters->_Journal : nullptr;
    if (!journal) return;
    KyrListPtrKyrIOrxObject deleted;
    KyrSubdConfusionLimitWalk::EachLimit(this, [&](KyrSubdIntersectionEdge* inter) {
      if (KyrCell* edge = inter->GetClassItf()) deleted.Append(edge);
    });
    if (deleted.Size() > 0) journal->ReportDeletion(deleted);
    return;
  }
  for (int i = 0; i < _FaceDomains.Size(); ++i) {
    auto* loop = dynamic_cast<KyrSubdConfusedLoop*>(_FaceDomains[i]);
    if (!loop) KyrSubdBlockThrowInternalError();
    loop->AddConnectorsAndBars(flag, connectors, bars);
  }
}
