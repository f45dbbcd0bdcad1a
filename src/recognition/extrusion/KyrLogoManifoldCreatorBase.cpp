/*
 * Finds small groups of faces that sit on a smooth support and turns them into logo groups on a
 * live body. SortFaces keeps the smooth skins within the size limit, then tries them in two
 * passes: whole connected groups first, then what is left against individual skins. Both passes
 * end in AddLogoCandidate, which checks the support, computes border edges and axis, and stores
 * the result in candidates_. ResolveOverlappingLogoCandidates prunes that shared store, and
 * CreateLogoCMGroups builds groups from seeds. Results are 0, kRefused for a logo judged
 * unsuitable, or kFailure when a step could not be completed.
 */
#include "KyrLogoManifoldCreatorBase.h"

#include <cmath>
#include <memory>

#include "KyrBaseUnknown.h"
#include "KyrBody.h"
#include "KyrBoundedCellsIterator.h"
#include "KyrCellManifoldGroupOperator.h"
#include "KyrCellManifoldGroupUtilities.h"
#include "KyrCrvParam.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrElementarySurface.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMLiveLogoUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrLogoManifoldAttribute.h"
#include "KyrMathBox.h"
#include "KyrMathLine.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrMathVectorAngles.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrPlane.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopSharpness.h"
#include "KyrTopTools.h"
#include "KyrVertex.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "TopologicalBasic.h"
#include "live/KyrDeclarativeContext.h"
#include "live/KyrGMLiveLogoCandidate.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldGroups.h"
#include "live/KyrRecognizerContext.h"

KYR_DEFINE_POOL(KyrLogoManifoldCreatorBase, kyrorxPoolTEMP, 4)

namespace {
constexpr double kPi = 3.14159265358979323846;
// In radians: 0.5 x pi / 180 = 0.0087266463. It is the angular tolerance that IsValidLogoSupport
// hands to the sharpness computation.
constexpr double kHalfDegree = 0.0087266463;
constexpr unsigned int kHealedSurfaceType = 0x6070004;
constexpr unsigned int kPlaneType = 0x6090004;
constexpr unsigned int kCylinderType = 0x6051005;
constexpr unsigned int kConeType = 0x6053005;

// Takes its argument by value, so the caller's vector stays unchanged. A vector without length
// falls back to the X axis, which means callers get a unit vector in either case: (0, 3, 4) gives
// (0, 0.6, 0.8) and (0, 0, 0) gives (1, 0, 0).
KyrMathVector Normalised(KyrMathVector v) {
  if (v.Normalize() == 0.0) return KyrMathVector(1, 0, 0);
  return v;
}
bool IsOfType(KyrSurface* surface, unsigned int type) {
  return surface && surface->IsATypeOf(type) != 0;
}

// The faces among the cells that `edge` bounds in `body`, in a new list; null when the edge has
// no iterator.
KyrListPtrKyrFace* FacesAround(KyrEdge* edge, KyrBody* body) {
  KyrVqCell* vq = edge ? KyrOrxTopologyImpl::GetImplementVqCell(edge) : nullptr;
  std::unique_ptr<KyrBoundedCellsIterator> iterator(vq ? vq->CreateBoundedCellsIterator(body)
                                                       : nullptr);
  if (!iterator) return nullptr;
  // The caller owns this list. It either deletes it or stores it as the value of an edge table,
  // which is then released through DeleteEdgeTable. Cells that are not faces are left out, so the
  // size of the list is the number of faces meeting at the edge.
  auto* faces = new KyrListPtrKyrFace;
  short side = 0;
  KyrDomain* domain = nullptr;
  for (KyrCell* cell = iterator->Next(&side, &domain); cell; cell = iterator->Next(&side, &domain))
    if (auto* face = dynamic_cast<KyrFace*>(cell)) faces->Append(face);
  return faces;
}

bool Contains(const KyrListPtrKyrFace& faces, KyrFace* face) { return faces.Locate(face) != 0; }

// Keeps the order of `faces` and any duplicates in it; neither input is changed.
KyrListPtrKyrFace Without(const KyrListPtrKyrFace& faces, const KyrListPtrKyrFace& removed) {
  KyrListPtrKyrFace kept;
  for (KyrFace* face : faces)
    if (!Contains(removed, face)) kept.Append(face);
  return kept;
}

// The lists from GetSmoothSkins and the connected-group helpers belong to whoever asked for them,
// so each exit of a function that holds such lists has to pass through here. The faces themselves
// are not touched.
void ReleaseLists(KyrListPtrListPOfKyrFace& lists) {
  for (KyrListPtrKyrFace* list : lists) delete list;
  lists.RemoveAll();
}

// The size measure used to compare a logo with its support. Corners (0, 0, 0) and (3, 4, 12) give
// 13, and an empty box counts as 0 because its corners carry no usable extent.
double Diagonal(const KyrMathBox& box) {
  if (box.IsEmpty()) return 0.0;
  return (box.GetHigh() - box.GetLow()).Norm();
}

// What the manager gives a logo creator to recognise with.
struct ManagerInputs {
  bool found;  // all of them are there (and the body is live when that was asked)
  KyrSoftwareConfiguration* configuration;
  KyrGeoFactory* factory;
  KyrBody* body;
};

// The configuration, factory and output body that the manager gives `creator` (all null
// without a manager). When one of them is missing or, with `live`, when the body is not live,
// the null is reported at the caller's `line` and the inputs are not found.
ManagerInputs GetManagerInputs(const KyrLogoManifoldCreatorBase& creator, bool live, int line) {
  const bool manager = creator.HaveCellManifoldManager();
  ManagerInputs inputs{false, manager ? creator.GetConfig() : nullptr,
                       manager ? creator.GetFactory() : nullptr,
                       manager ? creator.GetOutputBody() : nullptr};
  inputs.found = inputs.configuration && inputs.factory && inputs.body &&
                 (!live || KyrLiveBody::GetLiveBody(inputs.body));
  if (!inputs.found) KyrOrxnull(__FILE__, line);
  return inputs;
}

// The shell's orientation of `face`, `preset` when the shell cannot answer.
short OrientationInShell(KyrShell* shell, KyrFace* face, short preset) {
  // The caller chooses `preset` as a value it can tell apart from a real orientation:
  // IsValidLogoSupport passes 2 and refuses the logo when it comes back, GetCandidateData passes 0
  // and fails on it.
  KyrVqDomain* vq = shell ? KyrOrxTopologyImpl::GetImplementVqDomain(shell) : nullptr;
  short orientation = preset;
  if (vq) vq->GetCellRank(face, &orientation);
  return orientation;
}
short GeometryOrientation(KyrFace* face) {
  // The 0 returned without an implementation makes the product with the shell orientation 0, and
  // both users of that product then leave the surface normal unflipped.
  KyrVqFace* vq = face ? KyrOrxTopologyImpl::GetImplementVqFace(face) : nullptr;
  return vq ? vq->GetGeometryOrientation() : 0;
}
}  // namespace

