// The sewing of a skin: across each scar edge the skin that continues its material joins the
// composite shell being sewn (KEEP) and the skin on its own side goes (REMOVE); a continuing
// skin already kept in another free composite shell merges the two.

#include <vector>

#include "KyrIOrxObject.h"
#include "KyrListTypes.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTopOpInError.h"
#include "KyrVqEdge.h"

namespace {

// Each message key is raised together with its own catalog name: this one with kOperatorsCatalog,
// the impossible sewing with kObjectsCatalog. Keep the pairs matched when adding a message.
constexpr const char* kNoScar = "TopOpInSewSkinBoundaryNoLaid_ERR_6451";
constexpr const char* kOperatorsCatalog = "KyrTopologicalOperators";
constexpr const char* kImpossibleSewing = "TopObInBoolImpossibleSewing_ERR_4505";
constexpr const char* kObjectsCatalog = "KyrTopologicalObjects";

[[noreturn]] void ThrowImpossibleSewing() {
  KYR_THROW(KyrTopOpInError(kImpossibleSewing, kObjectsCatalog));
}

// The other edge curves of the model edge of `edge`, each alive, with twin data and outside
// `current` (else the internal error).
std::vector<KyrSubdEdgeCurve*> NeighboursOf(KyrSubdEdgeCurve* edge, KyrVqShell* current) {
  KyrVqEdge* model = edge->GetVqEdge();
  if (!model) KyrSubdBlockThrowInternalError(0x2000d);
  std::vector<KyrSubdEdgeCurve*> found;
  const KyrSubdArrayMemEdgeP& edges = model->GetSubdEdges();
  for (int i = 0; i < edges.GetCount(); ++i) {
    KyrSubdEdge* other = edges[i];
    // The list of the model edge also holds `edge` itself, so the size of the answer is one less
    // than the number of edge curves on that model edge.
    if (other == edge) continue;
    KyrSubdEdgeCurve* curve = other ? other->CastToEdgeCurve() : nullptr;
    if (!KyrSubdOccurence::IsLive(curve) || !curve->GetTwinData())
      KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdBoundingFace* face = curve->RetrieveFace();
    // Without a current shell this test is skipped. A null face passes here too and is only caught
    // by SkinAcross, once its edge has been chosen.
    if (current && face && face->IsInShell(current, KyrSubdBooleanFalse) == KyrSubdBooleanTrue)
      KyrSubdBlockThrowInternalError(0x2000d);
    found.push_back(curve);
  }
  return found;
}

// True and False multiply to -1, while two equal sides give 1. Unset is ruled out first, so an
// unknown side is never opposite to anything.
bool Opposite(KyrSubdBoolean a, KyrSubdBoolean b) {
  return a != KyrSubdBooleanUnset && b != KyrSubdBooleanUnset && a * b == -1;
}

// The live skin of the live face that `edge` bounds; the internal error otherwise.
KyrSubdIntersectionSkin* SkinAcross(KyrSubdEdgeCurve* edge) {
  KyrSubdBoundingFace* face = edge->RetrieveFace();
  if (!KyrSubdOccurence::IsLive(face)) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdIntersectionSkin* skin = face->GetShared();
  if (!KyrSubdOccurence::IsLive(skin)) KyrSubdBlockThrowInternalError(0x2000d);
  return skin;
}

// Links one new component to both ends, the composite shell and the skin. The orientation is given
// to the composite only.
void Join(KyrSubdIntersectionSkin* skin, KyrSubdCompositeShell* composite,
          KyrSubdBoolean orientation) {
  auto* component = new KyrSubdComponentShell();
  composite->AppendComponent(component, orientation);
  skin->AddComponentShell(component);
}

}  // namespace

