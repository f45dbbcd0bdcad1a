// Relimitation of the two faces of a face/face intersection by the objects made from its
// solutions, and the diagnostic checks of the pair.

#include <exception>
#include <memory>

#include "KyrBody.h"
#include "KyrGeometricTypes.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxVersionLevels.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqCellP.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdFace.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInterFaceFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSmartManager.h"
#include "KyrSurface.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOpInError.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"

namespace {

// The same key names the error raised and the diagnosis attached to it.
constexpr const char* kFaceFaceFailed = "TopObInBoolFaceFaceFailed_ERR_4508";
constexpr const char* kCatalog = "KyrTopologicalObjects";

// The object on face 1's side that a result stands with.
KyrSubdOccurence* LinkOf(KyrSubdOccurence* result) {
  // A confused face is linked through its confused partner, any other result through its
  // intersector. A missing or dead partner raises, so callers can use the answer untested.
  if (!result) KyrSubdBlockThrowInternalError();
  KyrSubdOccurence* link = result->IsCF() == KyrSubdBooleanTrue
                               ? static_cast<KyrSubdFace*>(result)->GetConfusedFace()
                               : result->RetrieveIntersector();
  if (!KyrSubdOccurence::IsLive(link)) KyrSubdBlockThrowInternalError();
  return link;
}

// The relimitation of the engine occurrences: the raw results, on `other`'s side, are cut by
// `other` and their partners by `face`; the pieces that stay are appended to `pieces`.
void RelimitTopology(KyrSubdFace* face, KyrSubdFace* other, KyrSubdArrayOccurenceP& raw,
                     KyrSubdArrayOccurenceP& pieces) {
  face->RelimitTopology(other, &raw, &pieces);
}

// 1 infinite, -1 finite, 0 when the class is missing.
int InfinityOf(KyrSubdFace* face) {
  // Having 0 apart from -1 lets Relimit use 0 for "not yet asked" too, and ask again later.
  auto* model = face ? face->GetVqFace() : nullptr;
  if (!model) return 0;
  return model->GetInfinite() ? 1 : -1;
}

int Threshold(const char* name, int constant) {
  const int forced = Get_BOO_Versionning_OrxLevel(name);
  return forced != -2 ? forced : constant;
}
// The closed-surface rule's threshold, for the choice by surface pair.
int ClosedSurfaceThreshold() {
  static KyrReadOnce<int> once;
  return once.Get([] {
    return Threshold("Compatible_ClosedSurfacePriority",
                     KyrOrxVersionLevel_Compatible_ClosedSurfacePriority);
  });
}
int InfinitePlanesThreshold() {
  static KyrReadOnce<int> once;
  return once.Get([] {
    return Threshold("Intersect_InfinitePlanes", KyrOrxVersionLevel_Intersect_InfinitePlanes);
  });
}

bool IsEngineInternalError(const KyrError& error) {
  return error.IsAKindOf("KyrSubdInternalError");
}

// The diagnostic pair of a failed relimitation: the connection of the faces, then the check of
// the objects made between them.
void RunDiagnostics(KyrSubdFace* face1, KyrSubdFace* face2, KyrSubdArrayOccurenceP& made) {
  if (!face1) return;
  KyrSubdArrayVqCellP cells;
  // The connection fills the cells that the check then takes, so the two calls keep this order.
  face1->IsConnectedTo(face2, &cells);
  face1->ErrorInIntersectionCheck(face2, cells, made);
}

}  // namespace

