// Fillet ribbon creation: the ribbon sorter groups the fillet pieces into bones and joints, and
// each sorter bone becomes a bone fillet, each sorter joint a joint fillet with a side for each
// bone around it; a pairing group gathers the paired fillet faces.

#include <memory>

#include "KyrBody.h"
#include "KyrBoneFillet.h"
#include "KyrBoneFilletOrx.h"
#include "KyrCellManifoldGroupOperator.h"
#include "KyrCellManifoldsManager.h"
#include "KyrEdge.h"
#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFilletManifoldCreatorBase.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMLiveRibbonSorter.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrJointFillet.h"
#include "KyrJointFilletOrx.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPairingManifoldAttribute.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrDRepSeed.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldGroups.h"

namespace {

// Success is 0 in this code, and results are compared with 0, not tested by sign: this value is
// negative where long has 32 bits but positive where it has 64.
constexpr long kFail = static_cast<long>(0x80004005L);
// The fillet type the pieces report for a G2 (curvature-continuous) fillet.
constexpr int kG2PieceType = 11;

// Yields 0 whenever debugging is unavailable, so a caller can treat 0 as "switch off" without a
// separate check.
int DebugSwitch(const char* name) {
  return KyrOrxDebugAvailable() ? KyrMathDebug::_integerGetEnv(name) : 0;
}

// The cell manifolds of `faces` in `live`, each once, in the order of the faces.
void CellManifoldsOfFaces(KyrLiveBody& live, const KyrListPtrKyrFace& faces,
                          KyrListPtrKyrCellManifold& out) {
  // Locate returns a 1-based position and 0 for "not in the list", which is how duplicates are
  // dropped here. Null faces and faces without a cell manifold are skipped, so the result can be
  // shorter than the input.
  out.RemoveAll();
  for (KyrFace* face : faces) {
    KyrCellManifold* manifold = face ? live.GetCellManifoldFromCell(face) : nullptr;
    if (manifold != nullptr && out.Locate(manifold) == 0) out.Append(manifold);
  }
}

// Null for a null bone and also when the cast fails, so callers have to test the result.
KyrBoneFilletOrx* OrxOf(KyrBoneFillet* bone) {
  return bone ? dynamic_cast<KyrBoneFilletOrx*>(bone->CastToImplementation(0x1613106u)) : nullptr;
}

// The supports of `bone`: its contexts of side 0 and of side 1.
void SupportsOf(KyrBoneFillet* bone, KyrListPtrKyrCellManifold supports[2]) {
  // Contexts and sides run in parallel. A context beyond the end of the side list counts as side
  // 0: contexts A, B, C with sides 0, 1 give A and C on side 0 and B on side 1.
  supports[0].RemoveAll();
  supports[1].RemoveAll();
  KyrListPtrKyrCellManifold contexts;
  KyrRawCollint sides;
  bone->GetContextManifolds(contexts, &sides);
  for (int i = 1; i <= contexts.Size(); ++i)
    supports[i <= sides.Size() && sides[i] > 0 ? 1 : 0].Append(contexts[i]);
}

}  // namespace

