/*
 * Finds the input values of a chamfer whose piece carries approximate ones, by undoing the chamfer
 * and asking a topological operator what the restored edge would need. The constructor sorts the
 * faces of the bones into connected groups; SetData then chooses a face, Run does the work and
 * GetConvertedValues hands out the result. Run removes the face's whole group from the body and
 * follows the piece's two supports through the journal to the edge where they meet again. Group,
 * resulting body and journal are kept in three parallel lists, so other faces of the group reuse
 * the removal.
 */
#include "KyrChamferApproxParamConvertor.h"

#include "KyrBody.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMLiveChamferRibbonPortion.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrOrxFunctionRegistry.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqBody.h"
#include "KyrtfoJournalUtil.h"
#include "live/KyrDRepSeed.h"

KYR_DEFINE_POOL(KyrChamferApproxParamConvertor, kyrorxPoolTEMP, 3)

namespace {
constexpr long kOk = 0;
constexpr long kFail = 0x80004005L;
constexpr const char* kLibrary = "KyrTopologicalOperators";

// Result bodies belong to the factory, so they are removed there through their implementation
// object instead of being deleted. A null factory or body is ignored.
void RemoveFromFactory(KyrGeoFactory* factory, KyrBody* body) {
  if (factory != nullptr && body != nullptr)
    factory->Remove(KyrOrxTopologyImpl::GetImplementVqBody(body));
}
}  // namespace

