// KyrGMLiveRibbonSorter: the run, its reference-radius filter and its pairing detection.

#include "KyrAPTracker.h"
#include "KyrEdge.h"
#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFilletBoneData.h"
#include "KyrFilletJointData.h"
#include "KyrGMLiveFilletRadiusData.h"
#include "KyrGMLiveFilletRibbonPortion.h"
#include "KyrGMLiveRibbonSorter.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrOrxFunctionRegistry.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTolerance.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopSharpness.h"
#include "KyrVqEdge.h"
#include "KyrtfoEdgeUtil.h"
#include "TopologicalBasic.h"
#include "live/KyrDRepSeed.h"
#include "live/KyrGMLiveFilletPortion.h"
#include "live/KyrLiveBody.h"

namespace {

// A debug integer switch, read at each call and only when the platform's debugging is available.
int DebugSwitch(const char* name) {
  return KyrOrxDebugAvailable() ? KyrMathDebug::_integerGetEnv(name) : 0;
}

}  // namespace

// Colours the border edges of the bone and joint faces by their sharpness, for the debug
// display: first within half a degree from the edge's stored answers, then, for an edge not
// smooth there, evaluated again within the tolerance object's angle.
void KyrGMLiveRibbonSorter::ColourEdgeSharpness(const KyrListPtrKyrFace& faces) const {
  KyrListPtrKyrEdge borders, inner;
  KyrGMTessformUtilities::GetBorders(faces, borders, &inner, 0, nullptr);
  borders.Append(inner);
  const double weakAngle = Tolerance().GetAngleTolerance();
  for (KyrEdge* edge : borders) {
    KyrVqEdge* impl = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
    if (!impl || !_Body) continue;
    KyrListPtrKyrFace bounded;
    TopologicalBasic::GetBnddFaces(edge, _Body, bounded);
    if (bounded.Size() != 2) continue;
    KyrTopSharpness sharpness;
    impl->EvalGlobalSharpness(0.0087266463, bounded[1], bounded[2], sharpness, nullptr, nullptr,
                              nullptr, 1);
    int colour[3] = {0, 15, 0};
    if (sharpness.sharpness != KyrTopSharpness::kSmooth) {
      impl->EvalGlobalSharpness(weakAngle, bounded[1], bounded[2], sharpness, nullptr, nullptr,
                                nullptr, 0);
      if (sharpness.sharpness == KyrTopSharpness::kSmooth) {
        colour[2] = 15;
      } else {
        colour[0] = 15;
        colour[1] = 0;
      }
    }
    impl->PutColor(colour[0], colour[1], colour[2]);
    KyrtfoEdgeUtil::SetEdgeThickness(edge, 3, 0);
  }
}

int KyrGMLiveRibbonSorter::Level() const { return _Config ? _Config->GetOrxLevel("") : 0; }

const KyrTolerance& KyrGMLiveRibbonSorter::Tolerance() const {
  return _Factory ? _Factory->GetTolerance() : KyrTolerance::Default();
}

bool KyrGMLiveRibbonSorter::PieceRadius(KyrGMLiveFilletRibbonPiece* piece, double& radius) const {
  if (_VariableFilletAuthorized && piece->IsVariable()) {
    KyrGMLiveFilletRadiusData radii;
    piece->GetRadiusData(radii);
    double smallest = 0.0;
    return radii.GetMinMaxRadius(radius, smallest) == 0;
  }
  radius = piece->GetConstantRadius();
  return true;
}

void KyrGMLiveRibbonSorter::ResetPreliminaryBones() { DeleteBones(_PreliminaryBones); }

void KyrGMLiveRibbonSorter::ResetBones() {
  DeleteBones(_Bones);
  _VariableBones.RemoveAll();
}

void KyrGMLiveRibbonSorter::ResetJoints() { DeleteJoints(_Joints); }

void KyrGMLiveRibbonSorter::ResetChamferBones() { DeleteChamferBones(_ChamferBones); }

