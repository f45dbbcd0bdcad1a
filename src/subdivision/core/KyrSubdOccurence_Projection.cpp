// The projection records that intersection vertices and intersection edges keep of the
// confused edges projected onto them.

#include <vector>

#include "KyrListTypes.h"
#include "KyrCrvLimits.h"
#include "KyrEdgeCurve.h"
#include "KyrEdgeCurveComputationCx2.h"
#include "KyrGeoFactory.h"
#include "KyrMapX.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdParameters.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrVqCell.h"

namespace {
KyrSubdConfusedEdge* LiveConfusedEdge(KyrSubdOccurence* edge) {
  if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError();
  KyrSubdConfusedEdge* confused = edge->CastToConfusedEdge();
  if (!confused) KyrSubdBlockThrowInternalError();
  return confused;
}
}  // namespace

KyrSubdArrayProjectionDataP* KyrSubdOccurence::GetProjectionSources() {
  if (IsIV() == KyrSubdBooleanTrue && CastToIntersectionVertex())
    return CastToIntersectionVertex()->GetProjectionData();
  if (IsIE() == KyrSubdBooleanTrue && CastToIntersectionEdge())
    return CastToIntersectionEdge()->GetProjectionSources();
  KyrSubdBlockThrowInternalError();
}

void KyrSubdOccurence::SetProjectionSources(KyrSubdArrayProjectionDataP* records) {
  if (IsIV() == KyrSubdBooleanTrue && CastToIntersectionVertex())
    return CastToIntersectionVertex()->SetProjectionData(records);
  if (IsIE() == KyrSubdBooleanTrue && CastToIntersectionEdge())
    return CastToIntersectionEdge()->SetProjectionSources(records);
  KyrSubdBlockThrowInternalError();
}

void KyrSubdOccurence::LinkProjectionData(KyrSubdProjectionData* record) {
  if (!record) KyrSubdBlockThrowInternalError();
  KyrSubdConfusedEdge* confused = LiveConfusedEdge(record->GetConfusedEdge());
  KyrSubdArrayProjectionDataP* sources = GetProjectionSources();
  if (!sources) {
    sources = new KyrSubdArrayProjectionDataP(2);
    if (!sources) KyrSubdBlockThrowInternalError();
    SetProjectionSources(sources);
  }
  sources->Add(record);
  confused->SetProjectionResult(this);
}

void KyrSubdOccurence::UnlinkProjectionData(KyrSubdConfusedEdge* edge) {
  LiveConfusedEdge(edge);
  KyrSubdArrayProjectionDataP* sources = GetProjectionSources();
  if (!sources) KyrSubdBlockThrowInternalError();
  bool found = false;
  for (int i = 0; i < sources->GetCount(); ++i) {
    KyrSubdProjectionData* record = (*sources)[i];
    if (!record || record->GetConfusedEdge() != edge) continue;
    edge->SetProjectionResult(nullptr);
    sources->RemoveByIndex(i);
    delete record;
    found = true;
    break;
  }
  // An empty array goes (the setter deletes the array it replaces, now without records).
  if (sources->GetCount() == 0) SetProjectionSources(nullptr);
  if (!found) KyrSubdBlockThrowInternalError();
}

