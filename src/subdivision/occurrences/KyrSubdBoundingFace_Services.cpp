// Services of the bounding face to the shell and skin steps: a skin of its own, its place in its
// shells taken by another face, the boundary healer's propagation, the angle of two faces at a
// vertex, and whether the confusions cover it.

#include "KyrIOrxObject.h"
#include "KyrListTypes.h"
#include "KyrMathVector.h"
#include "KyrOrxJournalList.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdCheckParameters.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceWalk.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSurface.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {

constexpr int kReplacementItem = 23;

// `replacing` takes the place of `face` in every shell of its upward topology, with
// `orientation` against the side `face` has there (UNSET keeps that side: the shells hold faces
// with a side only), and `face` leaves the shell. The walk goes backwards, as each unlinking
// takes an entry out of the upward topology.
void ReplaceInEachShell(KyrSubdBoundingFace* face, KyrVqFace* replacing,
                        KyrSubdBoolean orientation) {
  KyrSubdBoundingFace::UpwardTopology& upward = face->GetUpwardTopology();
  for (int i = upward.GetCount() - 1; i >= 0; --i) {
    if (i >= upward.GetCount()) continue;
    KyrVqShell* shell = upward.GetShell(i);
    if (!shell) continue;
    const int tag = upward.GetTag(i);
    if (tag != 0 && tag != 1) KyrVqTopology::InvalidUpwardModelisation();
    const KyrSubdBoolean own = tag == 1 ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
    const KyrSubdBoolean side =
        orientation == KyrSubdBooleanUnset
            ? own
            : static_cast<KyrSubdBoolean>(tag == 1 ? orientation : -orientation);
    shell->AddFace(replacing, side);
    // The shell keeps what lies below the face active while it loses the face: the replacing
    // face has just taken its place on the same loops and edges.
    const bool keptActive = shell->IsKeepActiveOnLastRemoveFrom();
    shell->KeepActiveOnLastRemoveFrom(true);
    try {
      shell->UnlinkFace(face, 1);
    } catch (...) {
      shell->KeepActiveOnLastRemoveFrom(keptActive);
      throw;
    }
    shell->KeepActiveOnLastRemoveFrom(keptActive);
  }
}

// The session journal when engine results are to be journalled, else null.
KyrOrxJournalList* ReportingJournal() {
  if (KyrSubdSession::GetSubdSession() != KyrSubdBooleanTrue) return nullptr;
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters || parameters->_JournalMode != 1) return nullptr;
  return parameters->_Journal;
}

// Each loop of `face` cleans its scars against `skin`.
void CleanScarsAgainst(KyrSubdBoundingFace* face, KyrSubdIntersectionSkin* skin) {
  KyrVqLocatedDomains* domains = face->GetDomains();
  for (int i = 0; domains && i < domains->Size(); ++i) {
    KyrVqLoop* loop = (*domains)[i] ? (*domains)[i]->CastToLoop() : nullptr;
    if (loop) loop->CleanScar(skin);
  }
}

}  // namespace

KyrSubdBoolean KyrSubdBoundingFace::IsTotallyConfused() {
  if (GetIsoDimContentsCount() == 0) return KyrSubdBooleanFalse;
  KyrSubdArrayOccurenceP* lower = GetLowerDimContents();
  const int count = GetLowerDimContentsCount();
  if (!lower || count == 0) return KyrSubdBooleanTrue;
  for (int i = 0; i < count; ++i) {
    KyrSubdOccurence* content = lower->Data()[i];
    if (!content) KyrSubdBlockThrowInternalError();
    KyrSubdEdge* edge = content->CastToEdge();
    KyrSubdIntersectionEdge* cutting = edge ? edge->RetrieveIE() : nullptr;
    if (!cutting) KyrSubdBlockThrowInternalError();
    int limits = 0;
    for (int corner = 0; corner < 4; ++corner)
      if (cutting->GetConfusionLimit(corner)) ++limits;
    if (limits < 2) return KyrSubdBooleanFalse;
  }
  return KyrSubdBooleanTrue;
}

KyrSubdIntersectionSkin* KyrSubdBoundingFace::CreateOwnIntersectionSkin(
    KyrSubdCompositeShell* composite) {
  if (!composite) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionSkin* old = _Shared;
  const KyrSubdBoolean orientation = GetOriVsShared();
  // The face leaves its old skin's list too: a skin must not go on holding a face that names
  // another skin as its own.
  if (old) old->GetSharedFaces().Remove(this);
  _Shared = nullptr;
  auto* component = new KyrSubdComponentShell();
  composite->AppendComponent(component, KyrSubdBooleanTrue);
  auto* skin = new KyrSubdIntersectionSkin();
  skin->AddComponentShell(component);
  skin->AddBoundingFace(this, orientation);
  // Every edge of the face takes off the scars of the old skin and builds its scar again,
  // now against the new one.
  KyrSubdFaceWalk::ForEachBoundaryEdge(_FaceDomains, [&](KyrSubdBoundingEdge* edge) {
    KyrSubdEdgeCurve* curve = edge ? edge->CastToEdgeCurve() : nullptr;
    if (!curve || !curve->GetTwinData()) KyrSubdBlockThrowInternalError();
    // Only a scar that the old skin holds is taken off: the edge's count may stand for
    // another skin's scar as well.
    if (old && curve->GetScarCount() != 0 && old->GetScar().Find(curve) >= 0) {
      old->SetScarEdgeCurve(curve, -1);
      curve->TakeOffScarIS(old);
    }
    curve->BuildScar();
    return false;
  });
  return skin;
}