// The largest radius among the fillet ribbon pieces that hold the smooth neighbours of the
// piece's cell manifolds. A neighbour that no seed of `working` holds leaves the piece without
// reference (a support face, not a fillet of the run).
bool KyrGMLiveRibbonSorter::ComputeReferenceRadius(KyrGMLiveFilletRibbonPiece* piece,
                                                   const KyrListPtrKyrDRepSeed& working,
                                                   double& radius) {
  if (piece == nullptr || _Body == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  KyrListPtrKyrFace pieceFaces, gathered, connected;
  piece->GetRep(pieceFaces);
  for (KyrFace* face : pieceFaces) {
    if (face == nullptr) continue;
    KyrListPtrKyrFace manifoldFaces;
    KyrGMTessformUtilities::GetCellManifoldFaces(face, _LiveBody, manifoldFaces);
    KyrGMTessformUtilities::AppendWithoutDuplicates(gathered, manifoldFaces);
  }
  KyrGMTessformUtilities::GetConnectedFaces(gathered, *_Body, connected);
  // Older levels ask the continuity as the member form of the utilities does: the static form
  // with flag 0 and its default angle; newer levels give it the tolerance object's angle.
  const bool advanced = Level() >= KyrOrxVersionLevel_FilletRecog_AdvancedSphereTreatment;
  const double angle = Tolerance().GetAngleTolerance();
  double largest = 0.0;
  bool found = false;
  for (KyrFace* face : connected) {
    if (face == nullptr) continue;
    KyrListPtrKyrFace single;
    single.Append(face);
    if (KyrGMTessformUtilities::GetFrontierContinuity(_Config, single, gathered, false,
                                                      advanced ? &angle : nullptr) != 2)
      continue;
    KyrDRepSeed* holder = KyrDRepSeed::Locate(face, working);
    if (holder == nullptr) return false;
    found = true;
    KyrGMLiveFilletRibbonPiece* neighbour = holder->GetAsFilletRibbonPiece();
    if (neighbour == nullptr) continue;
    double neighbourRadius = 0.0;
    if (!PieceRadius(neighbour, neighbourRadius)) {
      KyrOrxnull(__FILE__, __LINE__);
      return false;
    }
    if (neighbourRadius > largest) largest = neighbourRadius;
  }
  if (!found) return false;
  radius = largest;
  return true;
}

// Looks the pairing recognition up by name at each detection, and runs it on the faces of the
// live fillet pieces. Its errors of the platform's family are flushed; a not-yet-built member
// and any other error go on.
void KyrGMLiveRibbonSorter::DetectPairings(const KyrListPtrKyrDRepSeed& working) {
  KyrListPtrKyrFace faces;
  for (KyrDRepSeed* seed : working)
    if (seed != nullptr && seed->GetAsFilletPiece() != nullptr) seed->GetRep(faces);
  auto* run = reinterpret_cast<KyrRunPairingRecognitionFunction>(
      KyrOrxFunctionRegistry::Find("KyrTopologicalOperators", "KyrRunPairingRecognition"));
  if (run == nullptr) return;
  KyrTopData data(_Config, nullptr);
  try {
    run(_Factory, &data, _Body, _PairingFilletFilterValue, faces, true, _PairedFaces[0],
        _PairedFaces[1], _PairingValues);
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
  }
}

int KyrGMLiveRibbonSorter::Run() {
  KyrPGMAPTStart("RibbonSorter");
  int status = 0;
  try {
    status = RunSteps();
  } catch (...) {
    KyrPGMAPTEnd(0);
    throw;
  }
  KyrPGMAPTEnd(status == 0 ? 1 : 0);
  return status;
}

int KyrGMLiveRibbonSorter::RunSteps() {
  // 1. Results of an earlier run.
  _BoneAttributeKey = 0;
  ResetPreliminaryBones();
  ResetBones();
  ResetJoints();
  ResetChamferBones();
  const int level = Level();

  // 2. The cell manifolds of the seed faces that are not input cell manifolds.
  KyrListPtrKyrFace seedFaces;
  KyrDRepSeed::GetAllReps(_Seeds, seedFaces);
  if (_LiveBody != nullptr) {
    for (KyrFace* face : seedFaces) {
      KyrCellManifold* manifold = face ? _LiveBody->GetCellManifoldFromCell(face) : nullptr;
      if (manifold != nullptr && _InputCellManifolds.Locate(manifold) == nullptr)
        _OtherCellManifolds.Insert(manifold);
    }
  }

  // 3. Reference-radius filter: a fillet far larger than the fillets it is tangent to is no
  // fillet of the run.
  KyrListPtrKyrDRepSeed working(_Seeds);
  for (int i = 1; i <= working.Size(); ++i) {
    KyrGMLiveFilletRibbonPiece* piece = working[i] ? working[i]->GetAsFilletRibbonPiece() : nullptr;
    if (piece == nullptr || piece->GetSignature() == 0 || piece->GetSignature() == 3) continue;
    double reference = 0.0;
    if (!ComputeReferenceRadius(piece, working, reference)) continue;
    double radius = 0.0;
    if (!PieceRadius(piece, radius)) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    if (radius > 10.0 * reference) working[i] = nullptr;
  }
  working.RemoveNulls();

  // 4. Logical multi-step fillets.
  if (level >= KyrOrxVersionLevel_FilletRecog_RemoveMultipleSteppingFillets)
    RemoveLogicalMultiStepFillets(working);

  // 5. First bone pass.
  const KyrListPtrKyrDRepSeed none;
  {
    KyrListPtrKyrFilletBoneData bones, twoRadius;
    BuildFilletBones(working, none, bones, twoRadius, nullptr, true, true, false);
    _PreliminaryBones.Append(bones);
    if (_VariableFilletAuthorized)
      _PreliminaryBones.Append(twoRadius);
    else
      DeleteBones(twoRadius);
  }

  // 6. Precomplete skeleton.
  KyrListPtrKyrDRepSeed created, trueJoints, absorbed;
  if (level >= KyrOrxVersionLevel_FilletRecog_PreCompleteSkeleton) {
    ComputePreCompleteSkeleton(working, created, trueJoints, absorbed);
    for (KyrDRepSeed* seed : absorbed)
      while (working.RemoveValue(seed) != 0) {
      }
    for (KyrDRepSeed* seed : trueJoints)
      if (!working.Locate(seed)) working.Append(seed);
  }

  // 7. Pairing detection.
  if (_PairingFilletFilterEnabled &&
      (DebugSwitch("FilletRecog_EnablePairingDetection") != 0 ||
       level >= KyrOrxVersionLevel_FilletRecog_EnablePairingDetection))
    DetectPairings(working);

  // 8. Bone and joint recognition.
  KyrListPtrKyrDRepSeed constantBones, variableBones, joints, chamfers, skeletons;
  if (level >= KyrOrxVersionLevel_FilletRecog_NewBoneVSJointRecognition) {
    RecognizeBonesAndJoints(working, constantBones, variableBones, joints, chamfers, skeletons);
  } else {
    KyrListPtrKyrDRepSeed setAside;
    KyrListPtrKyrBoneFillet ignoredBones;
    KyrListPtrKyrDRepSeed* cache = nullptr;
    int iterations = 0;
    int iterationStatus = 0;
    while (working.Size() > 0 && iterations < 20) {
      ++iterations;
      KyrListPtrKyrDRepSeed newBones, newVariable, newJoints, newChamfers;
      iterationStatus = RecognizeBonesAndJointsIteration(
          working, constantBones, setAside, variableBones, joints, chamfers, newBones, newVariable,
          newJoints, newChamfers, ignoredBones, cache);
      if (iterationStatus != 0) break;
      if (newBones.Size() == 0 && newVariable.Size() == 0 && newJoints.Size() == 0 &&
          newChamfers.Size() == 0)
        break;
      constantBones.Append(newBones);
      variableBones.Append(newVariable);
      joints.Append(newJoints);
      chamfers.Append(newChamfers);
      KyrListPtrKyrDRepSeed rest;
      for (KyrDRepSeed* seed : working)
        if (!newBones.Locate(seed) && !newVariable.Locate(seed) && !newJoints.Locate(seed) &&
            !newChamfers.Locate(seed))
          rest.Append(seed);
      working = rest;
    }
    delete cache;
    if (iterationStatus != 0) return iterationStatus;
  }

  // 9. Second bone pass.
  {
    KyrListPtrKyrDRepSeed pieces(constantBones);
    if (_VariableFilletAuthorized) pieces.Append(variableBones);
    KyrListPtrKyrFilletBoneData bones, twoRadius, mixed;
    BuildFilletBones(pieces, none, bones, twoRadius, &mixed, true, false, false);
    ResetBones();
    _Bones.Append(bones);
    if (_VariableFilletAuthorized)
      _Bones.Append(twoRadius);
    else
      DeleteBones(twoRadius);
    _VariableBones.Append(mixed);
  }

  // 10. Joints from the faces of the joint pieces.
  {
    KyrListPtrKyrFace jointFaces;
    KyrDRepSeed::GetAllReps(joints, jointFaces);
    KyrListPtrKyrFilletJointData built;
    BuildJoints(jointFaces, built, false, false);
    ResetJoints();
    _Joints.Append(built);
  }

  // 11. Chamfer bones.
  {
    KyrListPtrKyrChamferBoneData built;
    GetChamferBoneSkins(chamfers, built);
    ResetChamferBones();
    _ChamferBones.Append(built);
  }

  // 12. Spheres.
  if (level < KyrOrxVersionLevel_FilletRecog_AdvancedSphereTreatment)
    TreatSpheres();
  else
    TreatSpheresAdvanced();

  // 13. Joint faces leave the bones' supports.
  if (_VariableFilletAuthorized) RemoveJointFacesFromBoneSupports();

  // 14. Bones without supports.
  if (!_KeepBonesWithoutSupports) {
    const bool keepTriTangent =
        _DeclarativeApplication == 6 &&
        Level() >= KyrOrxVersionLevel_FilletRecog_LogicalTritangentRobustness;
    for (int i = 1; i <= _Bones.Size(); ++i) {
      KyrFilletBoneData* bone = _Bones[i];
      if (bone == nullptr) continue;
      KyrListPtrKyrFace supports1, supports2;
      bone->GetSupportFaces(supports1, supports2);
      if (supports1.Size() > 0 || supports2.Size() > 0) continue;
      if (keepTriTangent && bone->IsTriTangent()) continue;
      // The variable-bone list names bones of `_Bones`; a deleted bone leaves it as well.
      while (_VariableBones.RemoveValue(bone) != 0) {
      }
      for (int j = i; j <= _Bones.Size(); ++j)
        if (_Bones[j] == bone) _Bones[j] = nullptr;
      delete bone;
    }
    _Bones.RemoveNulls();
  }

  // 15. Fillet joints, on the created pieces that are no true joint, plus the skeleton pieces.
  KyrListPtrKyrDRepSeed jointSeeds;
  for (KyrDRepSeed* seed : created)
    if (!trueJoints.Locate(seed)) jointSeeds.Append(seed);
  jointSeeds.Append(skeletons);
  const int status = ComputeFilletJoints(jointSeeds);

  // 16. Joints rebuilt with their connected joint fillets.
  if (level >= KyrOrxVersionLevel_FilletRecog_ComplexJointSplit && _Joints.Size() > 0) {
    KyrListPtrKyrFace jointFaces;
    KyrFilletJointData::GetAllJointFaces(_Joints, jointFaces);
    KyrListPtrKyrFilletJointData rebuilt;
    BuildJoints(jointFaces, rebuilt, true, false);
    ResetJoints();
    _Joints.Append(rebuilt);
  }

  // 17. Stepping bones and the final merge.
  if (level >= KyrOrxVersionLevel_FilletRecog_SteppingBoneSorting) SortSteppingBones();
  if (status == 0) MergeBonesAndJointsSharingCellManifold();

  // 18. Debug edge sharpness.
  if (DebugSwitch("FilletRecog_DebugEdgeSharpness") != 0 &&
      (_Bones.Size() > 0 || _Joints.Size() > 0)) {
    KyrListPtrKyrFace faces;
    KyrFilletBoneData::GetAllBoneFaces(_Bones, faces);
    KyrFilletJointData::GetAllJointFaces(_Joints, faces);
    if (faces.Size() > 0) ColourEdgeSharpness(faces);
  }
  return status;
}
