// Disconnection of a shell after the topology intersection: the boundary step (loops cut off
// their adjacent faces, flatten treatment), the interior step (faces replaced by their pieces)
// and the building of the composite shell whose components describe how the shell falls apart.
#include "KyrFatEdgeFixed.h"
#include "KyrOrxVersionLevels.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayBoundingFaceP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdUpperDimContainer.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"

namespace {

// GetImportedSkins of the composite serves as the progress state: DisconnectInterior writes False
// on a composite it has just built and True as its last step.
constexpr int kStateDisconnected = KyrSubdBooleanTrue;
constexpr int kStateCreated = KyrSubdBooleanFalse;

// Whether the composite of `shell` says the shell is disconnected already: state 1 answers
// true, state -1 (or no composite) false; any other state is the frozen-state error.
bool AlreadyDisconnected(const KyrVqShell* shell) {
  const KyrSubdCompositeShell* composite = shell->GetComposite();
  if (!composite) return false;
  const int state = composite->GetImportedSkins();
  if (state == kStateCreated) return false;
  if (state == kStateDisconnected) return true;
  KyrSubdBlockThrowInternalError(0x20006);
}

// The touched answer of a face, which must be TRUE or FALSE.
bool FaceTouched(KyrSubdBoundingFace* face) {
  const KyrSubdBoolean touched = face->IsTouched();
  if (touched == KyrSubdBooleanTrue) return true;
  if (touched == KyrSubdBooleanFalse) return false;
  KyrSubdBlockThrowInternalError(0x20006);
}

KyrSubdBoundingFace* SubdFaceAt(const KyrVqShell* shell, int i) {
  KyrVqFace* face = shell->GetOrientedFaces()[i];
  return face ? face->GetSubdFace() : nullptr;
}

// The threshold of a version name: its per-name override, else the exported constant.
int Threshold(const char* name, int constant) {
  // The answer -2 stands for "no override"; any other value, 0 and -1 included, replaces the
  // constant.
  const int forced = Get_BOO_Versionning_OrxLevel(name);
  return forced == -2 ? constant : forced;
}

// The fast-run context of the session when it takes part (its status is not 0), null otherwise.
KyrSubdContextForFastRunExt* ActiveFastRunContext(KyrSubdParameters* parameters) {
  // Null covers both "no context" and "status says impossible", so callers test only the pointer.
  // The parameters themselves are read unchecked and must exist.
  KyrSubdContextForFastRunExt* context = parameters->_ContextForFastRun;
  return context && context->GetStatus() != KyrFastRunImpossible ? context : nullptr;
}

bool IsFrozenDomain(const KyrVqDomain* domain) { return domain->IsFrozen(); }

}  // namespace

// Runs the boundary step, then the interior step, inside one session. The order matters: the
// boundary answer decides whether the interior step may build the composite straight from the
// faces, and the boundary step may allocate `edges`, which the interior step reads. This method
// owns that list and frees it on both the normal and the throwing exit.
void KyrVqShell::Disconnect(int mode, KyrSubdBoolean side) {
  KyrSubdArrayVqEdgeP* edges = nullptr;
  try {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters*) {
      const KyrSubdBoolean boundary = DisconnectBoundaryAndFlattenTreatment(edges);
      DisconnectInterior(boundary, edges, mode, side);
    });
  } catch (...) {
    if (edges) {
      edges->Reset();
      delete edges;
    }
    throw;
  }
  if (edges) {
    edges->Reset();
    delete edges;
  }
}