namespace {

// The intersection vertex that the start (side 1) or end (side -1) limit of `edge` stands on.
KyrSubdIntersectionVertex* StandsOn(KyrSubdConfusedEdge* edge, int side) {
  KyrSubdBoundingVertex* limit = side == 1 ? edge->GetStart() : edge->GetEnd();
  KyrSubdConfusionLimitVertex* own = limit ? limit->CastToCLV() : nullptr;
  if (!KyrSubdOccurence::IsLive(own)) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionVertex* vertex = own->GetLimit();
  if (!KyrSubdOccurence::IsLive(vertex)) KyrSubdBlockThrowInternalError();
  return vertex;
}

KyrVqCell* ContainerClass(KyrSubdOccurence* vertex) {
  KyrSubdOccurence* container = vertex->GetContainer();
  return container ? container->RetrieveClass() : nullptr;
}

// Whether the record of confused edge `moving` (its limits standing on s2 and n2) duplicates
// the record of `held` (on s1 and n1), both in one container, at level `level`; merges the
// model vertices of the limits when they are found to coincide.
bool Duplicates(KyrSubdIntersectionVertex* s1, KyrSubdIntersectionVertex* n1,
                KyrSubdIntersectionVertex* s2, KyrSubdIntersectionVertex* n2, int level) {
  KyrVqCell* cs1 = s1->RetrieveClass();
  KyrVqCell* cn1 = n1->RetrieveClass();
  KyrVqCell* cs2 = s2->RetrieveClass();
  KyrVqCell* cn2 = n2->RetrieveClass();
  if (cs1 == cs2 && cn1 == cn2) return true;
  const bool startsTogether = ContainerClass(s1) == ContainerClass(s2);
  const bool endsTogether = ContainerClass(n1) == ContainerClass(n2);
  if (startsTogether && endsTogether) {
    if (level < KyrOrxVersionLevel_Projection_JoinCE) return true;
    const bool onBoundingVertex =
        (s1->GetContainer() && s1->GetContainer()->CastToBoundingVertex()) ||
        (n1->GetContainer() && n1->GetContainer()->CastToBoundingVertex());
    if (onBoundingVertex && level < KyrOrxVersionLevel_SmartProjection_HomogenizeConfusion)
      return true;
    if (level < KyrOrxVersionLevel_Projection_ConfusedCE) return false;
    auto coincide = [](KyrSubdIntersectionVertex* a, KyrSubdIntersectionVertex* b) {
      KyrSubdOccurence* container = a->GetContainer();
      if (container && container->CastToBoundingVertex()) return true;
      return a->ComputeReportDistance(b, -1.0) == 1;
    };
    if (!coincide(s1, s2) || !coincide(n1, n2)) return false;
    if (level >= KyrOrxVersionLevel_SmartProjection_HomogenizeConfusion) {
      if (cs1 && cs2 && cs1 != cs2) cs1->Merge(cs2, nullptr);
      if (cn1 && cn2 && cn1 != cn2 && cn2 != cs2) {
        if (cn1 == cs2) {
          if (cs1 && cs1 != cn2) cs1->Merge(cn2, nullptr);
        } else {
          cn1->Merge(cn2, nullptr);
        }
      }
    }
    return true;
  }
  if (startsTogether) return s1->GetIsoDimContainer() == KyrSubdBooleanTrue;
  if (endsTogether) return n1->GetIsoDimContainer() == KyrSubdBooleanTrue;
  return false;
}

// The mapping of `moved` names the curve of `from`, the edge it was projected onto, at one of its
// ends: the edge curve that the curves of `onto` and `from` share gives the map between them,
// and the mapping is composed with it so that it names the curve of `onto` instead. Nothing
// changes when the curves are one, when either is missing, or when the mapping does not name
// the curve of `from`. Curves that do not run along each other leave nothing to compose with:
// the generic internal error.
void MoveMappingOnto(KyrSubdConfusedEdge* moved, KyrSubdIntersectionEdge* onto,
                     KyrSubdIntersectionEdge* from, KyrSoftwareConfiguration* configuration) {
  KyrMapX* mapping = moved->GetProjectionMapping();
  if (!mapping) return;
  KyrCurve* mine = onto->GetCurveAndLimits(nullptr);
  KyrCurve* theirs = from->GetCurveAndLimits(nullptr);
  if (!mine || !theirs || mine == theirs) return;
  const bool readsTheirs = mapping->GetFirstCurve() == theirs;
  const bool givesTheirs = mapping->GetPairedCurve() == theirs;
  if (!readsTheirs && !givesTheirs) return;
  KyrCrvLimits mineLimits, theirLimits;
  onto->GetCurveAndLimits(&mineLimits);
  from->GetCurveAndLimits(&theirLimits);
  KyrGeoFactory* factory = GetFactory();
  KyrEdgeCurveComputationCx2* computation =
      KyrCreateEdgeCurveComputation(factory, configuration, mine, theirs);
  if (!computation) KyrSubdBlockThrowInternalError();
  KyrEdgeCurve* shared = nullptr;
  KyrMapX* composed = nullptr;
  try {
    // The limits come ordered on each curve; the ends of the other's that stand where this
    // curve's start and end do are paired with them (curves in opposite senses cross them).
    const KyrMathPoint start = mine->EvalPoint(mineLimits.GetLow());
    const bool crosswise = theirs->EvalPoint(theirLimits.GetHigh()).DistanceTo(start) <
                           theirs->EvalPoint(theirLimits.GetLow()).DistanceTo(start);
    computation->SetLimits(mineLimits.GetLow(), mineLimits.GetHigh(),
                           crosswise ? theirLimits.GetHigh() : theirLimits.GetLow(),
                           crosswise ? theirLimits.GetLow() : theirLimits.GetHigh());
    computation->SetTolerance(factory->GetResolution());
    computation->Run();
    shared = computation->GetEdgeCurve();
    KyrMapX toMine, toTheirs;
    if (!shared || !shared->FindCurve(mine, toMine) || !shared->FindCurve(theirs, toTheirs))
      KyrSubdBlockThrowInternalError();
    KyrMapX fromTheirs;
    if (!toTheirs.Inverse(fromTheirs)) KyrSubdBlockThrowInternalError();
    KyrMapX theirsToMine = toMine * fromTheirs;
    theirsToMine.SetCurves(theirs, mine);
    KyrMapX mineToTheirs;
    if (!theirsToMine.Inverse(mineToTheirs)) KyrSubdBlockThrowInternalError();
    mineToTheirs.SetCurves(mine, theirs);
    composed = givesTheirs ? KyrMapX::CreateComposition(theirsToMine, *mapping)
                           : KyrMapX::CreateComposition(*mapping, mineToTheirs);
  } catch (...) {
    if (shared) factory->Remove(shared);
    computation->Remove();
    throw;
  }
  factory->Remove(shared);
  computation->Remove();
  delete mapping;
  moved->SetProjectionMapping(composed);
}

}  // namespace