// Sets up the sorter, runs it, then builds bones and joints, the geometry of the variable bones,
// and last the pairing group. A failure code alone does not stop the sequence; the withoutPairing
// flag does. The return value is 0 or the code of a step that failed.
long KyrFilletManifoldCreatorBase::CreateRibbonManifolds(KyrListPtrKyrDeclarativeManifold& created,
                                                         KyrListPtrKyrDRepSeed& seeds) {
  if (!HaveCellManifoldManager()) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFail;
  }
  KyrBody* body = GetOutputBody();
  KyrLiveBody* live = body ? KyrLiveBody::GetLiveBody(body) : nullptr;
  if (live == nullptr) return kFail;
  KyrPersistentBody* persistent = GetOutputPersistentBody();

  // The seed cell manifolds, and the other cell manifolds the sorter may take.
  KyrListPtrKyrFace seedFaces;
  KyrDRepSeed::GetAllReps(seeds, seedFaces);
  KyrListPtrKyrCellManifold seedManifolds;
  CellManifoldsOfFaces(*live, seedFaces, seedManifolds);
  KyrListPtrKyrCellManifold admissible, own, registered;
  GetAdmissibleCellManifold(admissible);
  KyrGMTessformUtilities::FilterForForceFilletTest(admissible);
  GetCreatedCellManifold(own);
  // The seeds already go to the sorter through its constructor, so both loops keep them out of the
  // registered list.
  for (KyrCellManifold* manifold : admissible)
    if (seedManifolds.Locate(manifold) == 0) registered.Append(manifold);
  for (KyrCellManifold* manifold : own)
    if (seedManifolds.Locate(manifold) == 0) registered.Append(manifold);

  KyrSoftwareConfiguration* configuration = GetConfig();
  KyrGeoFactory* factory = GetFactory();
  if (configuration == nullptr || factory == nullptr) return kFail;
  const int level = configuration->GetOrxLevel("KyrFilletAdvancedRecognizer_SharpnessTolerance");
  KyrCellManifoldsManager* manager = GetCellManifoldsManager();

  // Everything set on the sorter from here on is input to Run, so a new setting belongs before
  // that call.
  KyrGMLiveRibbonSorter sorter(configuration, factory, body, GetCellFollower(), seedManifolds,
                               seeds, live);
  const double lengthTolerance = manager->GetLengthTolerance();
  sorter.SetLengthTolerance(lengthTolerance);
  sorter.SetAngleTolerance(manager->GetAngleTolerance());
  sorter.SetDeclarativeContext(GetDeclarativeContext());
  sorter.SetDeclarativeApplication(GetDeclarativeApplication());
  sorter.SetRecognizerContext(GetRecognizerContext());
  sorter.SetAgent(this);
  sorter.RegisterCellManifold(registered);
  // In creator mode the sorter keeps the bones that have no support face.
  sorter.SetKeepBonesWithoutSupports(creatorMode_);
  // Read once, so that the sorter and both creation phases below act on the same answer.
  const bool variable = IsVariableFilletAuthorized();
  sorter.SetVariableFilletAuthorized(variable);
  if (pairingFilterEnabled_) sorter.EnablePairingFilletFilter(pairingFilterMaxThickness_);

  long result = sorter.Run();
  if (result == 0) {
    // Set by either creation phase to end the whole operation before the pairing group. A kFail
    // with this flag still false, as when one joint cannot be typed, lets the variable bones and
    // the pairing go ahead and is returned at the end.
    bool withoutPairing = false;
    KyrListPtrKyrBoneFillet variableBones;
    result = CreateBonesAndJoints(sorter, *live, persistent, seedFaces, level, variable, created,
                                  variableBones, withoutPairing);
    if (withoutPairing) return kFail;
    // Has to follow CreateBonesAndJoints, which fills variableBones. A non-zero code from this
    // phase replaces the earlier result, while 0 leaves an earlier failure in place.
    if (variable) {
      const long phase = CreateHGeometryOfVariableBones(sorter, *live, seeds, level, variableBones,
                                                        created, withoutPairing);
      if (withoutPairing) return kFail;
      if (phase != 0) result = phase;
    }
  }
  // Also reached when the sorter's run failed and no bone or joint was attempted.
  CreatePairingGroup(sorter, *live, level);
  return result;
}

