// KyrGMLiveRibbonSorter: construction, configuration and the results read by the callers.

#include "KyrGMLiveRibbonSorter.h"

#include "KyrChamferBoneData.h"
#include "KyrFace.h"
#include "KyrFacePairingAttribute.h"
#include "KyrFilletBoneData.h"
#include "KyrFilletJointData.h"
#include "KyrGMLiveFilletRibbonPortion.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxnull.h"
#include "KyrTolerance.h"
#include "live/KyrDRepSeed.h"
#include "live/KyrGMLiveFilletPortion.h"
#include "live/KyrLiveBody.h"

// Sets up one sorting run, holds its settings and hands the results to the caller. The constructor
// and setters only store values; the steps of Run, called between configuration and reading, fill
// the bones, joints, chamfer bones and pairings that the accessors read. Records refer to faces,
// and the accessors that return cell manifolds convert those faces through the live body on every
// call. The result records belong to the sorter and die with it, so the caller must read them
// before then.
KyrGMLiveRibbonSorter::KyrGMLiveRibbonSorter(KyrSoftwareConfiguration* configuration,
                                             KyrGeoFactory* factory, KyrBody* body,
                                             void* cellFollower,
                                             const KyrListPtrKyrCellManifold& inputCellManifolds,
                                             const KyrListPtrKyrDRepSeed& seeds,
                                             KyrLiveBody* liveBody)
    : _Config(configuration),
      _Factory(factory),
      _Body(body),
      _CellFollower(cellFollower),
      _LiveBody(liveBody),
      _Seeds(seeds),
      _InputCellManifolds(inputCellManifolds.Size()) {
  // The initializer above passes only the number of manifolds; the manifolds themselves are
  // entered here.
  _InputCellManifolds.Insert(inputCellManifolds);
  // Tolerance() depends on _Factory, which the initializer list has already set. Both values are
  // starting points that the two tolerance setters can replace.
  _LengthTolerance = Tolerance().GetResolution();
  _AngleTolerance = Tolerance().GetAngleTolerance();
}

KyrGMLiveRibbonSorter::~KyrGMLiveRibbonSorter() {
  // These objects belong to the caller, so the pointers are dropped without a delete.
  _CellFollower = nullptr;
  _DeclarativeContext = nullptr;
  _RecognizerContext = nullptr;
  _Agent = nullptr;
  _DeclarativeApplication = -1;
  // List indices run from 1 to Size(). Only the created seeds are deleted: _Seeds is a copy of the
  // caller's list and may also name created seeds, so deleting through it as well would free them
  // twice.
  for (int i = _CreatedSeeds.Size(); i >= 1; --i) delete _CreatedSeeds[i];
  _CreatedSeeds.RemoveAll();
  // Only the list objects are freed, not the seeds they point to.
  for (KyrListPtrKyrDRepSeed* seeds : _CrossingLists1) delete seeds;
  _CrossingLists1.RemoveAll();
  for (KyrListPtrListPOfKyrFace* lists : _CrossingLists2) {
    // The outer list is dereferenced by the loop below, so null needs a test here; the inner lists
    // need none, because deleting null does nothing.
    if (lists == nullptr) continue;
    for (KyrListPtrKyrFace* faces : *lists) delete faces;
    delete lists;
  }
  _CrossingLists2.RemoveAll();
  _BoneAttributeKey = 0;
  DeleteBones(_PreliminaryBones);
  DeleteBones(_Bones);
  // Emptied without deleting, since mixed bones are also entries of _Bones and have been freed
  // with them.
  _VariableBones.RemoveAll();
  DeleteJoints(_Joints);
  DeleteChamferBones(_ChamferBones);
  // Key 0 with a null list means every key on every tagged face. This must come before
  // _AttributeCells is freed, because those lists tell which faces carry tags.
  RemoveFaceAttributes(0, nullptr);
  // The walk passes over entries under key 0; their cell lists are the sorter's all the same
  // (the faces keep their tags, as the walk leaves them).
  for (KyrListPtrKyrCell* cells : _AttributeCells) delete cells;
  _AttributeCells.RemoveAll();
  _AttributeKeys.RemoveAll();
}

void KyrGMLiveRibbonSorter::SetLengthTolerance(double tolerance) { _LengthTolerance = tolerance; }

void KyrGMLiveRibbonSorter::SetAngleTolerance(double tolerance) { _AngleTolerance = tolerance; }

void KyrGMLiveRibbonSorter::SetDeclarativeContext(KyrDeclarativeContext* context) {
  _DeclarativeContext = context;
}

void KyrGMLiveRibbonSorter::SetRecognizerContext(KyrRecognizerContext* context) {
  _RecognizerContext = context;
}