// Angles are held in radians: the support limit of 80 degrees is stored as about 1.396, and pi / 2
// is about 1.571. IsValidLogoSupport compares against the support limit directly, so a value set
// in degrees would accept nearly everything.
KyrLogoManifoldCreatorBase::KyrLogoManifoldCreatorBase(const char* name)
    : KyrDeclarativeManifoldAgent(name),
      maximumAngle_(kPi / 2.0),
      maximumSupportAngle_(80.0 * (kPi / 180.0)) {}

KyrLogoManifoldCreatorBase::~KyrLogoManifoldCreatorBase() { createdGroups_.RemoveAll(); }

// --- Streams and dump ------------------------------------------------------------------------

void KyrLogoManifoldCreatorBase::Stream(KyrOrxStream& stream) const {
  // The order written here is the order UnStream reads: version, base class data, support angle,
  // height, size. A change to the fields needs a new version number and a matching branch in
  // UnStream, or older streams will be read out of step.
  stream.WriteShort(2, "iVersion");
  KyrDeclarativeManifoldAgent::Stream(stream);
  stream.WriteDouble(maximumSupportAngle_, "MaximumSupportAngle");
  stream.WriteDouble(maximumHeight_, "MaximumHeight");
  stream.WriteDouble(maximumSize_, "MaximumSize");
}

void KyrLogoManifoldCreatorBase::UnStream(KyrOrxStream& stream, KyrGeoFactory* factory,
                                          KyrSoftwareConfiguration* configuration) {
  // Starts from a value that is no known version, so a read that leaves it untouched lands in the
  // branch below. An unknown version, such as 3, is reported and then read with the layout of
  // version 2.
  short version = -1;
  stream.ReadShort(version, "iVersion");
  if (version != 1 && version != 2) {
    KyrOrxnull(__FILE__, __LINE__);
    version = 2;
  }
  KyrDeclarativeManifoldAgent::UnStream(stream, factory, configuration);
  // Versions 1 and 2 have the same number of doubles but differ in the meaning of the first one. A
  // version 1 stream fills maximumAngle_ and leaves maximumSupportAngle_ at the value it had
  // before the call.
  if (version == 1)
    stream.ReadDouble(maximumAngle_, "MaximumAngle");
  else
    stream.ReadDouble(maximumSupportAngle_, "MaximumSupportAngle");
  stream.ReadDouble(maximumHeight_, "MaximumHeight");
  stream.ReadDouble(maximumSize_, "MaximumSize");
}

void KyrLogoManifoldCreatorBase::Dump(KyrOrxOutput& out) const {
  KyrDeclarativeManifoldAgent::Dump(out);
  out << "     - MaximumAngle: " << maximumAngle_ << "\n";
  if (KyrRecognizerContext* context = GetRecognizerContext()) context->Dump(out);
  if (KyrDeclarativeContext* context = GetDeclarativeContext()) context->Dump(out);
}

// --- The candidate search --------------------------------------------------------------------

long KyrLogoManifoldCreatorBase::SortFaces(KyrListPtrKyrFace& faces, KyrListPtrKyrDRepSeed& seeds) {
  // Emptied before any check, so a failing call leaves no seeds from an earlier run in the
  // caller's list. The seeds are read back from candidates_, which the recognition below fills as
  // a side effect.
  seeds.RemoveAll();
  if (!HaveCellManifoldManager()) KyrOrxnull(__FILE__, __LINE__);
  if (!HaveCellManifoldManager() || !GetOutputBody()) return kFailure;
  const long r = RecognizeLogoCandidates(faces);
  if (r != 0) return r;
  candidates_.GetRecogPrimitives(seeds);
  return 0;
}

// The first pass takes whole connected groups, and the faces it settles are removed before the
// second pass tries the rest skin by skin. One failing pass is tolerated, because the other may
// still have stored candidates; the result is kFailure when both fail or when the candidate faces
// cannot be determined.
long KyrLogoManifoldCreatorBase::RecognizeLogoCandidates(KyrListPtrKyrFace& faces) {
  KyrListPtrKyrFace candidates;
  if (GetLogoCandidateFaces(faces, maximumSize_, candidates) != 0) return kFailure;
  KyrListPtrKyrFace treated;
  const long r1 = RecognizeLogoCandidatesFromCandidateFaces(candidates, treated);
  const KyrListPtrKyrFace remaining = Without(candidates, treated);
  const long r2 = RecognizeLogoCandidatesFromSmoothSkins(remaining, treated);
  return r1 == kFailure && r2 == kFailure ? kFailure : 0;
}

