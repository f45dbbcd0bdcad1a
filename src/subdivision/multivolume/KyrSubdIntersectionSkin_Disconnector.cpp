// The position of an intersection skin against a disconnector (a wire body, a list of model
// edges, or the three-dimensional disconnector of the other operand), read from its scar: every
// scar edge lies on the disconnector and tells on which side the skin is. All scar edges must
// agree; a contradiction is answered INCOMPATIBLE when the caller tolerates it, raised
// otherwise.

#include <exception>

#include "KyrEdge.h"
#include "KyrListTypes.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayEdgeCurveP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayIntersectionSkinP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdBooleanLevels.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdParameters.h"
#include "KyrSubdPropagatePositionIntError.h"
#include "KyrSubdSession.h"
#include "KyrSubdTwinEdgeData.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqWire.h"
#include "KyrVq_NOrx.h"

namespace {

// These codes separate the failures: kUnexpectedPosition is raised when scar edges on one wire
// disagree, kIncompatibleWires when the disagreement is between two wires. kOrientationOrSide
// covers both opposite scar sides in CombineScarPosition and an undetermined orientation in
// ComputePositionVsWire, so the code alone does not tell these two apart.
constexpr unsigned int kUnexpectedPosition = 0x20003;
constexpr unsigned int kOrientationOrSide = 0x20006;
constexpr unsigned int kIncompatibleWires = 0x20008;
// The caller's tolerance mode that asks for contradictions to be answered, not raised.
constexpr int kTolerate = -1;

// Only these two positions can contradict each other; unknown, unset and boundary give way to a
// side when scars are combined.
bool IsSide(KyrSubdPosition position) {
  return position == KyrSubdPositionOut || position == KyrSubdPositionIn;
}

// The model edge that a scar edge curve stands for.
KyrVqEdge* ClassEdge(KyrSubdEdge* edge) {
  // Null when the curve has no class or its class is not an edge. PropagatePositionThroughScar
  // skips such a scar, while ComputePositionVsWire raises an error.
  KyrVqCell* cell = edge->GetClass();
  return cell ? cell->CastToEdge() : nullptr;
}

// The boolean fast-run context of the running session, when it has one that is in use.
KyrSubdContextForFastRunExt* RunningFastRunContext() {
  // The session is tested before anything is read from it. A null result is a normal answer:
  // PropagatePositionThroughScar then applies no operand filter.
  if (KyrSubdSession::IsOutsideAnySubdSession()) return nullptr;
  if (KyrSubdSession::GetSubdSession() != KyrSubdBooleanTrue) return nullptr;
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSubdContextForFastRunExt* context = parameters ? parameters->_ContextForFastRun : nullptr;
  return context && context->GetStatus() != 0 ? context : nullptr;
}

}  // namespace

// One step of a fold over the scar: `position` is the result so far, and the return value is the
// result with this scar edge counted in. Callers start from Unset, which means that nothing has
// been counted yet, whereas Unknown means that edges were seen but none told a side.
KyrSubdPosition KyrSubdIntersectionSkin::CombineScarPosition(KyrSubdEdgeCurve* scar,
                                                             KyrSubdPosition position,
                                                             KyrSubdArrayEdgeP* restriction,
                                                             int toleranceMode) {
  if (!IsLive(scar)) KyrSubdBlockThrowInternalError();
  // A null restriction admits every scar edge, but an empty one admits none. A skipped edge still
  // turns Unset into Unknown, so a skin whose scar lies wholly outside the restriction ends as
  // Unknown, not Unset.
  if (restriction && (restriction->GetCount() == 0 || restriction->Find(scar) < 0))
    return position == KyrSubdPositionUnset ? KyrSubdPositionUnknown : position;
  const KyrSubdPosition own = scar->GetPositionVs3DDisconnector();
  if (IsSide(own)) {
    if (IsSide(position)) {
      if (position == own) return position;
      // Example: the result so far is Out and this edge says In. With toleranceMode -1 the answer
      // is Incompatible; with any other mode the error below is raised.
      if (toleranceMode == kTolerate) return KyrSubdPositionIncompatible;
      KyrOrxOutput& out = KyrOrxOutput::GetOut();
      // The skin is saved for inspection when the debug switch asks for it.
      if (KyrVq_NOrx* debug = KyrVq_NOrx::GetDebug("BadIntersectionSkin")) {
        KyrListPtrKyrIOrxObject objects;
        if (KyrBody* body = KyrSubdBodyOfSkinFaces(this)) objects.Append(body);
        debug->SaveObjects(objects, "", 1);
      } else {
        out << "ErrorOnIncompatiblePositions ! Use:"
            << "\n";
        out << "set KyrVq_NOrx=1,home=E:\\tmp,all,keep=BadIntersectionSkin"
            << "\n\n\n";
      }
      // Reached from both branches above: saving the skin or printing the hint never replaces the
      // error.
      throw *KyrSubdPropagatePositionIntError(kOrientationOrSide).Setup(__FILE__, __LINE__);
    }
    // A first real side replaces an undecided result. Any other value is kept, notably
    // Incompatible, which a later edge must not overwrite.
    if (position == KyrSubdPositionUnknown || position == KyrSubdPositionBoundary ||
        position == KyrSubdPositionUnset)
      return own;
    return position;
  }
  // An edge that tells nothing never weakens a side already found; it only replaces Unset, so that
  // the first edge's own answer is recorded.
  if (own == KyrSubdPositionUnknown || own == KyrSubdPositionUnset)
    return position == KyrSubdPositionUnset ? own : position;
  // A scar edge may not itself be on the boundary of the disconnector, so this state is an
  // internal error even in the tolerant mode.
  if (own == KyrSubdPositionBoundary) KyrSubdBlockThrowInternalError();
  return position;
}