// Walks the scar edge by edge and decides the skins across each one through their propagation
// position. Unknown is decided here, an equal decision is accepted, and a contradicting one raises
// the impossible sewing. Returns 1 when at least one merge with another composite shell took
// place, otherwise -1. An empty scar is an error, as is a scar where every edge is skipped.
int KyrSubdIntersectionSkin::Sew(KyrSubdMultiVolume* multiVolume,
                                 KyrSubdCompositeShell* composite, KyrSubdBoolean orientation) {
  if (!IsLive(multiVolume) || !composite) KyrSubdBlockThrowInternalError(0x2000d);
  if (_Scar.GetCount() == 0) KYR_THROW(KyrTopOpInError(kNoScar, kOperatorsCatalog));
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrVqShell* current = parameters ? parameters->_CurrentShell : nullptr;
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  // A configuration can only come from non-null parameters, so the later tests of this condition
  // may read `parameters` without checking it again.
  const bool journalEdges =
      configuration &&
      configuration->GetOrxLevel("Orx_Versionning_OptimizeFaceFaceOnIdenticalSurfaces") >=
          KyrOrxVersionLevel_Sewing_JournalShellShell &&
      parameters->_Journal && parameters->_JournalMode == 1;

  int result = -1;
  // Skins kept from now on join this shell. It starts as the caller's composite and becomes the
  // other shell after a merge, so that later scar edges feed the merged one.
  KyrSubdCompositeShell* receiving = composite;
  bool manifoldMet = false;
  for (int i = 0; i < _Scar.GetCount(); ++i) {
    KyrSubdEdgeCurve* edge = _Scar[i];
    if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
    const std::vector<KyrSubdEdgeCurve*> neighbours = NeighboursOf(edge, current);
    // Three or more neighbours mean a non-manifold edge, where no single continuation can be
    // chosen. For example, a model edge with four edge curves gives three neighbours and decides
    // nothing.
    if (neighbours.size() >= 3) continue;
    manifoldMet = true;
    const KyrSubdBoolean side = edge->IsLeft();
    KyrSubdEdgeCurve* continuing = nullptr;
    KyrSubdEdgeCurve* sameSide = nullptr;
    if (neighbours.empty()) KyrSubdBlockThrowInternalError(0x2000d);
    // A lone neighbour on the opposite side continues the material. Any other answer, an unset
    // side included, puts it on the same side.
    if (neighbours.size() == 1) {
      (Opposite(side, neighbours[0]->IsLeft()) ? continuing : sameSide) = neighbours[0];
    } else {
      KyrSubdEdgeCurve* first = neighbours[0];
      KyrSubdEdgeCurve* second = neighbours[1];
      // Two neighbours must face each other, so exactly one of them can be opposite to `edge`.
      // With side True, first True and second False, `second` continues and `first` is on the same
      // side. If the side of `edge` is unset, neither test holds and the error below is raised.
      if (!Opposite(first->IsLeft(), second->IsLeft())) KyrSubdBlockThrowInternalError(0x2000d);
      if (Opposite(side, first->IsLeft())) {
        continuing = first;
        sameSide = second;
      } else if (Opposite(side, second->IsLeft())) {
        continuing = second;
        sameSide = first;
      } else {
        KyrSubdBlockThrowInternalError(0x2000d);
      }
    }

    if (continuing) {
      KyrSubdIntersectionSkin* kept = SkinAcross(continuing);
      const KyrSubdPosition p = kept->GetPropagPosiVs3DDisco();
      // First visit of this skin: the position set here makes later scar edges that reach it take
      // the Keep branch, so it is not joined a second time.
      if (p == KyrSubdPositionUnknown) {
        kept->SetPropagPosiVs3DDisco(KyrSubdPositionKeep);
        kept->SetAction(KyrSubdPositionKeep);
        kept->SetToSimplify(KyrSubdBooleanTrue);
        Join(kept, receiving, orientation);
      } else if (p == KyrSubdPositionKeep) {
        // A merge is considered only while this skin has a single sharing. Otherwise a skin
        // already kept is simply accepted.
        if (_Sharings.GetCount() == 1) {
          KyrSubdArrayComponentShellP& sharings = kept->GetSharings();
          if (sharings.GetCount() != 2 || !sharings[0] || !sharings[1])
            KyrSubdBlockThrowInternalError(0x2000d);
          KyrSubdCompositeShell* c1 = sharings[0]->GetOwner();
          KyrSubdCompositeShell* c2 = sharings[1]->GetOwner();
          KyrVqShell* s1 = c1 ? c1->GetShell() : nullptr;
          KyrVqShell* s2 = c2 ? c2->GetShell() : nullptr;
          if (!s1 || !s2) KyrSubdBlockThrowInternalError(0x2000d);
          // When one of the two owners is already the composite being sewn, the skin is where it
          // belongs and nothing is merged.
          if (c1 != composite && c2 != composite) {
            KyrSubdArrayVqShellP& free = multiVolume->GetShells();
            const bool in1 = free.Find(s1) >= 0;
            const bool in2 = free.Find(s2) >= 0;
            // Exactly one of the two shells must be among the free shells of the multi-volume, and
            // that one becomes the target. Both or neither would leave the choice open, hence the
            // error.
            if (in1 == in2) KyrSubdBlockThrowInternalError(0x2000d);
            KyrSubdCompositeShell* target = in1 ? c1 : c2;
            if (!composite->GetShell()) KyrSubdBlockThrowInternalError(0x2000d);
            MoveFacesToShell(target->GetShell(), composite->GetShell(), orientation);
            KyrSubdArrayComponentShellP& components = composite->GetComponents();
            // Every skin of the composite gets a further component in the target. The target
            // differs from the composite, as tested above, so the joins do not lengthen the list
            // being walked.
            for (int c = 0; c < components.GetCount(); ++c) {
              KyrSubdIntersectionSkin* skin = components[c] ? components[c]->GetSkin() : nullptr;
              if (!skin) KyrSubdBlockThrowInternalError(0x2000d);
              Join(skin, target, orientation);
            }
            result = 1;
            receiving = target;
          }
        }
      } else {
        // The skin was already decided otherwise, for instance marked Remove from an earlier scar
        // edge, and cannot also be kept.
        ThrowImpossibleSewing();
      }
    }

    if (sameSide) {
      KyrSubdIntersectionSkin* removed = SkinAcross(sameSide);
      const KyrSubdPosition p = removed->GetPropagPosiVs3DDisco();
      // The boundary edges are reported only on the change from Unknown to Remove. A skin reached
      // again through another scar edge is already at Remove, so its edges are not reported twice.
      if (p == KyrSubdPositionUnknown) {
        removed->SetPropagPosiVs3DDisco(KyrSubdPositionRemove);
        removed->SetAction(KyrSubdPositionRemove);
        // Called once the skin carries its Remove position and action.
        removed->ReportDeletedBoundaryEdges();
      } else if (p != KyrSubdPositionRemove) {
        // This catches the reverse conflict: a skin kept through one edge and then found on the
        // removed side of another.
        ThrowImpossibleSewing();
      }
    }

    // The edge is journalled as deleted only where the continuing skin is the sole neighbour. With
    // a same-side skin present, nothing is reported here. NeighboursOf has already refused a null
    // model edge, so it is read directly.
    if (journalEdges && continuing && !sameSide) {
      KyrListPtrKyrIOrxObject deleted;
      deleted.Append(edge->GetVqEdge()->GetInterface());
      parameters->_Journal->ReportDeletion(deleted);
    }
  }
  // Every scar edge was non-manifold, so no skin across the scar was decided.
  if (!manifoldMet) KyrSubdBlockThrowInternalError(0x2000d);
  // Reached only when the whole scar went through without an error.
  _ToSimplify = KyrSubdBooleanTrue;
  return result;
}