// Works on whole smooth skins: a skin is kept or dropped as a unit, so a large smooth surface is
// not cut into small candidate faces. A missing or empty face box fails the whole call, since the
// extent of the skin would otherwise be underestimated.
long KyrLogoManifoldCreatorBase::GetLogoCandidateFaces(const KyrListPtrKyrFace& faces,
                                                       double maximumSize, KyrListPtrKyrFace& out) {
  out.RemoveAll();
  const auto [found, configuration, factory, body] = GetManagerInputs(*this, false, __LINE__);
  if (!found) return kFailure;
  KyrListPtrKyrFace input(faces);
  KyrListPtrListPOfKyrFace skins;
  TopologicalBasic::GetSmoothSkins(configuration, factory, input, body, skins);
  for (KyrListPtrKyrFace* skin : skins) {
    if (!skin || skin->Size() == 0) continue;
    skin->RemoveDuplicates();
    bool first = true;
    KyrMathPoint low, high;
    for (KyrFace* face : *skin) {
      // A face already taken with an earlier skin does not widen this box. When that is true of
      // the entire skin, `first` stays true and the skin is skipped below, as low and high were
      // never set.
      if (!face || Contains(out, face)) continue;
      const KyrMathBox* box = face->Get3DBoundingBox();
      if (!box || box->IsEmpty()) {
        if (!box) KyrOrxnull(__FILE__, __LINE__);
        ReleaseLists(skins);
        return kFailure;
      }
      if (first) {
        low = box->GetLow();
        high = box->GetHigh();
        first = false;
      } else {
        low = KyrMathPoint(std::min(low.GetX(), box->GetLow().GetX()),
                           std::min(low.GetY(), box->GetLow().GetY()),
                           std::min(low.GetZ(), box->GetLow().GetZ()));
        high = KyrMathPoint(std::max(high.GetX(), box->GetHigh().GetX()),
                            std::max(high.GetY(), box->GetHigh().GetY()),
                            std::max(high.GetZ(), box->GetHigh().GetZ()));
      }
    }
    if (first) continue;
    // The limit applies to each axis of the box separately, not to its diagonal. With a maximum of
    // 10, a box of 8 x 9 x 3 passes although its diagonal is about 12.4, while 8 x 12 x 3 is
    // dropped.
    if (std::fabs(high.GetX() - low.GetX()) <= maximumSize &&
        std::fabs(high.GetY() - low.GetY()) <= maximumSize &&
        std::fabs(high.GetZ() - low.GetZ()) <= maximumSize)
      out.Append(*skin);
  }
  ReleaseLists(skins);
  return 0;
}

long KyrLogoManifoldCreatorBase::RecognizeLogoCandidatesFromCandidateFaces(
    const KyrListPtrKyrFace& candidates, KyrListPtrKyrFace& treated) {
  const auto [found, configuration, factory, body] = GetManagerInputs(*this, true, __LINE__);
  if (!found) return kFailure;
  KyrListPtrListPOfKyrFace groups;
  KyrGMTessformUtilities::GetGroupsOfConnexFaces(candidates, *body, groups);
  for (KyrListPtrKyrFace* group : groups) {
    if (!group || group->Size() == 0) continue;
    group->RemoveDuplicates();
    KyrListPtrKyrFace around;
    // The ring of faces around the group, without the group itself. Duplicates must go because its
    // size is compared with a count of reached faces further down. A group with no neighbours,
    // such as a complete closed shell, has nothing to sit on and is skipped.
    KyrGMTessformUtilities::GetAdjacentFaces(*group, *body, around);
    around = Without(around, *group);
    around.RemoveDuplicates();
    if (around.Size() == 0) continue;
    KyrListPtrKyrFace reached;
    const KyrListPtrKyrFace noLimit;
    // Propagation starts from one neighbour (lists count from 1), with an empty limit list. The
    // group qualifies only if this single start reaches the whole ring: with four neighbours of
    // which three are reached, the surroundings are not one support, and the group is left for the
    // second pass.
    KyrGMTessformUtilities::PropagateFace(configuration, *factory, *around[1], *body, noLimit,
                                          reached);
    reached.RemoveDuplicates();
    int inReach = 0;
    for (KyrFace* face : around)
      if (Contains(reached, face)) ++inReach;
    if (inReach < around.Size()) continue;
    KyrMathBox box;
    if (!GetSkin3DBoundingBox(*group, box)) continue;
    const long r = AddLogoCandidate(body, *group, reached, &box);
    // A refused group counts as treated too, so the second pass does not try it again. After
    // kFailure the faces stay untreated and the second pass may still find a support for them.
    if (r == 0 || r == kRefused) treated.Append(*group);
  }
  ReleaseLists(groups);
  return 0;
}