// Cuts the loops of the touched faces, then treats the flattened ones. The answer is TRUE as soon
// as one touched face returns 1 from AdjacentDisconnectLoops. `edges` must be null on entry and
// stays null unless fat edges are on and at least one face is flattened; otherwise the caller
// receives a list to delete.
KyrSubdBoolean KyrVqShell::DisconnectBoundaryAndFlattenTreatment(KyrSubdArrayVqEdgeP*& edges) {
  if (edges) KyrSubdBlockThrowInternalError();
  KyrSubdBoolean result = KyrSubdBooleanFalse;
  // The capacity is at least 1, so a shell without faces still asks for a valid size.
  KyrSubdArrayBoundingFaceP toTreat(GetNbFaces() > 0 ? GetNbFaces() : 1);
  try {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      parameters->_CurrentShell = this;
      const KyrSoftwareConfiguration* configuration = parameters->_SoftwareConfiguration;
      if (!configuration) KyrSubdBlockThrowInternalError();
      const int level = configuration->GetOrxLevel("CutModelisableAndCuttingEdges");
      const bool fatEdges = KyrFatEdgeFixed(configuration, 1);
      // This leaves only the lambda: the method then answers FALSE with `edges` null, and an
      // existing composite is left alone.
      if (AlreadyDisconnected(this) || !IsTouched()) return;
      // Checked after the touched test, so a frozen shell is an error only when something has
      // touched it.
      if (IsFrozen()) KyrSubdBlockThrowInternalError(0x20006);
      if (KyrSubdCompositeShell* composite = GetComposite()) {
        // A composite still in its created state is rebuilt from the faces.
        composite->Destroy(KyrSubdBooleanTrue);
        delete composite;
        // The shell must forget the deleted composite, since later steps reach it through
        // GetComposite.
        SetComposite(nullptr);
      }
      // Has to come before the loop below, which reads the flattened value of each face.
      if (level >= KyrOrxVersionLevel_Split_FlattenFace) DetectFlattenedFaces();
      for (int i = 0; i < GetNbFaces(); ++i) {
        KyrSubdBoundingFace* face = SubdFaceAt(this, i);
        if (!face) continue;
        // There is no early exit once the result is TRUE, because every touched face must still
        // have its loops cut. The flattened test that follows also applies to untouched faces.
        if (FaceTouched(face) && face->AdjacentDisconnectLoops() == 1) result = KyrSubdBooleanTrue;
        if (face->GetFlattened() != 0) toTreat.Add(face);
      }
      if (fatEdges && toTreat.GetCount() > 0) edges = new KyrSubdArrayVqEdgeP(4);
      // A second loop, so that flatten treatment starts only when the loops of all the faces have
      // been cut. Without fat edges it receives a null list.
      for (int i = 0; i < toTreat.GetCount(); ++i) toTreat[i]->FlattenTreatment(edges);
      if (edges)
        for (int i = 0; i < edges->GetCount(); ++i)
          if ((*edges)[i]) (*edges)[i]->AddRef();
    });
  } catch (KyrError&) {
    for (int i = 0; i < GetNbFaces(); ++i)
      if (KyrSubdBoundingFace* face = SubdFaceAt(this, i)) face->RemoveCuttings();
    delete edges;
    // `edges` refers to the local pointer of Disconnect, whose own handler deletes it when not
    // null; clearing it here prevents a second delete.
    edges = nullptr;
    throw;
  }
  return result;
}

// Boundary step without session, flattening detection or treatment: flattened faces are only
// handed to the caller in `flattenedFaces`. For a touched face the loops are cut first, then twins
// are cleaned unless `noTwinCleaning` is set, and last, if `closeBoundaries` is set, its hermetic
// loops are closed.
KyrSubdBoolean KyrVqShell::DisconnectBoundary(KyrSubdArrayBoundingFaceP* flattenedFaces,
                                              int noTwinCleaning, int closeBoundaries) {
  if (!flattenedFaces) KyrSubdBlockThrowInternalError();
  KyrSubdBoolean result = KyrSubdBooleanFalse;
  for (int i = 0; i < GetNbFaces(); ++i) {
    KyrSubdBoundingFace* face = SubdFaceAt(this, i);
    if (!face) continue;
    if (FaceTouched(face)) {
      if (face->AdjacentDisconnectLoops() == 1) result = KyrSubdBooleanTrue;
      if (noTwinCleaning == 0) face->CleanBoundaryTwin(KyrSubdBooleanTrue);
      if (closeBoundaries != 0) {
        KyrVqLocatedDomains* domains = face->GetDomains();
        for (int d = 0; domains && d < domains->Size(); ++d) {
          KyrVqLoop* loop = (*domains)[d] ? (*domains)[d]->CastToLoop() : nullptr;
          if (loop && loop->IsHermetic() == KyrSubdBooleanTrue) loop->CloseBoundary();
        }
      }
    }
    if (face->GetFlattened() != 0) flattenedFaces->Add(face);
  }
  return result;
}