// The other occurrence's records move to this one, except those that stand for a confusion
// this occurrence holds already (same container and same limits): their confused edges go.
void KyrSubdOccurence::_MergeProjectionData(KyrSubdOccurence* other, KyrSubdBoolean orientation,
                                            KyrSubdBoolean* moved) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError();
  KyrSubdBoolean ignored = KyrSubdBooleanFalse;
  if (!moved) moved = &ignored;
  *moved = KyrSubdBooleanFalse;
  GetProjectionSources();
  KyrSubdArrayProjectionDataP* incoming = other->GetProjectionSources();
  if (!incoming || incoming->GetCount() == 0) return;

  // The loop runs over a copy: destroying a duplicate's confused edge takes its record out of
  // the other's array.
  std::vector<KyrSubdProjectionData*> records;
  for (int i = 0; i < incoming->GetCount(); ++i) records.push_back((*incoming)[i]);
  KyrVqCell* ownClass = RetrieveClass();
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  if (!ownClass || !configuration) KyrSubdBlockThrowInternalError();
  const int level = configuration->GetOrxLevel("Orx_Versionning_Posage_HomogenizeCuttings");
  KyrVqCell* otherClass = other->RetrieveClass();

  int count = 0;
  // The moved records leave the other's array, which goes when nothing else is left in it; this
  // runs on an error too, so that no record stays in two arrays.
  auto release = [&]() {
    KyrSubdArrayProjectionDataP* left = other->GetProjectionSources();
    if (!left) return;
    for (int k = 0; k < count && left->GetCount() > 0; ++k) left->RemoveByIndex(0);
    if (left->GetCount() == 0) other->SetProjectionSources(nullptr);
  };
  try {
    for (KyrSubdProjectionData* record : records) {
      KyrSubdConfusedEdge* e = LiveConfusedEdge(record ? record->GetConfusedEdge() : nullptr);
      KyrSubdOccurence* c = e->GetContainer();
      if (!IsLive(c)) KyrSubdBlockThrowInternalError();
      bool duplicate = false;
      KyrSubdArrayProjectionDataP* own = GetProjectionSources();
      for (int j = 0; own && j < own->GetCount() && !duplicate; ++j) {
        KyrSubdConfusedEdge* ej =
            LiveConfusedEdge((*own)[j] ? (*own)[j]->GetConfusedEdge() : nullptr);
        KyrSubdOccurence* cj = ej->GetContainer();
        if (!IsLive(cj)) KyrSubdBlockThrowInternalError();
        if (cj != c) continue;
        if (level < KyrOrxVersionLevel_Posage_HomogenizeCuttings) {
          duplicate = true;
          break;
        }
        duplicate =
            Duplicates(StandsOn(ej, 1), StandsOn(ej, -1), StandsOn(e, 1), StandsOn(e, -1), level);
      }
      if (duplicate) {
        e->Destroy(nullptr);
        KyrSubdOccurence* collected = e;
        AddInGlobalGarbageCollectorOrDelete(collected);
        continue;
      }

      if (!own) {
        own = new KyrSubdArrayProjectionDataP(2);
        SetProjectionSources(own);
      }
      own->Add(record);
      e->SetProjectionResult(this);
      const int sense = e->GetThisVsProjection();
      e->SetThisVsProjection(sense == 2 || orientation == 2
                                 ? static_cast<KyrSubdBoolean>(2)
                                 : static_cast<KyrSubdBoolean>(sense * orientation));
      ++count;
      PropagateMultiConfused(KyrSubdBooleanTrue);
      if (e->RetrieveClass() == otherClass) *moved = KyrSubdBooleanTrue;

      // A moved record's mapping reads the other's curve: it is to be read on this curve.
      KyrSubdIntersectionEdge* self = CastToIntersectionEdge();
      KyrSubdIntersectionEdge* from = other->CastToIntersectionEdge();
      if (self && from && level >= KyrOrxVersionLevel_Projection_ReportMapX)
        MoveMappingOnto(e, self, from, configuration);
      if (level >= KyrOrxVersionLevel_WiresOnShell_LogMultipleProjectionOnSameEdge &&
          parameters->_Journal && parameters->_EdgeReportingMode == 1 && self) {
        KyrVqCell* source = c->RetrieveClass();
        if (source) {
          KyrListPtrKyrIOrxObject parents;
          parents.Append(source->GetInterface());
          parameters->_Journal->ReportCreation(parents, ownClass->GetInterface());
        }
      }
    }

  } catch (...) {
    release();
    throw;
  }
  release();
}