long KyrLogoManifoldCreatorBase::RecognizeLogoCandidatesFromSmoothSkins(
    const KyrListPtrKyrFace& faces, KyrListPtrKyrFace& treated) {
  const auto [found, configuration, factory, body] = GetManagerInputs(*this, true, __LINE__);
  if (!found) return kFailure;
  const bool hashed =
      configuration->GetOrxLevel("") >= KyrOrxVersionLevel_LogoRecognitionPerformance;
  KyrOrxHashTable table;
  // The table starts with the faces the first pass treated, and the treat function adds to it
  // instead of to the list. Its content reaches `treated` at the end of the function, so a return
  // added in between would lose what was gathered.
  if (hashed) KyrGMTessformUtilities::AddToHashTable(table, treated);
  auto treat = [&](const KyrListPtrKyrFace& group) {
    if (hashed)
      KyrGMTessformUtilities::AddToHashTable(table, group);
    else
      treated.Append(group);
  };
  KyrListPtrKyrFace input(faces);
  KyrListPtrListPOfKyrFace skins;
  TopologicalBasic::GetSmoothSkins(configuration, factory, input, body, skins);
  for (KyrListPtrKyrFace* skin : skins) {
    if (!skin || skin->Size() == 0) continue;
    skin->RemoveDuplicates();
    KyrListPtrKyrFace around;
    KyrGMTessformUtilities::GetAdjacentFaces(*skin, *body, around);
    around = Without(around, *skin);
    around.RemoveDuplicates();
    KyrListPtrListPOfKyrFace groups;
    // Each skin is tried in turn as the support, and the faces outside it are regrouped for that
    // skin, so the groups can differ from one skin to the next. A group is tried on every skin it
    // touches; having been treated on one does not exclude it from another.
    KyrGMTessformUtilities::GetGroupsOfConnexFaces(Without(faces, *skin), *body, groups);
    KyrMathBox skinBox;
    if (!GetSkin3DBoundingBox(*skin, skinBox)) {
      ReleaseLists(groups);
      continue;
    }
    for (KyrListPtrKyrFace* group : groups) {
      if (!group || group->Size() == 0) continue;
      group->RemoveDuplicates();
      KyrListPtrKyrCell groupCells, aroundCells;
      for (KyrFace* face : *group) groupCells.Append(face);
      for (KyrFace* face : around) aroundCells.Append(face);
      if (!KyrGMTessformUtilities::HaveCommonElements(groupCells, aroundCells)) continue;
      bool inside = true;
      for (KyrFace* face : *group) inside = inside && Contains(faces, face);
      if (!inside) continue;
      KyrMathBox groupBox;
      if (!GetSkin3DBoundingBox(*group, groupBox)) continue;
      // A logo has to be smaller than what carries it. A skin with diagonal 5 next to a group with
      // diagonal 5 or 8 is no support; the group is marked treated and no candidate is made from
      // this pair.
      if (Diagonal(skinBox) <= Diagonal(groupBox)) {
        treat(*group);
        continue;
      }
      const long r = AddLogoCandidate(body, *group, *skin, &groupBox);
      if (r == 0 || r == kRefused) treat(*group);
    }
    ReleaseLists(groups);
  }
  ReleaseLists(skins);
  if (hashed)
    KyrGMTessformUtilities::AppendHashTable(treated, &table);
  else
    treated.RemoveDuplicates();
  return 0;
}

long KyrLogoManifoldCreatorBase::AddLogoCandidate(KyrBody* body, const KyrListPtrKyrFace& logo,
                                                  const KyrListPtrKyrFace& supports,
                                                  const KyrMathBox* box) {
  // A logo of one face is accepted only on a surface of the healed type. The answer is kFailure
  // rather than kRefused, so the callers do not mark the face as treated.
  if (logo.Size() == 1) {
    KyrSurface* surface = logo[1] ? logo[1]->GetSurface() : nullptr;
    if (!IsOfType(surface, kHealedSurfaceType)) return kFailure;
  }
  const long r = IsValidLogoSupport(body, logo, supports);
  if (r != 0) return r;
  KyrSoftwareConfiguration* configuration = GetConfig();
  std::unique_ptr<KyrGMLiveLogoCandidate> candidate;
  // From this level on, and when the caller supplies the logo's box, the candidate keeps only the
  // support faces that share an edge with the logo. Validation above has already run on the full
  // support, so narrowing does not affect it. In the other cases the candidate carries the support
  // as given.
  if (configuration &&
      configuration->GetOrxLevel("") >= KyrOrxVersionLevel_LogoRecognition_SelectSupportFromSkin &&
      box) {
    KyrListPtrKyrFace near;
    for (KyrFace* face : supports) {
      const KyrMathBox* faceBox = face ? face->Get3DBoundingBox() : nullptr;
      // A cheap filter before the edge search: a face whose box does not meet the logo's box
      // cannot share an edge with the logo.
      if (faceBox && faceBox->Intersects(*box, 0.0)) near.Append(face);
    }
    KyrListPtrKyrEdge edges;
    KyrListPtrKyrFace logoFaces, supportFaces;
    KyrGMTessformUtilities::GetCommonBoundingEdges(logo, near, edges, logoFaces, supportFaces);
    if (edges.Size() != 0 && logoFaces.Size() != 0 && supportFaces.Size() != 0) {
      supportFaces.RemoveDuplicates();
      candidate.reset(new KyrGMLiveLogoCandidate(logo, supportFaces));
    }
  } else {
    candidate.reset(new KyrGMLiveLogoCandidate(logo, supports));
  }
  if (!candidate) return kFailure;
  KyrListPtrKyrEdge edges;
  KyrOrxHashTableWithAssoc* table = nullptr;
  KyrMathLine axis;
  if (GetCandidateData(body, candidate.get(), edges, table, axis) != 0) {
    KyrGMLiveLogoCandidate::DeleteEdgeTable(table);
    return kFailure;
  }
  candidate->SetData(edges, table, axis);
  // Ownership passes to candidates_ here, after the data is set. Until then the unique_ptr deletes
  // the candidate on each early return, so no half-filled candidate reaches the store.
  candidates_.AddRecogPrimitive(candidate.release());
  return 0;
}