// Lends the session a collector and a pending list if it has none, cuts one face by the other, and
// appends the pieces. Errors are held until the loans are taken back, and raised then.
void KyrSubdInterFaceFace::Relimit(KyrSubdArrayOccurenceP* pieces, KyrSubdSmartManager* manager) {
  // Without results nothing is cut, and the arguments are not even tested.
  if (!results_) return;
  if (!KyrSubdOccurence::IsLive(face1_) || !KyrSubdOccurence::IsLive(face2_) || !pieces)
    KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError();
  const int n = results_->GetCount();
  // Marks where the new pieces begin. If the caller's array already holds 4, the merging and the
  // infinite rule below look from index 4 on.
  const int first = pieces->GetCount();
  int infinity1 = 0, infinity2 = 0;

  KyrSubdGarbageCollector* ownCollector = nullptr;
  KyrSubdArrayOccurenceP* ownPending = nullptr;
  std::exception_ptr held;
  std::unique_ptr<KyrTopOpInError> replaced;

  try {
    // A collector already in place is used as it is and is not flushed here; only one made by this
    // call is.
    if (!parameters->_GarbageCollector) {
      ownCollector = new KyrSubdGarbageCollector;
      parameters->_GarbageCollector = ownCollector;
    }
    if (!parameters->_CurrentOccurences) {
      ownPending = new KyrSubdArrayOccurenceP;
      parameters->_CurrentOccurences = ownPending;
    }
    KyrSubdArrayOccurenceP& pending = *parameters->_CurrentOccurences;
    for (int i = 0; i < n; ++i) {
      KyrSubdOccurence* result = (*results_)[i];
      if (!result) KyrSubdBlockThrowInternalError();
      // Each result is followed by its partner, so two results give four entries. This is the list
      // the diagnostics read after a failure.
      pending.Add(result);
      pending.Add(LinkOf(result));
    }
    if (!configuration_) KyrSubdBlockThrowInternalError();
    const int level =
        configuration_->GetOrxLevel("Orx_Versionning_OptimizeFaceFaceOnIdenticalSurfaces");

    if (n >= 1) {
      bool fromFace2 = false;
      KyrSubdOccurence* only = (*results_)[0];
      // Starting from face 2 is considered just for a single result that is a confused face. In
      // all other cases face 1 is relimited.
      if (level >= KyrOrxVersionLevel_OptimizeFaceFaceOnIdenticalSurfaces && n == 1 && only &&
          only->IsCF() == KyrSubdBooleanTrue) {
        auto* confused = static_cast<KyrSubdConfusedFace*>(only);
        // Below this level both values stay 0. The tests on -1 and 1 then fail and face 1 is
        // relimited.
        if (level >= KyrOrxVersionLevel_Boolean_InfiniteOperand) {
          infinity1 = InfinityOf(face1_);
          infinity2 = InfinityOf(face2_);
        }
        const bool face2First = infinity2 == 1 && infinity1 == -1;
        // For a complete but not identical pair with a finite face 1, the face with more edges is
        // relimited: with 4 edges on face 1 and 6 on face 2, face 2 is taken.
        if (confused->GetIdentical() == KyrSubdBooleanFalse &&
            confused->GetComplete() == KyrSubdBooleanTrue && infinity1 == -1 &&
            face2_->GetNbEdges() > face1_->GetNbEdges()) {
          fromFace2 = true;
        } else if (!face2First && manager && infinity1 == -1 &&
                   manager->FindSurfaceSurface(face1_->GetSupportSurface(),
                                               face2_->GetSupportSurface())) {
          fromFace2 = RelimitsRecordedPairFromFace2(
              face1_->GetSupportSurface(), face2_->GetSupportSurface(), face1_->GetNbEdges(),
              face2_->GetNbEdges(), level);
        } else {
          // Otherwise face 2 is taken only when it is infinite and face 1 is finite.
          fromFace2 = face2First;
        }
      }
      if (fromFace2) {
        KyrSubdArrayOccurenceP linked;
        // With the faces swapped, the results have to be swapped for their partners as well. The
        // pieces made are then turned back through LinkOf, so the caller gets objects on the same
        // side in both cases.
        for (int i = 0; i < n; ++i) linked.Add(LinkOf((*results_)[i]));
        KyrSubdArrayOccurenceP made;
        RelimitTopology(face2_, face1_, linked, made);
        for (int i = 0; i < made.GetCount(); ++i) pieces->Add(LinkOf(made[i]));
      } else {
        RelimitTopology(face1_, face2_, *results_, *pieces);
      }
    }

    const int added = pieces->GetCount() - first;
    if (level >= KyrOrxVersionLevel_Boolean_IntersectionsOnCommonConfused && added > 1) {
      KyrSubdArrayOccurenceP fresh;
      // The new pieces are copied out before they are removed from the array. With first = 4 and 7
      // pieces, entries 4 to 6 are replaced by the merged ones and entries 0 to 3 stay.
      for (int i = first; i < pieces->GetCount(); ++i) {
        if (!(*pieces)[i]) KyrSubdBlockThrowInternalError();
        fresh.Add((*pieces)[i]);
      }
      KyrSubdArrayOccurenceP merged;
      face1_->ConcatenCutting(face2_, fresh, merged);
      if (pieces->GetCount() > 0) pieces->RemoveAllFrom(first);
      for (int i = 0; i < merged.GetCount(); ++i) {
        if (!merged[i]) KyrSubdBlockThrowInternalError();
        pieces->Add(merged[i]);
      }
    }
    // The count is taken again, as the merging may have changed it: two pieces merged into one
    // qualify here.
    if (level >= InfinitePlanesThreshold() && pieces->GetCount() - first == 1) {
      // A value of 0 means the face was not asked above, or had no model face; it is asked now.
      if (infinity1 == 0) infinity1 = InfinityOf(face1_);
      if (infinity2 == 0) infinity2 = InfinityOf(face2_);
      KyrSubdOccurence* piece = (*pieces)[first];
      // The one piece of two crossing planes is an intersection edge: its class is a model edge.
      KyrVqCell* model = piece ? piece->GetClass() : nullptr;
      if (infinity1 == 1 && infinity2 == 1 && model) model->SetInfinite(1);
    }
  } catch (const KyrError& error) {
    // A member not built yet passes as it is: neither the diagnostics nor the conversion may
    // hide it.
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) held = std::current_exception();
    // The diagnostics need the pending list of this call. When the list was already in the
    // session, they are skipped.
    if (ownPending && !held) {
      // A failure of the diagnostics themselves passes on, after the clean-up below.
      try {
        // An error thrown by the diagnostics takes the place of the first one.
        RunDiagnostics(face1_, face2_, *ownPending);
      } catch (...) {
        held = std::current_exception();
      }
    }
    // Errors of other kinds keep their identity. An engine internal error that the diagnostics did
    // not explain is replaced below by the face/face failure.
    if (!held && !IsEngineInternalError(error)) held = std::current_exception();
    if (!held) {
      replaced = std::make_unique<KyrTopOpInError>(kFaceFaceFailed, kCatalog);
      KyrListPtrKyrBody locations;
      KyrListPtrKyrBody inputs;
      for (KyrSubdFace* face : {face1_, face2_}) {
        if (!face) continue;
        KyrVqFace* shown = nullptr;
        KyrVqBody* body = nullptr;
        KyrBody* input = nullptr;
        KyrSubdFace::ExtractInBody(face, &shown, &body, &input);
        if (!body) continue;
        locations.Append(static_cast<KyrBody*>(body->GetInterface()));
        // The two lists are read in parallel, so a null is appended when the face shown is not the
        // face's own model face. Skipping the entry would shift the next input to the wrong
        // location.
        inputs.Append(shown && shown == face->GetVqFace() ? input : nullptr);
      }
      // If neither face leads to a body, the new error is raised without a diagnosis.
      if (locations.Size() > 0) {
        auto* diagnosis = new KyrOrxDiagnosis(kFaceFaceFailed, kCatalog);
        diagnosis->SetLocationWithInputBodies(locations, inputs);
        KyrListPtrKyrOrxDiagnosis diagnoses;
        diagnoses.Append(diagnosis);
        replaced->SetDiagnosisList(diagnoses);
      }
      const_cast<KyrError&>(error).Flush();
    }
  }

  // Clean-up, after an error too.
  if (ownCollector) {
    // The session lets go of the collector before it is deleted, so its parameters are not left
    // with a dangling pointer.
    parameters->_GarbageCollector = nullptr;
    if (ownCollector->GetCount() > 0) {
      // The caller's array is cleaned first, while the collector still holds its objects.
      pieces->CleanGarbage();
      ownCollector->Flush();
    }
    delete ownCollector;
  }
  if (ownPending) {
    parameters->_CurrentOccurences = nullptr;
    delete ownPending;
  }
  // At most one of the two is set, since the replacement is built only when nothing is held.
  if (held) std::rethrow_exception(held);
  if (replaced) KYR_THROW(*replaced);
}