void KyrSubdBoundingFace::MoveToShell(KyrSubdBoundingFace* face, KyrSubdBoolean orientation) {
  KyrVqFace* replacing = IsLive(face) ? face->GetVqFace() : nullptr;
  if (!replacing) KyrSubdBlockThrowInternalError();
  ReplaceInEachShell(this, replacing, orientation);
}

void KyrSubdBoundingFace::ReplaceInShells(KyrSubdOccurence* occurrence,
                                          KyrSubdBoolean orientation) {
  if (!IsLive(occurrence)) KyrSubdBlockThrowInternalError();
  KyrVqFace* replacing = occurrence->GetClass() ? occurrence->GetClass()->CastToFace() : nullptr;
  if (!replacing) KyrSubdBlockThrowInternalError();
  ReplaceInEachShell(this, replacing, orientation);
  if (!_Shared) KyrSubdBlockThrowInternalError();
  CleanScarsAgainst(this, _Shared);
  if (KyrOrxJournalList* journal = ReportingJournal()) {
    KyrVqCell* own = GetClass();
    if (!own) KyrSubdBlockThrowInternalError();
    KyrListPtrKyrIOrxObject inputs;
    KyrListPtrKyrIOrxObject outputs;
    inputs.Append(own->GetInterface());
    outputs.Append(replacing->GetInterface());
    journal->Report(kReplacementItem, inputs, outputs);
  }
}

void KyrSubdBoundingFace::PropagateBoundaryCheck(KyrVqShell* shell, KyrSubdArrayFaceP* found,
                                                 KyrSubdArrayFaceP* visited, int repair) {
  if (!shell || !found || !visited) KyrSubdBlockThrowInternalError();
  found->Add(this);
  visited->Add(this);
  KyrSubdArrayFaceP reached;
  ExtractFacesFromShell(shell, KyrSubdBooleanTrue, &reached);
  for (int i = 0; i < reached.GetCount(); ++i) {
    KyrSubdFace* face = reached[i];
    if (!face) KyrSubdBlockThrowInternalError();
    if (visited->Find(face) >= 0) continue;
    KyrGeoFactory* factory = ::GetFactory();
    KyrSubdCheckParameters check(factory, KyrSubdBooleanFalse, KyrSubdBooleanFalse, nullptr);
    if (repair == 1) check.SetRepairMode();
    check.SetFullCheckMode(KyrSubdBooleanTrue);
    KyrSubdBoundingFace* bounding = face->CastToBoundingFace();
    if (face->CheckBoundaryIntersection(&check, KyrSubdBooleanTrue, KyrSubdBooleanTrue) ==
            KyrSubdBooleanTrue &&
        bounding) {
      bounding->SetHasCuttings(KyrSubdBooleanTrue);
      bounding->PropagateBoundaryCheck(shell, found, visited, repair);
    } else {
      visited->Add(face);
    }
  }
}

double KyrSubdBoundingFace::DotNormalsAtVertex(KyrSubdBoundingFace* other, KyrVqEdge* edge) {
  if (!IsLive(other) || !edge) KyrSubdBlockThrowInternalError();
  KyrVqVertex* vertex = nullptr;
  KyrVqVertex* end = nullptr;
  edge->GetVerticesImpl(&vertex, &end);
  KyrVqFace* mine = GetVqFace();
  KyrVqFace* theirs = other->GetVqFace();
  if (!vertex || !mine || !theirs) KyrSubdBlockThrowInternalError();
  KyrMathVector a;
  KyrMathVector b;
  unsigned char foundA = 0;
  unsigned char foundB = 0;
  mine->EvalNormal(vertex, a, foundA);
  theirs->EvalNormal(vertex, b, foundB);
  if (!foundA || !foundB) KyrSubdBlockThrowInternalError();
  short orientationA = 1;
  short orientationB = 1;
  if (!mine->GetSurface(&orientationA) || !theirs->GetSurface(&orientationB))
    KyrSubdBlockThrowInternalError();
  const bool leftA = GetLeftShell() != nullptr;
  const bool leftB = other->GetLeftShell() != nullptr;
  if (leftA != leftB) b = -b;
  if (orientationA != orientationB) b = -b;
  return a.Dot(b);
}