long KyrLogoManifoldCreatorBase::IsValidLogoSupport(KyrBody* body, const KyrListPtrKyrFace& logo,
                                                    const KyrListPtrKyrFace& supports) {
  KyrSoftwareConfiguration* configuration = HaveCellManifoldManager() ? GetConfig() : nullptr;
  if (!configuration) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFailure;
  }
  if (supports.Size() == 0) return kRefused;
  // A logo lying inside one face cuts an inner loop out of it, so that face has an outer domain
  // and at least one more. A single support face with just one domain meets the logo from outside
  // and is refused.
  if (supports.Size() == 1) {
    KyrVqFace* vq = supports[1] ? KyrOrxTopologyImpl::GetImplementVqFace(supports[1]) : nullptr;
    if (!vq || vq->GetNbDomains() == 1) return kRefused;
  }
  // Exists only so that the border computation, which works on candidates, can be used before a
  // real candidate is made. It ends with this function and is not added to candidates_.
  KyrGMLiveLogoCandidate temporary(logo, supports);
  KyrOrxHashTableWithAssoc* table = new KyrOrxHashTableWithAssoc;
  KyrListPtrKyrEdge border;
  if (GetCandidateBorderEdges(body, &temporary, border) != 0) {
    // Deleted directly because the table is still empty. Once face lists have been inserted, the
    // exits go through DeleteEdgeTable instead.
    delete table;
    return kFailure;
  }
  for (KyrEdge* edge : border) {
    if (!edge) continue;
    KyrListPtrKyrFace* faces = FacesAround(edge, body);
    if (!faces) continue;
    // A border edge must separate exactly one pair of faces. One face means the edge lies on a
    // free boundary, three or more that several sheets meet there, and neither gives a clear logo
    // side and support side.
    if (faces->Size() != 2) {
      delete faces;
      KyrGMLiveLogoCandidate::DeleteEdgeTable(table);
      return kFailure;
    }
    table->Insert(edge, faces);
  }
  // The surfaces along the border.
  KyrListPtrOf<KyrSurface> logoPlanes, logoOthers, supportCylinders, supportCones;
  for (int i = 0; i < table->Size(); ++i) {
    auto* faces = static_cast<KyrListPtrKyrFace*>(table->GetAssoc(i));
    for (KyrFace* face : *faces) {
      KyrSurface* surface = face ? face->GetSurface() : nullptr;
      if (!surface) continue;
      if (Contains(logo, face))
        (IsOfType(surface, kPlaneType) ? logoPlanes : logoOthers).Append(surface);
      else if (Contains(supports, face) && IsOfType(surface, kCylinderType))
        supportCylinders.Append(surface);
      else if (Contains(supports, face) && IsOfType(surface, kConeType))
        supportCones.Append(surface);
    }
  }
  logoPlanes.RemoveDuplicates();
  logoOthers.RemoveDuplicates();
  supportCylinders.RemoveDuplicates();
  supportCones.RemoveDuplicates();
  // The prism test needs planes alone on the logo side of the border and just one kind of support,
  // cylinders or cones. One curved logo surface, or a support mixing both kinds, skips the test
  // and the logo goes on to the checks below.
  if (logoPlanes.Size() > 0 && logoOthers.Size() == 0 &&
      ((supportCylinders.Size() > 0) != (supportCones.Size() > 0))) {
    // A logo whose planes all face along the support's axis direction is a plain prism on it.
    bool allParallel = true;
    for (KyrSurface* logoSurface : logoPlanes) {
      auto* plane = dynamic_cast<KyrPlane*>(logoSurface);
      if (!plane) {
        allParallel = false;
        break;
      }
      const KyrMathVector& normal = plane->GetNormal();
      for (KyrSurface* support : supportCylinders) {
        auto* cylinder = dynamic_cast<KyrElementarySurface*>(support);
        if (!cylinder || !KyrMathIsParallel(normal, cylinder->GetThirdDirection())) {
          allParallel = false;
          break;
        }
      }
      for (int k = 1; allParallel && k <= supportCones.Size(); ++k) {
        auto* cone = dynamic_cast<KyrElementarySurface*>(supportCones[k]);
        if (!cone || !KyrMathIsParallel(normal, cone->GetFirstDirection())) allParallel = false;
      }
      if (!allParallel) break;
    }
    if (allParallel) {
      KyrGMLiveLogoCandidate::DeleteEdgeTable(table);
      return kRefused;
    }
  }
  // No sharp support edge may end on the border.
  KyrListPtrKyrVertex vertices;
  for (KyrEdge* edge : border) {
    KyrVqEdge* vq = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
    if (!vq) continue;
    KyrVertex* start = nullptr;
    KyrVertex* end = nullptr;
    vq->GetVertices(&start, &end);
    if (start) vertices.Append(start);
    if (end) vertices.Append(end);
  }
  vertices.RemoveDuplicates();
  KyrTopData data(configuration, nullptr);
  for (KyrVertex* vertex : vertices) {
    KyrVqCell* vq = KyrOrxTopologyImpl::GetImplementVqCell(vertex);
    std::unique_ptr<KyrBoundedCellsIterator> iterator(vq ? vq->CreateBoundedCellsIterator(body)
                                                         : nullptr);
    if (!iterator) continue;
    short side = 0;
    KyrDomain* domain = nullptr;
    for (KyrCell* cell = iterator->Next(&side, &domain); cell;
         cell = iterator->Next(&side, &domain)) {
      auto* edge = dynamic_cast<KyrEdge*>(cell);
      // Border edges are skipped because the logo legitimately meets its support at an angle
      // there. Of the rest, only edges with support faces on both sides are judged, so edges
      // inside the logo do not matter; one sharp support edge touching the border is enough to
      // refuse.
      if (!edge || border.Locate(edge) != 0) continue;
      std::unique_ptr<KyrListPtrKyrFace> around(FacesAround(edge, body));
      if (!around) continue;
      KyrListPtrKyrFace onSupport;
      for (KyrFace* face : *around)
        if (Contains(supports, face)) onSupport.Append(face);
      if (onSupport.Size() != 2 || !onSupport[1] || !onSupport[2]) continue;
      KyrTopSharpness sharpness;
      KyrOrxTopologyImpl::GetImplementVqEdge(edge)->GetGlobalSharpness(
          &data, onSupport[1], onSupport[2], sharpness, nullptr, nullptr, 1, 0, nullptr,
          kHalfDegree);
      if (sharpness.sharpness == KyrTopSharpness::kSharp) {
        KyrGMLiveLogoCandidate::DeleteEdgeTable(table);
        return kRefused;
      }
    }
  }
  // The support normals along the border turn by at most the maximum support angle.
  KyrShell* shell = nullptr;
  bool shellSought = false;
  KyrListPtrKyrVertex processed;
  bool haveReference = false;
  KyrMathVector reference;
  for (int i = 0; i < table->Size(); ++i) {
    auto* edge = static_cast<KyrEdge*>(table->GetKey(i));
    auto* faces = static_cast<KyrListPtrKyrFace*>(table->GetAssoc(i));
    for (KyrFace* face : *faces) {
      if (!face) {
        KyrOrxnull(__FILE__, __LINE__);
        KyrGMLiveLogoCandidate::DeleteEdgeTable(table);
        return kFailure;
      }
      if (!shellSought) {
        shell = KyrTopTools::GetShell(body, face);
        shellSought = true;
      }
      KyrSurface* surface = face->GetSurface();
      if (!surface || !Contains(supports, face)) continue;
      KyrVertex* ends[2] = {nullptr, nullptr};
      KyrOrxTopologyImpl::GetImplementVqEdge(edge)->GetVertices(&ends[0], &ends[1]);
      for (KyrVertex* w : ends) {
        // Neighbouring border edges share vertices, so a vertex is evaluated once, on the first
        // support face that reaches it. A vertex without a usable curve on that face is also
        // marked as processed and simply takes no part in the angle test.
        if (!w || processed.Locate(w) != 0) continue;
        KyrCrvParam param;
        KyrPCurve* curve = nullptr;
        if (!TopologicalBasic::GetGeometryOn(configuration, w, edge, face, param, curve) ||
            !curve) {
          processed.Append(w);
          continue;
        }
        const KyrSurParam at = curve->EvalParam(param);
        KyrMathVector normal(1, 0, 0);
        surface->EvalNormal(at, normal);
        const short inShell = OrientationInShell(shell, face, 2);
        const short geometry = GeometryOrientation(face);
        // Without a known orientation the sign of the normal is undecided, and a wrong sign would
        // turn a small angle into one near 180 degrees.
        if (!shell || inShell == 2 || geometry == 2) {
          KyrGMLiveLogoCandidate::DeleteEdgeTable(table);
          return kRefused;
        }
        if (inShell * geometry == -1) normal = Normalised(-normal);
        // Every normal is compared with the first one, not with its neighbour. At the 80 degree
        // limit, a normal 70 degrees from the reference passes and one at 85 is refused, while two
        // normals 70 degrees to either side both pass although they are 140 degrees apart.
        if (!haveReference) {
          reference = normal;
          haveReference = true;
        } else if (std::fabs(KyrMathGetAngle(normal, reference)) > maximumSupportAngle_) {
          KyrGMLiveLogoCandidate::DeleteEdgeTable(table);
          return kRefused;
        }
        processed.Append(w);
      }
    }
  }
  KyrGMLiveLogoCandidate::DeleteEdgeTable(table);
  return 0;
}