void KyrGMLiveRibbonSorter::SetDeclarativeApplication(int application) {
  _DeclarativeApplication = application;
}

void KyrGMLiveRibbonSorter::SetAgent(KyrDeclarativeManifoldAgent* agent) { _Agent = agent; }

void KyrGMLiveRibbonSorter::SetChamferInputFaces(const KyrListPtrKyrFace& faces) {
  _ChamferInputFaces = faces;
}

// Successive calls add up, whereas SetChamferInputFaces replaces the earlier list.
void KyrGMLiveRibbonSorter::RegisterCellManifold(const KyrListPtrKyrCellManifold& manifolds) {
  _OtherCellManifolds.Insert(manifolds);
}

void KyrGMLiveRibbonSorter::SetKeepBonesWithoutSupports(bool keep) {
  _KeepBonesWithoutSupports = keep;
}

void KyrGMLiveRibbonSorter::SetVariableFilletAuthorized(bool authorized) {
  _VariableFilletAuthorized = authorized;
}

// The flag is kept apart from the value, so a filter value of 0.0 enables the detection too.
void KyrGMLiveRibbonSorter::EnablePairingFilletFilter(double value) {
  _PairingFilletFilterValue = value;
  _PairingFilletFilterEnabled = true;
}

// This is the plain list size, null entries included, so an index within the count can still meet
// a null bone.
int KyrGMLiveRibbonSorter::GetNbBones() const { return _Bones.Size(); }

int KyrGMLiveRibbonSorter::GetNbJoints() const { return _Joints.Size(); }

int KyrGMLiveRibbonSorter::GetNbChamferBones() const { return _ChamferBones.Size(); }

void KyrGMLiveRibbonSorter::GetBoneCellManifolds(int i, KyrListPtrKyrCellManifold& bone,
                                                 KyrListPtrKyrCellManifold& supports1,
                                                 KyrListPtrKyrCellManifold& supports2,
                                                 bool& isTwoRadius) {
  // With 3 bones, indices 1 to 3 pass, while 0 and 4 are reported and leave every output
  // untouched.
  if (i < 1 || i > _Bones.Size()) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  bone.RemoveAll();
  supports1.RemoveAll();
  supports2.RemoveAll();
  // The lists are empty by now, but isTwoRadius keeps the value the caller gave it.
  if (_Bones[i] == nullptr) return;
  KyrListPtrKyrFace faces, faces1, faces2;
  _Bones[i]->GetBoneFaces(faces);
  _Bones[i]->GetSupportFaces(faces1, faces2);
  KyrGMTessformUtilities::GetCellManifolds(faces, _LiveBody, bone);
  KyrGMTessformUtilities::GetCellManifolds(faces1, _LiveBody, supports1);
  KyrGMTessformUtilities::GetCellManifolds(faces2, _LiveBody, supports2);
  isTwoRadius = _Bones[i]->GetRadiusCount() == 2;
}

void KyrGMLiveRibbonSorter::GetChamferBoneCellManifolds(int i, KyrListPtrKyrCellManifold& bone,
                                                        KyrListPtrKyrCellManifold& supports1,
                                                        KyrListPtrKyrCellManifold& supports2,
                                                        double& value, bool& logical) {
  if (i < 1 || i > _ChamferBones.Size()) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  bone.RemoveAll();
  supports1.RemoveAll();
  supports2.RemoveAll();
  // As for fillet bones, a null entry leaves empty lists, with value and logical unchanged.
  if (_ChamferBones[i] == nullptr) return;
  KyrListPtrKyrFace faces, faces1, faces2;
  _ChamferBones[i]->GetFaces(faces);
  _ChamferBones[i]->GetSupportFaces(faces1, faces2);
  KyrGMTessformUtilities::GetCellManifolds(faces, _LiveBody, bone);
  KyrGMTessformUtilities::GetCellManifolds(faces1, _LiveBody, supports1);
  KyrGMTessformUtilities::GetCellManifolds(faces2, _LiveBody, supports2);
  // A negative value marks a missing chord, so the caller must test for it before using the number
  // as a length.
  if (!_ChamferBones[i]->GetChord(value)) value = -1.0;
  logical = _ChamferBones[i]->GetUserEdition() != 0;
}

void KyrGMLiveRibbonSorter::IsConstantChordalBone(int i, bool& isChordal, double& chord) {
  if (i < 1 || i > _Bones.Size()) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // The defaults are written before the null test, so a null entry reads as not chordal with chord
  // 0.0; only a bad index leaves the outputs alone.
  isChordal = false;
  chord = 0.0;
  if (_Bones[i] == nullptr) return;
  isChordal = _Bones[i]->IsChordal();
  if (isChordal) chord = _Bones[i]->GetChordLength();
}

