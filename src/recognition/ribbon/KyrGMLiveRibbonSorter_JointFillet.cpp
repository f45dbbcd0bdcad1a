// KyrGMLiveRibbonSorter: bones of a joint fillet.
//
// The ribbons that the fillet utilities find from the bones connected to an existing joint
// fillet become bones; the faces no such ribbon covers are recognised again as fillet faces and
// built into bones.

#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrFilletBoneData.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMLiveRibbonSorter.h"
#include "KyrGMSurfaceRecognizerUsageUtils.h"
#include "KyrGMTessformUtilities.h"
#include "KyrJointFillet.h"
#include "KyrOrxObject.h"
#include "live/KyrDRepSeed.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrRecognizerContext.h"
#include "live/KyrRecognizerParams.h"

// A null joint fillet, or a ribbon lacking its face list or one of its side lists, gives the
// failure code 0x80004005. Only the null case stops the work: otherwise the bones that could be
// made are still appended to bones, so a caller can receive bones together with a failure status.
int KyrGMLiveRibbonSorter::CreateBonesOfJointFillet(KyrJointFillet* jointFillet,
                                                    KyrListPtrKyrFilletBoneData& bones,
                                                    bool colour) {
  if (jointFillet == nullptr) return static_cast<int>(0x80004005);
  KyrListPtrKyrCellManifold cells;
  jointFillet->GetCellManifolds(cells);
  KyrListPtrKyrFace faces;
  KyrGMTessformUtilities::GetFaces(cells, faces);
  // Starts as a copy of all the joint fillet's faces and loses the faces of each ribbon that is
  // turned into a bone.
  KyrListPtrKyrFace rest(faces);
  KyrListPtrKyrFilletBoneData made;
  // The ribbons of the bones connected to the joint fillet become bones.
  KyrListPtrListPOfKyrFace ribbons, sides[2];
  int status = static_cast<int>(KyrGMLiveFilletUtilities::ComputeJointRibbonsFromConnectedBones(
      _Config, _Factory, _Body, jointFillet, ribbons, sides, nullptr, false));
  for (int i = 1; i <= ribbons.Size(); ++i) {
    KyrListPtrKyrFace* ribbon = ribbons[i];
    // Positions are one-based and shared by ribbons and both side lists. With three ribbons and
    // two entries in sides[1], the third ribbon gets a null side1 and is skipped with a failure
    // status. Its faces are then still in rest, unless another ribbon removes them, and go through
    // the recognition below.
    KyrListPtrKyrFace* side0 = i <= sides[0].Size() ? sides[0][i] : nullptr;
    KyrListPtrKyrFace* side1 = i <= sides[1].Size() ? sides[1][i] : nullptr;
    if (ribbon == nullptr || side0 == nullptr || side1 == nullptr) {
      status = static_cast<int>(0x80004005);
      continue;
    }
    for (KyrFace* face : *ribbon) rest.RemoveValue(face);
    auto* bone = new KyrFilletBoneData(*ribbon, *side0, *side1);
    if (bone == nullptr)
      status = static_cast<int>(0x80004005);
    else
      made.Append(bone);
  }
  // The faces no ribbon covers are recognised again as fillet faces and built into bones.
  if (rest.Size() > 0) {
    // The sorter's own context is used if there is one. Otherwise a local one is created for this
    // call, and only that one is deleted below.
    KyrRecognizerContext* context = _RecognizerContext;
    KyrRecognizerContext* local = nullptr;
    if (context == nullptr) {
      KyrRecognizerParams params(_Config, _Factory);
      local = new KyrRecognizerContext(_Config, params);
      if (_DeclarativeContext != nullptr) local->InitWithDeclarativeContext(_DeclarativeContext);
      context = local;
    }
    const double linear = context->GetLinearTol(), angular = context->GetAngularTol();
    KyrListPtrKyrDRepSeed seeds;
    for (KyrFace* face : rest) {
      KyrDRepSeed* seed = nullptr;
      unsigned char cone = 0;
      KyrGMSurfaceRecognizerUsageUtils::RecognizeFilletFace(
          _Body, _Factory, _Config, face, linear, angular, context, seed, cone, 0, 1, -1.0);
      // A face that is not recognised gives no seed and so adds nothing to the bones built here.
      if (seed != nullptr) seeds.Append(seed);
    }
    KyrListPtrKyrFilletBoneData built, twoRadius;
    const KyrListPtrKyrDRepSeed none;
    BuildFilletBones(seeds, none, built, twoRadius, nullptr, false, false, false);
    made.Append(built);
    made.Append(twoRadius);
    // The seeds belong to this method and are needed until BuildFilletBones has run. They are
    // deleted before the local context they were recognised with.
    for (KyrDRepSeed* seed : seeds) delete seed;
    delete local;
  }
  // The inner lists are owned here, including those of skipped ribbons.
  for (KyrListPtrKyrFace* list : ribbons) delete list;
  for (auto& side : sides)
    for (KyrListPtrKyrFace* list : side) delete list;
  // Only bones made in this call are painted, not those the caller already had in the list.
  if (colour)
    for (KyrFilletBoneData* bone : made) {
      KyrListPtrKyrFace boneFaces;
      bone->GetBoneFaces(boneFaces);
      KyrListPtrKyrEdge edges;
      KyrGMTessformUtilities::GetBorders(boneFaces, edges, nullptr, 0, nullptr);
      for (KyrEdge* edge : edges)
        if (KyrOrxObject* impl = edge ? edge->GetImpl() : nullptr) impl->PutColor(0, 15, 0);
    }
  bones.Append(made);
  return status;
}