void KyrVqShell::DetectFlattenedFaces() {
  for (int i = 0; i < GetNbFaces(); ++i) {
    KyrSubdBoundingFace* face = SubdFaceAt(this, i);
    if (face && FaceTouched(face)) face->DetectFlattenedFaces();
  }
}

namespace {

// The working lists of one interior disconnection.
struct InteriorLists {
  // Snapshot of the faces of the shell, needed because faces are unlinked and linked during the
  // walk. An entry becomes null once its face is replaced, so the error path steps over it.
  KyrSubdArrayBoundingFaceP copy{12};
  // This list and the two new-face lists are filled only while the direct build is still possible,
  // and read only if it remains so to the end.
  KyrSubdArrayBoundingFaceP kept{12};
  KyrSubdArrayBoundingFaceP newFaces{12};
  KyrSubdArrayBoundingFaceP frozenNewFaces{12};
  // Pieces of the face under treatment only, emptied after each face; after an error it still
  // holds those of the face that failed.
  KyrSubdArrayOccurenceP pieces{4};
  KyrSubdArrayVqEdgeP flattened{4};
};

// Gives `composite` one more component and returns the skin attached to it. The face source -1 is
// the value with which DisconnectInterior accepts an existing composite of an untouched shell
// instead of calling CreateComposite.
KyrSubdIntersectionSkin* NewSkinOf(KyrSubdCompositeShell* composite) {
  auto* component = new KyrSubdComponentShell();
  auto* skin = new KyrSubdIntersectionSkin();
  composite->AppendComponent(component, KyrSubdBooleanTrue);
  skin->AddComponentShell(component);
  composite->SetFaceSource(-1);
  return skin;
}

}  // namespace