long KyrLogoManifoldCreatorBase::GetCandidateBorderEdges(KyrBody* body,
                                                         KyrGMLiveLogoCandidate* candidate,
                                                         KyrListPtrKyrEdge& edges) {
  edges.RemoveAll();
  KyrListPtrKyrFace logo;
  if (candidate) candidate->GetRep(logo);
  // An empty logo has an empty border and succeeds, before the body is looked at. Callers
  // therefore have to cope with 0 and no edges; GetCandidateData does so by failing when no points
  // were gathered.
  if (logo.Size() == 0) return 0;
  KyrListPtrKyrEdge border;
  for (KyrFace* face : logo) {
    KyrListPtrKyrEdge own;
    KyrGMTessformUtilities::GetBorders(face, own);
    border.Append(own);
  }
  // An edge between two logo faces is inside the logo, not on its border.
  KyrListPtrKyrEdge outer;
  for (KyrEdge* edge : border) {
    int uses = 0;
    for (KyrEdge* other : border) uses += other == edge ? 1 : 0;
    // Two quadrilateral faces sharing one edge list eight edges between them. The shared one is
    // counted twice and dropped, which leaves the six edges of the outline.
    if (uses == 1) outer.Append(edge);
  }
  outer.RemoveDuplicates();
  if (!body) return kFailure;
  KyrListPtrListPOfKyrEdge groups;
  KyrGMTessformUtilities::GetGroupsOfConnexEdges(outer, *body, groups);
  // The border must be one connected chain. A ring-shaped logo has separate outer and inner
  // contours, giving two groups and kFailure. The groups are deleted in either case, so the edges
  // are copied out first.
  const bool one = groups.Size() == 1 && groups[1] && groups[1]->Size() > 0;
  if (one) edges.Append(*groups[1]);
  for (KyrListPtrKyrEdge* group : groups) delete group;
  return one ? 0 : kFailure;
}