// Expands the model edges into all their occurrences, then folds only the scar edges found among
// them. The result is Unset for a skin without scar, Unknown when no scar edge is concerned, and
// otherwise what CombineScarPosition derives.
KyrSubdPosition KyrSubdIntersectionSkin::ComputePositionVsEdges(KyrListPtrKyrEdge* edges,
                                                                int toleranceMode) {
  if (!edges) KyrSubdBlockThrowInternalError();
  KyrSubdPosition position = KyrSubdPositionUnset;
  KyrSubdArrayEdgeP restriction;
  // This list counts from 1 to Size() inclusive, unlike the arrays below, which count from 0.
  // Entries without a model edge implementation are skipped.
  for (int i = 1; i <= edges->Size(); ++i) {
    KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge((*edges)[i]);
    if (!edge) continue;
    KyrSubdArrayMemEdgeP& occurrences = edge->GetSubdEdges();
    for (int k = 0; k < occurrences.GetCount(); ++k) restriction.Add(occurrences[k]);
  }
  for (int i = 0; i < _Scar.GetCount(); ++i) {
    position = CombineScarPosition(_Scar[i], position, &restriction, toleranceMode);
    if (position == KyrSubdPositionIncompatible) break;
  }
  return position;
}

// Below the version threshold only this skin's scar is read. From the threshold on, the scars of a
// whole group of linked skins feed one common position, so a skin can get its side from a
// neighbour. Without a configuration the level is 0.
KyrSubdPosition KyrSubdIntersectionSkin::ComputePositionVs3DDisconnector(
    int toleranceMode, KyrSoftwareConfiguration* configuration) {
  KyrSubdPosition position = KyrSubdPositionUnset;
  const int level =
      configuration ? configuration->GetOrxLevel("Fix_EdgeTwinning_In_ISCreation") : 0;
  static const int threshold = KyrSubdBooleanThresholdLevel("Fix_EdgeTwinning_In_ISCreation");
  if (level < threshold) {
    for (int i = 0; i < _Scar.GetCount(); ++i) {
      position = CombineScarPosition(_Scar[i], position, nullptr, toleranceMode);
      if (position == KyrSubdPositionIncompatible) return KyrSubdPositionIncompatible;
    }
    return position;
  }
  // The twinning fix: the skins that share the twin-less edge curves of a scar's model edge lie
  // on the same side, so their scars count as well.
  KyrSubdContextForFastRunExt* context = RunningFastRunContext();
  KyrSubdArrayIntersectionSkinP group;
  group.Add(this);
  // The group is a work list that grows during the loop: each skin may append others, so the count
  // must be read again on every pass. If A adds B and B adds C, all three are visited.
  for (int i = 0; i < group.GetCount(); ++i) {
    KyrSubdIntersectionSkin* skin = group[i];
    if (!skin) KyrSubdBlockThrowInternalError();
    skin->PropagatePositionThroughScar(position, group, toleranceMode, context);
  }
  if (position == KyrSubdPositionIncompatible) return KyrSubdPositionIncompatible;
  return position;
}