void KyrGMLiveRibbonSorter::GetBoneAndJointFaces(KyrListPtrKyrFace& boneFaces,
                                                 KyrListPtrKyrFace& jointFaces) {
  boneFaces.RemoveAll();
  jointFaces.RemoveAll();
  KyrFilletJointData::GetAllJointFaces(_Joints, jointFaces);
  KyrFilletBoneData::GetAllBoneFaces(_Bones, boneFaces);
}

void KyrGMLiveRibbonSorter::GetBoneAndJointCellManifolds(KyrListPtrListPOfKyrCellManifold& lists) {
  for (KyrFilletJointData* joint : _Joints) {
    // Null records get no list, so positions can shift against the indices. Joints {J1, null, J3}
    // and bone {B1} append three lists, for J1, J3 and B1, although GetNbJoints() is 3.
    if (joint == nullptr) continue;
    KyrListPtrKyrFace faces;
    joint->GetJointFaces(faces);
    auto* manifolds = new KyrListPtrKyrCellManifold;
    KyrGMTessformUtilities::GetCellManifolds(faces, _LiveBody, *manifolds);
    lists.Append(manifolds);
  }
  for (KyrFilletBoneData* bone : _Bones) {
    if (bone == nullptr) continue;
    KyrListPtrKyrFace faces;
    bone->GetBoneFaces(faces);
    auto* manifolds = new KyrListPtrKyrCellManifold;
    KyrGMTessformUtilities::GetCellManifolds(faces, _LiveBody, *manifolds);
    lists.Append(manifolds);
  }
}

namespace {

// The first seed of `seeds` whose representation holds `face`; null when none does.
KyrDRepSeed* SeedHoldingFace(const KyrListPtrKyrDRepSeed& seeds, KyrFace* face) {
  for (KyrDRepSeed* seed : seeds) {
    if (seed == nullptr) continue;
    // Declared inside the loop so that each seed is tested against its own faces only.
    KyrListPtrKyrFace faces;
    seed->GetRep(faces);
    // Locate returns a position counted from 1, and 0 when the face is absent.
    if (faces.Locate(face) != 0) return seed;
  }
  return nullptr;
}

}  // namespace

int KyrGMLiveRibbonSorter::GetConstantPiecesOnVariableBones(KyrListPtrKyrDRepSeed& pieces) {
  for (KyrFilletBoneData* bone : _VariableBones) {
    // A bone may have left _Bones since it was listed here, so membership is checked before the
    // pointer is dereferenced.
    if (bone == nullptr || !_Bones.Locate(bone)) continue;
    KyrListPtrKyrFace faces;
    bone->GetBoneFaces(faces);
    for (KyrFace* face : faces) {
      if (face == nullptr) continue;
      KyrDRepSeed* seed = SeedHoldingFace(_Seeds, face);
      // The cast gives null both for no seed and for another kind of seed. Only the first seed
      // holding the face counts; later holders are not tried.
      auto* piece = dynamic_cast<KyrGMLiveFilletRibbonPiece*>(seed);
      // There is no check for duplicates: a constant piece found for three faces of the bone is
      // appended three times.
      if (piece != nullptr && piece->IsConstant()) pieces.Append(seed);
    }
  }
  return 0;
}

void KyrGMLiveRibbonSorter::GetCreatedChamferPieces(KyrListPtrKyrDRepSeed& pieces) {
  pieces.RemoveAll();
  pieces.Append(_CreatedChamferPieces);
}

void KyrGMLiveRibbonSorter::GetPairings(KyrListPtrKyrFace& firstFaces,
                                        KyrListPtrKyrFace& secondFaces, KyrRawColldouble& values) {
  // Entries at the same position in the three outputs belong together. Nothing is emptied first,
  // so the caller should pass lists of equal length, normally empty ones.
  firstFaces.Append(_PairedFaces[0]);
  secondFaces.Append(_PairedFaces[1]);
  for (int i = 1; i <= _PairingValues.Size(); ++i) values.Append(_PairingValues[i]);
}

bool KyrGMLiveRibbonSorter::IsPairedPiece(KyrDRepSeed* seed) {
  if (seed == nullptr || seed->GetAsFilletPiece() == nullptr) return false;
  KyrListPtrKyrFace faces;
  seed->GetRep(faces);
  for (KyrFace* face : faces) {
    if (face == nullptr) continue;
    // One paired face is enough, whichever side of the pair it is on.
    if (_PairedFaces[0].Locate(face) || _PairedFaces[1].Locate(face)) return true;
    // The attribute is a second source, so a piece can count as paired even when the sorter's own
    // lists are empty.
    KyrFacePairingAttribute* pairing = KyrFacePairingAttribute::GetAttribute(face, false);
    if (pairing != nullptr && pairing->GetNbPairingFaces(nullptr) > 0) return true;
  }
  return false;
}