// Works in three passes: one bone fillet per usable sorter bone, then the joints, then a repair of
// the bone contexts. Bones come first because a joint accepts as bone contexts just those cell
// manifolds that a bone fillet owns by then.
long KyrFilletManifoldCreatorBase::CreateBonesAndJoints(
    KyrGMLiveRibbonSorter& sorter, KyrLiveBody& live, KyrPersistentBody* persistent,
    KyrListPtrKyrFace& seedFaces, int level, bool variable,
    KyrListPtrKyrDeclarativeManifold& created, KyrListPtrKyrBoneFillet& variableBones,
    bool& withoutPairing) {
  if (variable && level < KyrOrxVersionLevel_FilletRecog_NewHGeometryCreation) {
    KyrListPtrKyrDRepSeed constantPieces;
    sorter.GetConstantPiecesOnVariableBones(constantPieces);
    CreateHVerticesForConstantPiecesOnVariableBones(constantPieces);
  }
  // One cell-manifold list per sorter joint, for the radius and type of the bones.
  KyrListPtrListPOfKyrCellManifold joints;
  // These lists are allocated here and freed by freeJoints, so a return added before that call
  // must call it as well. The contexts are not needed, hence the same throwaway list for both
  // outputs.
  for (int j = 1; j <= sorter.GetNbJoints(); ++j) {
    auto* list = new KyrListPtrKyrCellManifold;
    KyrListPtrKyrCellManifold contexts;
    sorter.GetJointCellManifolds(j, *list, contexts, contexts);
    joints.Append(list);
  }
  auto freeJoints = [&joints] {
    for (KyrListPtrKyrCellManifold* list : joints) delete list;
    joints.RemoveAll();
  };

  const int boneCount = sorter.GetNbBones();
  for (int i = 1; i <= boneCount; ++i) {
    KyrListPtrKyrCellManifold manifolds;
    KyrListPtrKyrCellManifold supports[2];
    bool twoRadii = false;
    sorter.GetBoneCellManifolds(i, manifolds, supports[0], supports[1], twoRadii);
    bool chordal = false;
    double chord = 0.0;
    sorter.IsConstantChordalBone(i, chordal, chord);
    const bool triTangent = IsTriTangent(manifolds);
    KyrListPtrKyrFace faces;
    KyrGMTessformUtilities::GetFaces(manifolds, faces);

    double radius = 0.0;
    int type = 0;
    // Supplies the bone together with its radius and type, working on the persistent body when
    // there is one and on the live body otherwise. A null bone skips this sorter bone without
    // marking the result as failed.
    KyrBoneFillet* bone =
        persistent != nullptr
            ? GetRadiusAndType(manifolds, supports, persistent, joints, radius, type)
            : GetRadiusAndType(manifolds, supports, &live, joints, radius, type);
    if (bone == nullptr) continue;

    // Merged into a copy, because Init further down still needs the supports separated by side.
    KyrListPtrKyrCellManifold allSupports = supports[0];
    allSupports.Append(supports[1]);
    // A non-zero answer ends the whole operation, not just this bone. The current bone is taken
    // out of the live body; bones finished in earlier rounds stay there and in the created list.
    if (CheckForBoneChamferSupport(allSupports, created) != 0) {
      live.Remove(static_cast<KyrDeclarativeManifold*>(bone));
      freeJoints();
      withoutPairing = true;
      return kFail;
    }
    UpdateRepWhenSnappedOnExistingBone(&live, bone, allSupports, manifolds, radius);
    bone->Init(manifolds, supports, radius);
    KyrBoneFilletOrx* orx = OrxOf(bone);

    // A G2 bone needs a support on both sides and must pass the contact test. One that fails is
    // removed from the live body before it reaches the created list, and the loop goes on with the
    // next bone.
    if (type == kG2PieceType) {
      bool survives = supports[0].Size() > 0 && supports[1].Size() > 0;
      if (survives) {
        // The G2 contact test along the edges the bone shares with its supports.
        KyrListPtrKyrCellManifold bothSides = supports[0];
        bothSides.Append(supports[1]);
        KyrListPtrKyrFace supportFaces;
        KyrGMTessformUtilities::GetFaces(bothSides, supportFaces);
        KyrListPtrKyrEdge contacts;
        KyrGMTessformUtilities::GetCommonBoundingEdges(faces, supportFaces, contacts);
        double tolerance = GetCellManifoldsManager()->GetLengthTolerance();
        survives = KyrGMLiveFilletUtilities::CheckG2ConnectionToSupports(
            GetConfig(), GetFactory(), contacts, tolerance, false);
      }
      if (!survives) {
        live.Remove(static_cast<KyrDeclarativeManifold*>(bone));
        continue;
      }
      bone->SetSectionType(static_cast<KyrFilletSectionType>(2));
    }
    if (orx != nullptr) orx->SetFilletType(static_cast<KyrFilletType>(triTangent ? 2 : 1));
    // Must come after Init, which was given the measured radius that this replaces.
    if (triTangent && level >= KyrOrxVersionLevel_FilletRecog_TritangentNoRadiusInfo)
      bone->SetRadius(0.0);
    // Placed after the tri-tangent reset, so a bone that meets both conditions ends with the chord
    // as its radius, not 0.
    if (chordal && twoRadii &&
        level >= KyrOrxVersionLevel_FilletRecognizer_ConstantChordalFilletDetection) {
      bone->SetRadiusType(static_cast<KyrFilletRadiusType>(1));
      bone->SetRadius(chord);
    }
    // The cached pieces the bone covers leave the H-geometry cache.
    for (int k = _HGeometryPieces.Size(); k >= 1; --k) {
      // The walk goes from the last piece to the first, so if cleaning index k shortens the cache,
      // the indices still to visit are unaffected.
      KyrDRepSeed* piece = _HGeometryPieces[k];
      if (piece == nullptr) continue;
      KyrListPtrKyrFace rep;
      piece->GetRep(rep);
      // One shared face is enough: a piece with faces F1 and F2 is cleaned even if the bone covers
      // just F1.
      bool common = false;
      for (KyrFace* face : rep)
        if (faces.Locate(face) != 0) common = true;
      if (common) CleanHVerticesAtIndex(k);
    }
    created.Append(bone);
    const bool chordLength = bone->GetRadiusType() == 1;
    const bool isTriTangent = bone->GetFilletType() == 2;
    // The type and radius type are read back from the bone, so the settings above decide the
    // outcome. A two-radius bone given the chord has radius type 1 and stays out; below the
    // chordal level that branch is skipped, and the same bone can be listed as variable.
    if (twoRadii && !chordLength && !isTriTangent) variableBones.Append(bone);
    UpdateContextWhenSnappedOnExistingJoint(&live, manifolds);
  }
  // The lists served GetRadiusAndType; the joint pass asks the sorter again.
  freeJoints();

  long result = 0;
  KyrListPtrKyrDeclarativeManifold createdJoints;
  if (level >= KyrOrxVersionLevel_FilletRecog_ComplexJointSplit) {
    for (int j = 1; j <= sorter.GetNbJoints(); ++j) {
      // The positive list collects bone contexts and the zero list support contexts, which later
      // enter the joint with side 0.
      KyrListPtrKyrCellManifold jointManifolds, positive, zero;
      sorter.GetJointCellManifolds(j, jointManifolds, positive, zero);
      // The joint fillets already on the joint's cell manifolds give their contexts to the new
      // joint and leave the live body (each once, before any of them is removed).
      KyrListPtrKyrDeclarativeManifold absorbed;
      for (KyrCellManifold* manifold : jointManifolds) {
        KyrDeclarativeManifold* owner = manifold ? manifold->GetDeclarativeManifold() : nullptr;
        if (owner != nullptr && owner->GetAsJointFillet() != nullptr && absorbed.Locate(owner) == 0)
          absorbed.Append(owner);
      }
      for (KyrDeclarativeManifold* owner : absorbed) {
        KyrJointFillet* existing = owner->GetAsJointFillet();
        // The contexts must be read before the owner is removed. If the owner was made earlier in
        // this loop, its slot is nulled so that no removed joint is reported: when joint 3 touches
        // a cell manifold of joint 1, slot 1 becomes null and joint 3 takes over its contexts.
        existing->GetBoneContexts(positive, nullptr);
        existing->GetSupportContexts(zero);
        const int at = createdJoints.Locate(owner);
        if (at != 0) createdJoints[at] = nullptr;
        live.Remove(owner);
      }
      // An absorbed joint can bring contexts the sorter has already listed, and each context
      // should get a single side.
      positive.RemoveDuplicates();
      zero.RemoveDuplicates();
      KyrListPtrKyrCellManifold bones;
      // Drops cell manifolds that no bone fillet owns, which can happen when the bone loop skipped
      // or removed their bone.
      for (KyrCellManifold* manifold : positive) {
        KyrDeclarativeManifold* owner = manifold ? manifold->GetDeclarativeManifold() : nullptr;
        if (owner != nullptr && owner->GetAsBoneFillet() != nullptr) bones.Append(manifold);
      }
      if (bones.Size() == 0) continue;
      KyrJointFillet* joint = live.CreateJointFillet();
      if (joint == nullptr) {
        withoutPairing = true;
        return kFail;
      }
      // Appended before the try block, so the last slot is this joint when the handler clears it.
      createdJoints.Append(joint);
      try {
        KyrRawCollint sides;
        RecognizeJointAndDefineType(&live, sorter, j, jointManifolds, bones, sides);
        // Contexts and sides must stay parallel: the bones come first with the sides found for
        // them, then the supports. Two bones with sides s1, s2 and two supports give sides s1, s2,
        // 0, 0. A null support is skipped before either list grows, which keeps them in step.
        KyrListPtrKyrCellManifold contexts = bones;
        for (KyrCellManifold* support : zero) {
          if (support == nullptr) continue;
          contexts.Append(support);
          sides.Append(0);
        }
        joint->Init(jointManifolds, contexts, sides);
      } catch (KyrError& error) {
        // A not-yet-built error goes on to the caller unflushed; other KyrError failures cost just
        // this joint.
        if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
        // A joint that cannot be typed is dropped; the others are still made.
        error.Flush();
        createdJoints[createdJoints.Size()] = nullptr;
        live.Remove(static_cast<KyrDeclarativeManifold*>(joint));
        result = kFail;
      }
    }
  } else {
    result = OldJointFilletCreation(sorter, seedFaces, createdJoints);
  }
  // Null slots of absorbed or dropped joints are copied too, so readers of the created list have
  // to test each entry.
  for (KyrDeclarativeManifold* joint : createdJoints) created.Append(joint);

  // Step fillets: the infrastructure creator gives one-sided bones their missing side.
  for (KyrDeclarativeManifold* manifold : created) {
    // Runs over the whole list, so bones the caller had already put there are treated as well. The
    // supports are read back from the bone, not from the sorter, and written back after the
    // repair.
    KyrBoneFillet* bone = manifold ? manifold->GetAsBoneFillet() : nullptr;
    if (bone == nullptr) continue;
    KyrListPtrKyrCellManifold manifolds;
    bone->GetCellManifolds(manifolds);
    KyrListPtrKyrCellManifold supports[2];
    SupportsOf(bone, supports);
    RepairBoneContextsInStepFillet(&live, bone, manifolds, supports[0], supports[1]);
    bone->SetContexts(supports);
  }

  return result;
}

