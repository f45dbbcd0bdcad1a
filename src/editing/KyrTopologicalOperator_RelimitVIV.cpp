// The relimitation of isolated vertices by a trimming body: each vertex-in-volume domain is
// kept or dropped by the position of its point against the volumes of the trimming body.

#include <exception>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPoint.h"
#include "KyrRelimitRun.h"
#include "KyrSubdBooleanCleaner.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdTypes.h"
#include "KyrSubdVolume.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInVolume.h"
#include "KyrVqVolume.h"

namespace {

// The position of `point` against the volumes of `trimming`: In at the first volume that holds
// it, else the answer of the last volume asked; Unset without volumes.
KyrSubdPosition PositionInVolumes(KyrVqBody* trimming, const KyrMathPoint& point) {
  // Volumes are gathered as the cells of dimension 3 of the trimming body.
  KyrListPtrKyrCell volumes;
  trimming->GetAllCells(volumes, 3);
  KyrSubdPosition position = KyrSubdPositionUnset;
  for (int i = 1; i <= volumes.Size(); ++i) {
    KyrVqVolume* volume = KyrOrxTopologyImpl::GetImplementVqVolume(volumes[i]);
    KyrSubdVolume* engine = volume ? volume->GetSubdVolume() : nullptr;
    if (!engine) KyrSubdBlockThrowInternalError(0x2000d);
    position = engine->CalculatePosition(point);
    // Only In ends the search; after Out the next volume may still hold the point. With answers
    // Out, In and a third volume left, the loop stops at the second and answers In.
    if (position == KyrSubdPositionIn) break;
  }
  return position;
}

// Whether `point` lies on one of the shells that are domains of `trimming` of their own.
bool OnSurfacicShell(KyrVqBody* trimming, const KyrMathPoint& point) {
  for (int i = 1; i <= trimming->GetNbDomains(); ++i) {
    auto* shell = dynamic_cast<KyrVqShell*>(trimming->GetDomainImpl(i));
    if (shell && shell->IsOnShell(point) == KyrSubdBooleanTrue) return true;
  }
  return false;
}

}  // namespace

// Sorts the domains of `vertices` one by one: a kept one is added to a new body, a dropped one is
// reported to the journal as a deletion. `mode` is the numeric value of the position to keep, In
// or Out.
KyrBody* KyrTopologicalOperator::RelimitVIV(KyrBody* trimming, KyrBody* vertices, int mode) {
  KyrGeoFactory* factory = GetFactory();
  KyrOrxJournalList* journal = GetJournal();
  if (!trimming || !vertices || !factory || !journal) KyrSubdBlockThrowInternalError(0x2000d);
  KyrVqBody* vqTrimming = KyrOrxTopologyImpl::GetImplementVqBody(trimming);
  KyrVqBody* vqVertices = KyrOrxTopologyImpl::GetImplementVqBody(vertices);
  if (!vqTrimming || !vqVertices) KyrSubdBlockThrowInternalError(0x2000d);
  KyrRelimitRun::SaveOperands("RelimitWires", trimming, vertices);
  KyrBody* result = factory->CreateBody(1, "", "KyrSubdRelimitSkin", 1317);
  KyrVqBody* vqResult = result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr;
  if (!vqResult) KyrSubdBlockThrowInternalError(0x2000d);

  // Declared outside the try, like the session, because both the handler and the normal end must
  // release it.
  KyrSubdGarbageCollector* ownCollector = nullptr;
  auto* session = new KyrSubdSession(KyrSubdBooleanTrue, 1);
  try {
    KyrSubdParameters* parameters =
        KyrRelimitRun::PrepareSession(vqResult, journal, GetSoftwareConfiguration(), ownCollector);
    vqResult->IsActiveBodyForDisjointBodies(vqTrimming, vqVertices);

    const int count = vqVertices->GetNbDomains();
    for (int i = 1; i <= count; ++i) {
      // A domain of another kind, one without cell uses, a cell that is no vertex and a vertex
      // without point each pass a null down this chain, so the one check on `point` catches them
      // all.
      auto* domain = dynamic_cast<KyrVqVertexInVolume*>(vqVertices->GetDomainImpl(i));
      KyrVqCell* cell = domain && domain->GetNbCellUses() > 0 ? domain->GetCellImpl(1) : nullptr;
      KyrVqVertex* vertex = cell ? cell->CastToVertex() : nullptr;
      KyrPoint* point = vertex ? vertex->GetPoint() : nullptr;
      if (!point) KyrSubdBlockThrowInternalError(0x2000d);
      const KyrMathPoint at = point->GetMathPoint();
      const KyrSubdPosition position = PositionInVolumes(vqTrimming, at);
      bool kept = position == KyrSubdPositionBoundary;
      // Only In and Out are compared with `mode`, so an Unset answer, from a trimming body without
      // volumes, cannot match it by number. A Boundary point was already kept, whatever the mode.
      if (!kept && (position == KyrSubdPositionIn || position == KyrSubdPositionOut))
        kept = static_cast<int>(position) == mode;
      // Shells outside the volumes get the last word: with `mode` at In, a point found Out is
      // still kept when it lies on one of them.
      if (!kept) kept = OnSurfacicShell(vqTrimming, at);
      if (kept) {
        vqResult->AddDomain(static_cast<KyrDomain*>(domain->GetInterface()), 3);
      } else {
        KyrListPtrKyrIOrxObject deleted;
        deleted.Append(vertex->GetInterface());
        journal->ReportDeletion(deleted);
      }
    }

    KyrSubdBooleanCleaner(vqTrimming, vqVertices, 1, this, nullptr, 1);
    // The parameters must let go of the run's own collector before it is dropped below, or they
    // would keep a pointer to it.
    if (ownCollector) parameters->_GarbageCollector = nullptr;
    session->SubdCleaner(nullptr);
    delete session;
  } catch (KyrError& error) {
    session->SubdCleaner(&error);
    delete session;
    KyrSubdBooleanCleaner(vqTrimming, vqVertices, 1, this, nullptr, 1);
    KyrRelimitRun::DropCollector(ownCollector);
    // No body is returned on failure, so the half-filled result is taken out of its factory here.
    KyrRelimitRun::RemoveFromItsFactory(result);
    // The error is caught by reference, so the source set here travels on with the rethrow.
    if (!KyrTopObjInternalError::IsNotYetBuilt(error)) error.SetSource("KyrSubdRelimitSkin", 1469);
    throw;
  }
  KyrRelimitRun::DropCollector(ownCollector);
  return KyrRelimitRun::KeepUnlessEmpty(result, vqResult, this);
}