// Replaces each split face by its pieces, in this shell and in the one across the face, then
// describes the result in a composite. With `mode` 0 only the faces are updated and no composite
// is built. Otherwise the composite is filled directly from the sorted faces when nothing forbids
// it, or by propagating positions, and ends in state True.
void KyrVqShell::DisconnectInterior(KyrSubdBoolean boundaryDisconnected,
                                    KyrSubdArrayVqEdgeP* flattenedEdges, int mode,
                                    KyrSubdBoolean side) {
  // Declared outside the session so that the handler at the end can still read the lists.
  InteriorLists lists;
  try {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      parameters->_CurrentShell = this;
      const KyrSubdOperation operation = parameters->_OperationType;
      const KyrSoftwareConfiguration* configuration = parameters->_SoftwareConfiguration;
      KyrSubdContextForFastRunExt* context = ActiveFastRunContext(parameters);
      static KyrReadOnce<int> wallLimitsOnce;
      static KyrReadOnce<int> scarFixOnce;
      const int wallLimits = wallLimitsOnce.Get([] {
        return Threshold("WallLimits_On_MixedEdge", KyrOrxVersionLevel_WallLimits_On_MixedEdge);
      });
      const int scarFixLevel =
          scarFixOnce.Get([] { return Threshold("IS_ScarFix", KyrOrxVersionLevel_IS_ScarFix); });
      const int level = configuration ? configuration->GetOrxLevel("IS_ScarFix")
                                      : KyrSoftwareConfiguration::GetCurrentLevel();
      // With thresholds of, say, 10 for wall limits and 20 for the scar fix, a level of 15 gives 0
      // here and false for `scarFix`.
      const unsigned char oldWallLimits = level < wallLimits ? 1 : 0;
      const bool scarFix = level >= scarFixLevel;

      if (AlreadyDisconnected(this)) return;
      // Nothing was split in an untouched shell, so its faces stay as they are. When a composite
      // is wanted, each component must have a live skin, whose positions are set to unknown.
      if (!IsTouched()) {
        if (mode == 0) return;
        if (!GetComposite() || GetComposite()->GetFaceSource() != -1) CreateComposite();
        KyrSubdCompositeShell* composite = GetComposite();
        if (!composite) KyrSubdBlockThrowInternalError(0x2000c);
        for (int i = 0; i < composite->GetNbComponentShells(); ++i) {
          KyrSubdComponentShell* component = composite->GetComponents()[i];
          if (!component) KyrSubdBlockThrowInternalError(0x2000d);
          KyrSubdIntersectionSkin* skin = component->GetSkin();
          if (!KyrSubdOccurence::IsLive(skin)) KyrSubdBlockThrowInternalError();
          skin->SetPropagPosiVs3DDisco(KyrSubdPositionUnknown);
          skin->SetPosition(KyrSubdPositionUnknown);
        }
        composite->SetImportedSkins(KyrSubdBooleanTrue);
        return;
      }
      if (IsFrozen()) KyrSubdBlockThrowInternalError(0x20006);
      GetCopyOfFaces(lists.copy);

      KyrSubdUpperDimContainer* federator = GetFederator();
      // A shell that a fast-run substitution impacts is not rebuilt straight from its faces.
      bool direct = mode != 0 && boundaryDisconnected == KyrSubdBooleanFalse && federator &&
                    federator->CastToVolume() &&
                    (!context || !context->IsImpactedBySubstitution(this));

      for (int i = lists.copy.GetCount() - 1; i >= 0; --i) {
        KyrSubdBoundingFace* face = lists.copy[i];
        if (!KyrSubdOccurence::IsLive(face)) KyrSubdBlockThrowInternalError();
        const bool touched = FaceTouched(face);
        KyrVqShell* left = face->GetLeftShell();
        KyrVqShell* right = face->GetRightShell();
        if (left && right) direct = false;
        // Status 1 means the face stays whole and 2 that pieces replace it. An untouched face
        // keeps this initial 1 and so takes the kept branch.
        KyrSubdStatus status = static_cast<KyrSubdStatus>(1);
        if (touched) {
          status = face->DisconnectInterior(lists.pieces);
          if (status != 1 && status != 2) KyrSubdBlockThrowInternalError(0x20004);
        }
        if (status == 2) {
          // The context is told while the face is still linked to its shells.
          if (context) context->IntegrateShellDisconnection(face, &lists.pieces);
          KyrVqShell* other = nullptr;
          if (left && right) {
            if (left != this && right != this) KyrSubdBlockThrowInternalError();
            other = left == this ? right : left;
          }
          // Both shells drop the face and both take the pieces, each with the orientation relative
          // to itself; updating one alone would leave the two sides with different faces.
          UnlinkFace(face, 0);
          if (other) other->UnlinkFace(face, 0);
          for (int p = 0; p < lists.pieces.GetCount(); ++p) {
            KyrSubdOccurence* occurrence = lists.pieces[p];
            if (!occurrence) KyrSubdBlockThrowInternalError(0x2000d);
            KyrSubdBoundingFace* piece = occurrence->CastToFaceSurface();
            if (!piece || piece == face) KyrSubdBlockThrowInternalError();
            LinkFace(piece, piece->GetOriVsShell(this));
            if (other) other->LinkFace(piece, piece->GetOriVsShell(other));
            if (mode == 0) {
              piece->CleanBoundaryTwin(KyrSubdBooleanTrue);
            } else if (direct) {
              KyrVqLocatedDomains* domains = piece->GetDomains();
              KyrVqDomain* first = domains ? domains->FirstLoopFound() : nullptr;
              // The first loop sorts the piece: a frozen one goes with the pieces that share a
              // common skin, any other gets a component of its own.
              if (!first) KyrSubdBlockThrowInternalError();
              (IsFrozenDomain(first) ? lists.frozenNewFaces : lists.newFaces).Add(piece);
            }
          }
          if (face->IsModifiable() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
          // Cleared before the face is isolated, so that a later error does not call
          // RemoveCuttings on it.
          lists.copy[i] = nullptr;
          face->Isolate();
          KyrSubdOccurence* collected = face;
          KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
        } else {
          if (touched) {
            // The face was touched but not split, so its mark is cleared here; a split face leaves
            // the shell instead.
            face->ResetTouched();
            if (mode == 0)
              face->CleanBoundaryTwin(KyrSubdBooleanTrue);
            else
              face->CleanBoundaryTwinLoops();
          }
          if (direct) lists.kept.Add(face);
        }
        lists.pieces.Reset();
      }

      if (flattenedEdges) {
        for (int i = 0; i < flattenedEdges->GetCount(); ++i) {
          KyrVqEdge* edge = (*flattenedEdges)[i];
          if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
          // Edges left without engine edges have no curve to mark as scar. The references are
          // released in a separate loop, after the whole list has been read.
          if (edge->GetSubdEdgesCount() > 0) lists.flattened.Add(edge);
        }
        for (int i = 0; i < flattenedEdges->GetCount(); ++i) (*flattenedEdges)[i]->Release();
      }
      if (context) context->IntegratePositionningOfRegeneration();

      // Up to two frozen pieces are handled directly; a third sends the shell to propagation.
      // `direct` implies a nonzero mode, so mode 0 enters neither branch.
      if (direct && lists.frozenNewFaces.GetCount() < 3) {
        auto* composite = new KyrSubdCompositeShell();
        composite->SetShell(this);
        composite->SetImportedSkins(KyrSubdBooleanFalse);
        for (int i = 0; i < lists.newFaces.GetCount(); ++i) {
          KyrSubdBoundingFace* face = lists.newFaces[i];
          // GetShared gives the skin that already holds the face; skipping such a face keeps it
          // out of a second skin.
          if (face->GetShared()) continue;
          KyrSubdIntersectionSkin* skin = NewSkinOf(composite);
          skin->AddBoundingFace(face, face->GetOriVsShell(this));
          skin->CheckPositionCompatibility(this, KyrSubdBooleanFalse, KyrSubdBooleanFalse, 0,
                                           oldWallLimits);
        }
        // Created on first need, so no empty component appears. Two unshared new faces, one frozen
        // piece and three kept faces give three components: one for each new face and one common.
        KyrSubdIntersectionSkin* common = nullptr;
        for (int i = 0; i < lists.frozenNewFaces.GetCount(); ++i) {
          KyrSubdBoundingFace* face = lists.frozenNewFaces[i];
          if (face->GetShared()) continue;
          if (!common) common = NewSkinOf(composite);
          common->AddBoundingFace(face, face->GetOriVsShell(this));
          KyrVqLocatedDomains* domains = face->GetDomains();
          if (!domains || domains->Size() <= 0) {
            // Only a position still unset becomes unknown; one already found for the common skin
            // is kept.
            if (common->GetPropagPosiVs3DDisco() == KyrSubdPositionUnset) {
              common->SetPropagPosiVs3DDisco(KyrSubdPositionUnknown);
              common->SetPosition(KyrSubdPositionUnknown);
            }
            continue;
          }
          // The loops that the split made (not frozen) lead to the faces across the cut: a
          // closed cut strictly inside a frozen face leaves such a loop as a hole of the piece
          // that keeps the frozen outer loop. The loops of a face are no longer hermetised at
          // this stage (the shell intersection dishermetises them), so that flag cannot be
          // required here: the hole would be walked by nobody and its scar edges lost.
          for (int d = 0; d < domains->Size(); ++d) {
            KyrVqLoop* loop = (*domains)[d] ? (*domains)[d]->CastToLoop() : nullptr;
            if (loop && !loop->IsFrozen()) loop->AddAdjacentFacesVs3DDisconnector(common, this, 0);
          }
        }
        // Some of these faces may already be in a skin through the loops walked above; the rest
        // join the common one.
        for (int i = 0; i < lists.kept.GetCount(); ++i) {
          KyrSubdBoundingFace* face = lists.kept[i];
          if (face->GetShared()) continue;
          if (!common) common = NewSkinOf(composite);
          common->AddBoundingFace(face, face->GetOriVsShell(this));
          if (operation == KyrSubdOperationCompatible)
            common->CheckPositionCompatibility(this, KyrSubdBooleanFalse, KyrSubdBooleanFalse,
                                               scarFix ? common->GetSharedFaces().GetCount() : 0,
                                               oldWallLimits);
        }
      } else if (mode != 0) {
        auto* composite = new KyrSubdCompositeShell();
        composite->SetShell(this);
        composite->SetImportedSkins(KyrSubdBooleanFalse);
        // The composite is tied to the shell and in its created state before the propagation
        // starts.
        PropagatePositionVs3DDisconnector(KyrSubdBooleanTrue, side);
        for (int i = 0; i < lists.flattened.GetCount(); ++i) {
          KyrVqEdge* edge = lists.flattened[i];
          if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
          for (int e = 0; e < edge->GetSubdEdgesCount(); ++e) {
            KyrSubdEdge* subdEdge = edge->GetSubdEdges()[e];
            if (!subdEdge) KyrSubdBlockThrowInternalError(0x2000d);
            KyrSubdEdgeCurve* curve = subdEdge->CastToEdgeCurve();
            if (!KyrSubdOccurence::IsLive(curve)) KyrSubdBlockThrowInternalError();
            if (curve->GetScarCount() != 0) continue;
            KyrSubdBoundingFace* face = curve->RetrieveFace();
            if (!KyrSubdOccurence::IsLive(face)) KyrSubdBlockThrowInternalError();
            KyrSubdIntersectionSkin* skin = face->GetShared();
            // A face without a live skin is accepted only if it lies outside this shell; inside
            // it, the propagation should have reached the face, so this is an error.
            if (!KyrSubdOccurence::IsLive(skin)) {
              if (face->IsInShell(this, KyrSubdBooleanFalse) == KyrSubdBooleanTrue)
                KyrSubdBlockThrowInternalError();
              continue;
            }
            skin->SetScarEdgeCurve(curve, 1);
          }
        }
      }

      if (mode != 0) {
        if (!GetComposite()) KyrSubdBlockThrowInternalError(0x2000c);
        // Written last: from here on AlreadyDisconnected answers true and a further call returns
        // at once.
        GetComposite()->SetImportedSkins(KyrSubdBooleanTrue);
      }
    });
  } catch (KyrError&) {
    for (int i = 0; i < lists.copy.GetCount(); ++i)
      if (lists.copy[i]) lists.copy[i]->RemoveCuttings();
    for (int i = 0; i < lists.pieces.GetCount(); ++i) {
      KyrSubdBoundingFace* piece = lists.pieces[i] ? lists.pieces[i]->CastToFaceSurface() : nullptr;
      if (!piece) continue;
      KyrSubdBoolean unused = KyrSubdBooleanUnset;
      // A piece may name a shell whose face list does not hold it yet, if the error came between
      // its creation and its linking. Find answers below 0 in that case and the side is cleared.
      if (KyrVqShell* left = piece->GetLeftShell())
        if (left->GetOrientedFaces().Find(piece, unused) < 0) piece->SetLeftShell(nullptr);
      if (KyrVqShell* right = piece->GetRightShell())
        if (right->GetOrientedFaces().Find(piece, unused) < 0) piece->SetRightShell(nullptr);
    }
    throw;
  }
}