// Does nothing unless the pairing filter is on, the same flag that enabled the filter in the
// sorter before its run.
void KyrFilletManifoldCreatorBase::CreatePairingGroup(KyrGMLiveRibbonSorter& sorter,
                                                      KyrLiveBody& live, int level) {
  if (!pairingFilterEnabled_) return;
  // Being static, the switch is read on the first call that gets here and then kept, so a later
  // change to the environment has no effect. A non-zero value bypasses the level check.
  static const int debug = DebugSwitch("FilletRecog_EnablePairingDetection");
  if (debug == 0 && level < KyrOrxVersionLevel_FilletRecog_EnablePairingDetection) return;
  KyrListPtrKyrFace first, second;
  KyrRawColldouble thicknesses;
  sorter.GetPairings(first, second, thicknesses);
  KyrListPtrKyrFace all = first;
  all.Append(second);
  KyrListPtrKyrDeclarativeManifold declaratives;
  KyrGMTessformUtilities::GetDeclManifolds(all, &live, declaratives, true);
  KyrListPtrKyrCellManifold leaves;
  for (KyrDeclarativeManifold* declarative : declaratives) {
    if (declarative == nullptr) continue;
    KyrListPtrKyrCellManifold cells;
    // The group takes all cell manifolds of each declarative manifold found, so it can hold more
    // than those of the paired faces themselves.
    declarative->GetCellManifolds(cells);
    leaves.Append(cells);
  }
  leaves.RemoveDuplicates();

  KyrTopData data(GetConfig());
  KyrCellManifoldGroup* group = nullptr;
  {
    // The inner block destroys the operator before the attribute is attached, while the data
    // object declared outside outlives it.
    std::unique_ptr<KyrCellManifoldGroupOperator> op(KyrCreateCellManifoldGroupOperator(
        GetFactory(), &data, GetOutputBody(),
        KyrCellManifoldGroupLayerCatalog::GetCellManifoldPairingGroupLayer()));
    if (op == nullptr) return;
    op->InputLiveBodyIsModifiable();
    op->AddGroup(leaves, KyrListPtrKyrCellManifoldGroup());
    // The group stays null when the run fails, and the function then ends before an attribute is
    // allocated.
    if (op->Run() == 0) group = op->GetAddedGroup();
  }
  if (group == nullptr) return;
  auto* attribute = new KyrPairingManifoldAttribute;
  // Entry i of one list pairs with entry i of the other, so a null on either side skips the pair
  // instead of closing the gap.
  for (int i = 1; i <= first.Size() && i <= second.Size(); ++i) {
    if (first[i] == nullptr || second[i] == nullptr) continue;
    KyrCellManifold* a = KyrGMTessformUtilities::GetCellManifold(first[i], &live);
    KyrCellManifold* b = KyrGMTessformUtilities::GetCellManifold(second[i], &live);
    if (a == nullptr || b == nullptr) continue;
    auto isFillet = [](KyrCellManifold* manifold) {
      KyrDeclarativeManifold* owner = manifold->GetDeclarativeManifold();
      return owner != nullptr &&
             (owner->GetAsBoneFillet() != nullptr || owner->GetAsJointFillet() != nullptr);
    };
    // One fillet in the pair is enough. A pair with none is left out of the attribute, though its
    // cell manifolds remain in the group.
    if (!isFillet(a) && !isFillet(b)) continue;
    // A pair without a thickness entry is recorded with 0.0: with three pairs and two thicknesses,
    // the third gets 0.0.
    attribute->AppendPairingCellManifolds(a, b, i <= thicknesses.Size() ? thicknesses[i] : 0.0);
  }
  group->SetManifoldAttribute(attribute);
  // Gives up this function's own reference, so it has to come after the group has received the
  // attribute.
  attribute->Release();
}