// Scar edges with a real twin contribute their position; the others serve only to find further
// skins for the group. Both `position` and `group` are shared with the caller's loop and updated
// in place.
void KyrSubdIntersectionSkin::PropagatePositionThroughScar(KyrSubdPosition& position,
                                                           KyrSubdArrayIntersectionSkinP& group,
                                                           int toleranceMode,
                                                           KyrSubdContextForFastRunExt* context) {
  for (int i = 0; i < _Scar.GetCount(); ++i) {
    KyrSubdEdgeCurve* scar = _Scar[i];
    if (!scar) KyrSubdBlockThrowInternalError();
    // Once the position is Incompatible, no edge is combined any more, so the contradiction
    // survives for the rest of the group.
    if (scar->HasARealTwinEdge() && position != KyrSubdPositionIncompatible) {
      position = CombineScarPosition(scar, position, nullptr, toleranceMode);
      continue;
    }
    KyrVqEdge* cls = ClassEdge(scar);
    if (!cls) continue;
    KyrSubdArrayMemEdgeP& occurrences = cls->GetSubdEdges();
    for (int k = 0; k < occurrences.GetCount(); ++k) {
      KyrSubdEdge* occurrence = occurrences[k];
      KyrSubdEdgeCurve* other = occurrence ? occurrence->CastToEdgeCurve() : nullptr;
      // Only another edge curve that has twin data but no real twin links two skins; one with a
      // real twin contributes through its own skin's scar instead.
      if (!other || other == scar || !other->GetTwinData() || other->HasARealTwinEdge()) continue;
      KyrSubdIntersectionSkin* shared = other->GetShared();
      if (!shared) continue;
      if (context && context->SkinsComeFromSameOperand(this, shared) != 1) continue;
      // The search before adding keeps each skin in the group once; without it two skins sharing
      // an edge would add each other forever.
      if (group.Find(shared) < 0) group.Add(shared);
    }
  }
}

// Finds for each scar edge its occurrence on a wire of `wireBody` and derives a side from
// orientations. Scar edges off the wire are ignored, and Unknown is returned when none lies on it.
// `flattening` stays -1 unless a contradiction makes DetectFlattened run.
KyrSubdPosition KyrSubdIntersectionSkin::ComputePositionVsWire(KyrVqBody* wireBody,
                                                               KyrVqBody* testBody,
                                                               int toleranceMode, int& flattening) {
  int level = 0;
  if (!KyrSubdSession::IsOutsideAnySubdSession())
    if (KyrSubdParameters* parameters = KyrSubdSession::GetParameters())
      if (parameters->_SoftwareConfiguration)
        level =
            parameters->_SoftwareConfiguration->GetOrxLevel("Orx_Versionning_Intersection_4Aretes");
  flattening = -1;
  KyrSubdPosition result = KyrSubdPositionUnknown;
  KyrVqWire* previous = nullptr;
  if (!wireBody) KyrSubdBlockThrowInternalError();
  wireBody->EnsureInverseCache(wireBody, "KyrSubdIntersectionSkin", 0);
  for (int i = 0; i < _Scar.GetCount(); ++i) {
    KyrSubdEdgeCurve* scar = _Scar[i];
    if (!scar) KyrSubdBlockThrowInternalError();
    KyrVqEdge* cls = ClassEdge(scar);
    if (!cls) KyrSubdBlockThrowInternalError();
    KyrSubdEdge* onWire = nullptr;
    KyrVqWire* wire = nullptr;
    KyrSubdArrayMemEdgeP& occurrences = cls->GetSubdEdges();
    for (int k = 0; k < occurrences.GetCount(); ++k) {
      KyrSubdEdge* occurrence = occurrences[k];
      KyrVqWire* candidate = occurrence ? occurrence->ReturnWire() : nullptr;
      if (!candidate || !candidate->HasUpwardPathToBody(wireBody)) continue;
      // At most one occurrence of a model edge may lie on the wires of this body; with two, the
      // side would be ambiguous.
      if (onWire) KyrSubdBlockThrowInternalError();
      onWire = occurrence;
      wire = candidate;
    }
    if (!onWire) continue;
    const KyrSubdBoolean left = scar->IsLeft();
    const KyrSubdBoolean vsClass = onWire->GetOriVsClass();
    const KyrSubdBoolean vsDomain = onWire->GetOriVsEdgeDomain();
    if (left == KyrSubdBooleanUnset || vsClass == KyrSubdBooleanUnset ||
        vsDomain == KyrSubdBooleanUnset)
      KyrSubdBlockThrowInternalError(kOrientationOrSide);
    // Each factor is a sign, so one reversal flips the side: 1 * -1 * 1 gives -1, and two
    // reversals cancel out. The product is later cast straight to a position, so the enumerators
    // of the two sides must stay 1 and -1.
    const int side =
        static_cast<int>(left) * static_cast<int>(vsClass) * static_cast<int>(vsDomain);
    if (side != 1 && side != -1) KyrSubdBlockThrowInternalError(kOrientationOrSide);
    if (IsSide(result) && side != static_cast<int>(result)) {
      if (testBody) testBody->EnsureInverseCache(testBody, "KyrSubdIntersectionSkin", 0);
      flattening = static_cast<int>(DetectFlattened(1));
      // Between different wires the tolerant mode is tested first, so even a flattened skin is
      // answered Incompatible. On a single wire toleranceMode has no influence: the version level
      // or the flattening decides between Unknown and an error.
      if (wire != previous) {
        if (toleranceMode == kTolerate) return KyrSubdPositionIncompatible;
        if (flattening == KyrSubdBooleanTrue) return KyrSubdPositionUnknown;
        throw *KyrSubdPropagatePositionIntError(kIncompatibleWires).Setup(__FILE__, __LINE__);
      }
      if (level >= KyrOrxVersionLevel_RemoveUnusefulMissing || flattening == KyrSubdBooleanTrue)
        return KyrSubdPositionUnknown;
      KyrSubdBlockThrowInternalError(kUnexpectedPosition);
    }
    result = static_cast<KyrSubdPosition>(side);
    previous = wire;
  }
  return result;
}