KyrChamferApproxParamConvertor::KyrChamferApproxParamConvertor(
    KyrSoftwareConfiguration* configuration, KyrGeoFactory* factory, KyrBody* body,
    const KyrListPtrListPOfKyrCellManifold& bones, const KyrListPtrKyrDRepSeed& primitives)
    : configuration_(configuration),
      factory_(factory),
      body_(body),
      primitives_(primitives),
      bones_(bones) {
  // Without a body no groups are built, and Run later answers kFail.
  if (body == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrListPtrKyrFace faces;
  for (KyrListPtrKyrCellManifold* bone : bones_) {
    if (bone == nullptr) continue;
    KyrListPtrKyrFace boneFaces;
    KyrGMTessformUtilities::GetFaces(*bone, boneFaces);
    faces.Append(boneFaces);
  }
  KyrGMTessformUtilities::GetGroupsOfConnexFaces(faces, *body, faceGroups_);
}

// The computed groups point at the same objects as the face groups, so that list is only emptied;
// deleting its entries would free them twice. The result bodies and journals kept by Run are
// released here.
KyrChamferApproxParamConvertor::~KyrChamferApproxParamConvertor() {
  for (KyrListPtrKyrFace* group : faceGroups_) delete group;
  faceGroups_.RemoveAll();
  for (KyrBody* result : resultBodies_) RemoveFromFactory(factory_, result);
  resultBodies_.RemoveAll();
  for (KyrOrxJournalList* journal : journals_) delete journal;
  journals_.RemoveAll();
  computedGroups_.RemoveAll();
  bones_.RemoveAll();
  primitives_.RemoveAll();
}

void KyrChamferApproxParamConvertor::SetData(KyrFace* face, double first, double second) {
  face_ = face;
  approximate_[0] = first;
  approximate_[1] = second;
  // The value -1 marks a missing answer, so the result of an earlier face cannot be read for the
  // new one. The stored removals stay available.
  converted_[0] = converted_[1] = -1.0;
}

long KyrChamferApproxParamConvertor::GetConvertedValues(double& first, double& second) const {
  // Both values must lie above -1, so 0 is a valid answer. On failure the caller's variables are
  // left untouched.
  if (!(converted_[0] > -1.0 && converted_[1] > -1.0)) return kFail;
  first = converted_[0];
  second = converted_[1];
  return kOk;
}

long KyrChamferApproxParamConvertor::Run() {
  if (face_ == nullptr || configuration_ == nullptr || factory_ == nullptr || body_ == nullptr)
    return kFail;
  KyrListPtrKyrFace* group = nullptr;
  KyrBody* result = nullptr;
  KyrOrxJournalList* journal = nullptr;
  long status = kOk;
  // The three lists share their index: entry i holds a group, the body without it and the journal
  // of that removal.
  for (int i = 1; i <= computedGroups_.Size(); ++i) {
    if (computedGroups_[i] != nullptr && computedGroups_[i]->Locate(face_) != 0) {
      group = computedGroups_[i];
      result = resultBodies_[i];
      journal = journals_[i];
      break;
    }
  }
  if (group == nullptr) {
    for (KyrListPtrKyrFace* candidate : faceGroups_) {
      if (candidate != nullptr && candidate->Locate(face_) != 0) {
        group = candidate;
        break;
      }
    }
    if (group == nullptr) return kFail;
  }
  // Tells whether the body and journal come from the lists, which own them, or are made in this
  // call, which must then clean them up on failure.
  const bool computed = result != nullptr && journal != nullptr;
  if (!computed) {
    journal = new KyrOrxJournalList(configuration_);
    KyrTopData data(configuration_, journal);
    status = kFail;
    try {
      auto removeFace = reinterpret_cast<RunRemoveFace>(
          KyrOrxFunctionRegistry::Find(kLibrary, "KyrRunRemoveFace"));
      // Success needs the operator to be registered, to return true and to deliver a body.
      if (removeFace != nullptr && removeFace(factory_, &data, body_, *group, result) &&
          result != nullptr) {
        status = kOk;
      }
    } catch (KyrError& error) {
      // This one kind of error is passed on to the caller, while others are flushed and become
      // kFail. The new journal is in no list yet, so it is deleted before either exit.
      if (KyrTopObjInternalError::IsNotYetBuilt(error)) {
        delete journal;
        throw;
      }
      error.Flush();
      status = kFail;
    }
    if (status != kOk) {
      delete journal;
      return status;
    }
  }

  // The supports of the piece that holds the face, followed to the body without the group.
  status = kFail;
  KyrEdge* restoredEdge = nullptr;
  KyrListPtrKyrFace firstImages;
  double values[2] = {0.0, 0.0};
  // The first active piece that holds the face and whose supports share an edge after the removal
  // is used; a piece without such an edge is passed over.
  for (KyrDRepSeed* seed : primitives_) {
    KyrGMLiveChamferRibbonPiece* piece = seed ? seed->GetAsChamferRibbonPiece() : nullptr;
    if (piece == nullptr || !piece->IsActive()) continue;
    KyrListPtrKyrFace rep;
    seed->GetRep(rep);
    if (rep.Locate(face_) == 0) continue;
    KyrListPtrKyrFace supports[2], images[2];
    piece->GetSupports(supports[0], supports[1]);
    journal->Dump(KyrOrxOutput::GetOut());
    // The supports are faces of the original body, so the journal is needed to find what became of
    // them in the result.
    KyrtfoJournalUtil::FindAllLastGeometryFromFirst(journal, supports[0], images[0], nullptr);
    KyrtfoJournalUtil::FindAllLastGeometryFromFirst(journal, supports[1], images[1], nullptr);
    KyrListPtrKyrEdge common;
    KyrGMTessformUtilities::GetCommonBoundingEdges(images[0], images[1], common);
    if (common.Size() == 0) continue;
    short kind = 0;
    piece->GetParameters(kind, values[0], values[1]);
    restoredEdge = common[1];
    firstImages = images[0];
    break;
  }
  bool answered = false;
  if (restoredEdge != nullptr && firstImages.Size() > 0) {
    try {
      auto originalSpecs = reinterpret_cast<GetOriginalInputSpecs>(
          KyrOrxFunctionRegistry::Find(kLibrary, "KyrGetOriginalInputSpecsForApproximateChamfer"));
      if (originalSpecs != nullptr) {
        KyrTopData data(configuration_, nullptr);
        KyrRawColldouble approximate, out;
        approximate.Append(values[0]);
        approximate.Append(values[1]);
        answered = originalSpecs(factory_, &data, result, *group, body_, restoredEdge,
                                 firstImages[1], approximate, out);
        // Only an answer of exactly two values is stored; with any other count the converted
        // values stay as they were.
        if (answered && out.Size() == 2) {
          converted_[0] = out[1];
          converted_[1] = out[2];
        }
      }
    } catch (KyrError& error) {
      answered = false;
      // Only a removal made in this call is discarded. A stored one remains in use by the lists,
      // and clearing the pointers keeps the discarded one from being stored below.
      if (!computed) {
        RemoveFromFactory(factory_, result);
        delete journal;
        result = nullptr;
        journal = nullptr;
      }
      if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
      error.Flush();
    }
  }
  // A new removal is stored even when no restored edge or answer was found, so the next face of
  // the group need not repeat it. The journal test prevents a second entry for a reused one.
  if (result != nullptr && journal != nullptr && journals_.Locate(journal) == 0) {
    computedGroups_.Append(group);
    resultBodies_.Append(result);
    journals_.Append(journal);
  }
  // The status was set to kFail before the search for the supports, so kOk is returned only when
  // the operator answered.
  return answered ? kOk : status;
}