long KyrLogoManifoldCreatorBase::GetCandidateBorderEdgesAssocFaces(
    KyrBody* body, KyrGMLiveLogoCandidate* candidate, KyrListPtrKyrEdge& edges,
    KyrOrxHashTableWithAssoc*& table) {
  // A null `table` is created here, and on success it belongs to the caller together with the face
  // lists in it. On failure the edge list is emptied and the table released, so no partial result
  // is handed back.
  if (!table) table = new KyrOrxHashTableWithAssoc;
  if (GetCandidateBorderEdges(body, candidate, edges) != 0) {
    edges.RemoveAll();
    KyrGMLiveLogoCandidate::DeleteEdgeTable(table);
    return kFailure;
  }
  for (KyrEdge* edge : edges) {
    if (!edge) continue;
    KyrListPtrKyrFace* faces = FacesAround(edge, body);
    if (!faces) continue;
    if (faces->Size() != 2) {
      edges.RemoveAll();
      delete faces;
      KyrGMLiveLogoCandidate::DeleteEdgeTable(table);
      return kFailure;
    }
    table->Insert(edge, faces);
  }
  return 0;
}

long KyrLogoManifoldCreatorBase::GetCandidateData(KyrBody* body, KyrGMLiveLogoCandidate* candidate,
                                                  KyrListPtrKyrEdge& edges,
                                                  KyrOrxHashTableWithAssoc*& table,
                                                  KyrMathLine& axis) {
  KyrListPtrKyrEdge border;
  if (GetCandidateBorderEdgesAssocFaces(body, candidate, border, table) != 0) {
    KyrGMLiveLogoCandidate::DeleteEdgeTable(table);
    return kFailure;
  }
  KyrListPtrKyrFace supports;
  candidate->GetSupport(supports);
  auto fail = [&](bool report) {
    if (report) KyrOrxnull(__FILE__, __LINE__);
    KyrGMLiveLogoCandidate::DeleteEdgeTable(table);
    return kFailure;
  };
  if (supports.Size() == 0) return fail(true);
  KyrSoftwareConfiguration* configuration = GetConfig();
  KyrShell* shell = nullptr;
  std::vector<KyrMathPoint> points;
  std::vector<KyrMathVector> normals;
  for (int i = 0; i < table->Size(); ++i) {
    auto* edge = static_cast<KyrEdge*>(table->GetKey(i));
    auto* faces = static_cast<KyrListPtrKyrFace*>(table->GetAssoc(i));
    KyrFace* face = nullptr;
    // Picks the first of the edge's two faces that belongs to the support, because the axis is
    // derived from the support's normals and not from the logo's. An edge without such a face
    // fails the candidate: its border would not lie wholly on the support.
    for (KyrFace* f : *faces)
      if (!face && Contains(supports, f)) face = f;
    if (!face) return fail(false);
    if (!shell) {
      shell = KyrTopTools::GetShell(body, face);
      if (!shell) return fail(true);
    }
    KyrSurface* surface = face->GetSurface();
    KyrVertex* ends[2] = {nullptr, nullptr};
    KyrOrxTopologyImpl::GetImplementVqEdge(edge)->GetVertices(&ends[0], &ends[1]);
    if (!surface || !ends[0] || !ends[1]) return fail(true);
    KyrMathVector endNormals[2];
    KyrMathPoint endPoints[2];
    for (int k = 0; k < 2; ++k) {
      KyrCrvParam param;
      KyrPCurve* curve = nullptr;
      // Stricter than IsValidLogoSupport, which skips a vertex without a curve: here each end
      // contributes to the averages, so a missing one fails the candidate.
      if (!TopologicalBasic::GetGeometryOn(configuration, ends[k], edge, face, param, curve) ||
          !curve)
        return fail(true);
      const KyrSurParam at = curve->EvalParam(param);
      endPoints[k] = surface->EvalPoint(at);
      endNormals[k] = KyrMathVector(1, 0, 0);
      surface->EvalNormal(at, endNormals[k]);
    }
    const short orientation = OrientationInShell(shell, face, 0);
    if (orientation == 0) return fail(true);
    // The flip is made for a positive product, whereas IsValidLogoSupport flips for -1. The
    // normals gathered here, and so the axis direction, point opposite to those compared there.
    if (orientation * GeometryOrientation(face) > 0)
      for (KyrMathVector& normal : endNormals) normal = Normalised(-normal);
    for (int k = 0; k < 2; ++k) {
      points.push_back(endPoints[k]);
      normals.push_back(endNormals[k]);
    }
  }
  const size_t n = points.size();
  if (n == 0 || n != normals.size() || n % 2 != 0) return fail(true);
  // Each edge adds both its ends, so a corner shared by two edges counts twice, which does not
  // move the mean of a closed border. A square with corners (0, 0), (2, 0), (2, 2) and (0, 2)
  // gives eight points, an x sum of 8 and a mean x of 1. Normals are brought to unit length first
  // so that each has equal weight.
  KyrMathVector pointSum, normalSum;
  for (size_t i = 0; i < n; ++i) {
    pointSum += points[i] - KyrMathPoint();
    normalSum += Normalised(normals[i]);
  }
  if (pointSum.GetX() == 0.0 && pointSum.GetY() == 0.0 && pointSum.GetZ() == 0.0)
    return fail(false);
  const KyrMathPoint mean = KyrMathPoint() + pointSum * (1.0 / static_cast<double>(n));
  const KyrMathVector direction = Normalised(normalSum * (1.0 / static_cast<double>(n)));
  axis.SetOrigin(mean);
  axis.SetDirection(KyrMathDirection(direction));
  edges.Append(border);
  return 0;
}