// Returns 1 or -1 from the skin's first face and its confused face, so the faces must have been
// linked beforehand, as LinkConfusedSkins does. Every other outcome is raised as an error.
int KyrSubdIntersectionSkin::OrientationVsShell(KyrVqShell* shell,
                                                const KyrSoftwareConfiguration* configuration) {
  const KyrSoftwareConfiguration* used =
      configuration ? configuration : KyrSubdSession::SafeGetConfig();
  const int level = used ? used->GetOrxLevel("Boolean_AllowMultiFaceBoundarySkins") : 0;
  static const int threshold = KyrSubdBooleanThresholdLevel("Boolean_AllowMultiFaceBoundarySkins");
  // Below the threshold a skin of several faces is refused. Above it, still only the first face is
  // read, and it answers for the whole skin.
  if (level < threshold && _SharedFaces.GetCount() > 1) KyrSubdBlockThrowInternalError();
  if (_PropagPosiVs3DDisco != KyrSubdPositionUnknown &&
      _PropagPosiVs3DDisco != KyrSubdPositionBoundary)
    KyrSubdBlockThrowInternalError();
  KyrSubdBoundingFace* first = _SharedFaces.GetCount() > 0 ? _SharedFaces[0] : nullptr;
  if (!IsLive(first)) KyrSubdBlockThrowInternalError();
  KyrSubdFace* confused = first->GetConfusedFace();
  if (!IsLive(confused)) KyrSubdBlockThrowInternalError();
  // The side shells are read from the container of the confused face when it has one, otherwise
  // from the face itself.
  KyrSubdOccurence* holder = confused->GetContainer() ? confused->GetContainer() : confused;
  KyrSubdFaceSurface* sides = holder->CastToFaceSurface();
  if (!sides) KyrSubdBlockThrowInternalError();
  const bool left = sides->GetLeftShell() != nullptr;
  const bool right = sides->GetRightShell() != nullptr;
  // Exactly one side must carry a shell; with both or neither, the side factor could not be
  // chosen.
  if (left == right) KyrSubdBlockThrowInternalError();
  const int side = left ? 1 : -1;
  // Example: a face reversed against the shell (-1), aligned with its confused face (1), with the
  // shell on the right (-1), gives 1. An undetermined factor of 2 makes the product neither 1 nor
  // -1 and is caught below.
  const int product = static_cast<int>(first->GetOriVsShell(shell)) *
                      static_cast<int>(first->GetOriVsConfusedFace()) * side;
  if (product != 1 && product != -1) KyrSubdBlockThrowInternalError();
  return product;
}