void KyrSubdInterFaceFace::CheckIntersectionErrors() {
  KyrSubdArrayOccurenceP made;
  if (results_) {
    for (int i = 0; i < results_->GetCount(); ++i) {
      KyrSubdOccurence* result = (*results_)[i];
      if (!result) KyrSubdBlockThrowInternalError();
      // Unlike Relimit, which raises on a result without a live partner, this check passes over
      // dead results and dead partners. A null entry still raises.
      if (!KyrSubdOccurence::IsLive(result)) continue;
      KyrSubdOccurence* link = result->IsCF() == KyrSubdBooleanTrue
                                   ? static_cast<KyrSubdFace*>(result)->GetConfusedFace()
                                   : result->RetrieveIntersector();
      if (!KyrSubdOccurence::IsLive(link)) continue;
      made.Add(result);
      made.Add(link);
    }
  }
  RunDiagnostics(face1_, face2_, made);
}

// True means that face 2 is the one to relimit.
bool KyrSubdInterFaceFace::RelimitsRecordedPairFromFace2(const KyrSurface* surface1,
                                                         const KyrSurface* surface2, int edges1,
                                                         int edges2, int level) {
  if (!surface1 || !surface2) KyrSubdBlockThrowInternalError();
  if (level >= ClosedSurfaceThreshold()) {
    bool t1 = surface1->IsATypeOf(KyrGeometricTypes::kCone);
    bool t2 = surface2->IsATypeOf(KyrGeometricTypes::kCone);
    if (t1 != t2) {
      // A cone loses its priority against a surface closed in both directions. At most one of
      // these two lines can act, as just one surface is a cone here.
      if (t1 && surface2->IsClosedU() && surface2->IsClosedV()) t1 = false;
      if (t2 && surface1->IsClosedU() && surface1->IsClosedV()) t2 = false;
    }
    // Cone against plane gives true and plane against cone false, whatever the edge counts. Two
    // cones, or a cone that lost its priority, go on to the edge count.
    if (t1 != t2) return t1;
  }
  // Face 2 is chosen only when it has strictly more edges: 4 against 6 gives true, 5 against 5
  // false.
  return edges1 < edges2;
}