// Drops a candidate when one of its logo faces serves as support for a candidate in the store. If
// A sits on face S and B has S among its own logo faces, B goes and A stays. All supports are
// collected before the first decision, so the outcome does not depend on the order of the
// candidates.
long KyrLogoManifoldCreatorBase::ResolveOverlappingLogoCandidates() {
  KyrListPtrOf<KyrGMLiveLogoCandidate> candidates, kept;
  candidates_.GetLogoCandidates(candidates);
  KyrListPtrKyrCell supports;
  for (KyrGMLiveLogoCandidate* candidate : candidates) {
    KyrListPtrKyrFace faces;
    candidate->GetSupport(faces);
    for (KyrFace* face : faces) supports.Append(face);
  }
  for (KyrGMLiveLogoCandidate* candidate : candidates) {
    KyrListPtrKyrFace faces;
    candidate->GetRep(faces);
    KyrListPtrKyrCell cells;
    for (KyrFace* face : faces) cells.Append(face);
    if (!KyrGMTessformUtilities::HaveCommonElements(cells, supports)) kept.Append(candidate);
  }
  candidates_.FilterLogoCandidates(kept);
  return 0;
}

// Null faces are ignored, but a face without a box makes the result false, since the box would be
// too small. An empty list gives true with an empty box.
bool KyrLogoManifoldCreatorBase::GetSkin3DBoundingBox(const KyrListPtrKyrFace& faces,
                                                      KyrMathBox& box) {
  box.SetToEmpty();
  for (KyrFace* face : faces) {
    if (!face) continue;
    const KyrMathBox* faceBox = face->Get3DBoundingBox();
    if (!faceBox) return false;
    box.AddInside(*faceBox);
  }
  return true;
}

bool KyrLogoManifoldCreatorBase::IsFirstBoxLarger(const KyrMathBox& first,
                                                  const KyrMathBox& second) {
  // Equal diagonals give false.
  return Diagonal(first) > Diagonal(second);
}

// --- Groups ----------------------------------------------------------------------------------

long KyrLogoManifoldCreatorBase::CreateLogoCMGroups(KyrCellManifoldGroupOperator* groupOperator,
                                                    KyrLiveBody* liveBody,
                                                    KyrListPtrKyrDRepSeed& seeds) {
  if (!groupOperator || !liveBody || seeds.Size() == 0) return kFailure;
  KyrSoftwareConfiguration* configuration = GetConfig();
  if (!configuration) return kFailure;
  KyrGeoFactory* factory = GetFactory();
  if (!factory) KyrOrxnull(__FILE__, __LINE__);
  KyrBody* body = GetOutputBody();
  KyrLiveBody* outputLive = body ? KyrLiveBody::GetLiveBody(body) : nullptr;
  if (!body || !outputLive) return kFailure;
  KyrGMLiveLogoCandidateFilter builder(configuration, factory, body, seeds, maximumHeight_,
                                       maximumSize_, outputLive);
  long r = builder.Run();
  if (r != 0) return r;
  for (int i = 1; i <= builder.GetNumberOfLogoData(); ++i) {
    KyrCellManifoldGroupUtilities utilities(configuration);
    KyrListPtrKyrCellManifold logo, supports;
    builder.GetCandidateCellManifolds(i, logo, supports);
    KyrGMTessformUtilities::RemoveCMDuplicates(logo);
    // The group is added without an attribute, since the attribute is set on the finished group
    // further down.
    groupOperator->AddGroup(logo, static_cast<KyrManifoldAttribute*>(nullptr));
    KyrCellManifoldGroup* group = nullptr;
    try {
      r = utilities.RunGroupOperatorForOneGroup(groupOperator, group);
    } catch (KyrError& error) {
      // A not-yet-built error must reach the caller, so it is passed on. Other errors are flushed
      // and count as a failure of this one group, and the loop continues with the next logo.
      if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
      error.Flush();
      r = kFailure;
    }
    if (!KyrFailed(r)) {
      // Success without a group contradicts the operator's result and is raised as an internal
      // data error, because the lines below dereference the group.
      if (!group)
        KYR_THROW(KyrtfoCreateInvalidInternalDataError("PersistentCell/KyrLogoManifoldCreatorBase",
                                                       1486));
      auto* attribute = new KyrLogoManifoldAttribute(configuration, logo, supports);
      group->SetManifoldAttribute(attribute);
      attribute->Release();  // the group holds the attribute
      int red = 0, green = 0, blue = 0;
      attribute->GetColor(red, green, blue);
      KyrListPtrKyrFace faces;
      KyrGMTessformUtilities::GetFaces(logo, faces);
      // The colour comes from the attribute and is put on the implementation of each logo face, so
      // it can be applied only after the attribute exists. Faces without an implementation are
      // passed over.
      for (KyrFace* face : faces)
        if (KyrOrxObject* impl = face ? face->GetImpl() : nullptr) impl->PutColor(red, green, blue);
      createdGroups_.Append(group);
    }
  }
  return r;
}
