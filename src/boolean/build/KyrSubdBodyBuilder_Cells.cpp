#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrBoundaryIterator.h"
#include "KyrCell.h"
#include "KyrCrvParam.h"
#include "KyrDisco3DNoVolumicSimplifBuildOp.h"
#include "KyrEdgeCurve.h"
#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrGeoOperatorsError.h"
#include "KyrGeoPlaneFrame.h"
#include "KyrIdenticalSurSur.h"
#include "KyrMathBox.h"
#include "KyrOrxOutput.h"
#include "KyrOrxPointerMap.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPlane.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBodyBuilder.h"
#include "KyrSubdBodyBuilderOwed.h"
#include "KyrSubdBooleanLevels.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdInterSkin.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSkinGroup.h"
#include "KyrSurLimits.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

namespace {

// The configuration's level for the stabilisations of the simplification (a null configuration
// without session parameters).
int StabilizationLevel() {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  return configuration
             ? configuration->GetOrxLevel("Orx_Versionning_Boolean_StabilizationsForSimplify")
             : 0;
}

bool IsKept(const KyrSubdIntersectionSkin* skin) {
  return KyrSubdOccurence::IsLive(skin) && skin->GetAction() == KyrSubdPositionKeep;
}

// The intersection skin of `face` when `face` is a live face surface, else null.
KyrSubdIntersectionSkin* SkinOfLiveFaceSurface(KyrSubdBoundingFace* face) {
  if (!KyrSubdOccurence::IsLive(face) || !face->CastToFaceSurface()) return nullptr;
  return face->GetShared();
}

// The edges bounding `face`, each once, in the order of the boundary walk. The edges met so far
// are looked through while they are few; past kScanned, a set of them answers instead (a face
// with many holes has thousands of edges).
std::vector<KyrCell*> EdgesOf(KyrVqFace* face) {
  constexpr std::size_t kScanned = 32;
  std::vector<KyrCell*> edges;
  // The edges met once the list is long (open addressing: no allocation per edge, a face of the
  // body built from many unions has thousands of edges).
  KyrOrxPointerMap<char> met;
  std::unique_ptr<KyrBoundaryIterator> boundary(face->CreateBoundaryIterator());
  short orientation = 2;
  KyrDomain* loop = nullptr;
  int newDomain = 0;
  while (boundary) {
    KyrCell* edge = boundary->Next(&orientation, &loop, &newDomain);
    if (!edge) break;
    if (edges.size() < kScanned) {
      if (std::find(edges.begin(), edges.end(), edge) != edges.end()) continue;
      edges.push_back(edge);
      if (edges.size() == kScanned)
        for (KyrCell* scanned : edges) met.Insert(scanned, 1);
    } else if (met.Insert(edge, 1)) {
      edges.push_back(edge);
    }
  }
  return edges;
}

// Whether the surfaces of `face` and `other` are identical within the resolution over the
// boxes of the two faces' parameters. Kinds the identical-surface test does not take answer
// false.
bool IdenticalOverFaces(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                        KyrVqFace* face, KyrVqFace* other) {
  KyrSurface* surfaces[2] = {face->GetSurface(), other->GetSurface()};
  if (!surfaces[0] || !surfaces[1]) return false;
  if (surfaces[0] == surfaces[1]) return true;
  const KyrSurLimits* boxes[2] = {face->Get2DBoundingBox(), other->Get2DBoundingBox()};
  if (!boxes[0] || boxes[0]->IsEmpty() || !boxes[1] || boxes[1]->IsEmpty()) return false;
  KyrIdenticalSurSur* identical = nullptr;
  try {
    identical = KyrCreateIdentical(factory, configuration, surfaces[0], surfaces[1], 1);
  } catch (const KyrGeoOperatorsError&) {
    return false;
  }
  if (!identical) KyrSubdBlockThrowInternalError(0x2000d);
  bool answer = false;
  try {
    identical->SetLimits(surfaces[0], *boxes[0]);
    identical->SetLimits(surfaces[1], *boxes[1]);
    identical->Run();
    answer = identical->IsIdentical();
  } catch (const KyrGeoOperatorsError&) {
    answer = false;
  } catch (...) {
    identical->Remove();
    throw;
  }
  identical->Remove();
  return answer;
}

// Whether the 3D boxes of `face` and `other` agree within `tolerance` at every bound. Two faces
// lying on each other cover one region; two faces of one surface bounded by the same edges may
// also be its two complementary halves (a ball of two faces between two meridians), whose boxes
// differ by the surface's size.
bool BoxesAgree(KyrVqFace* face, KyrVqFace* other, double tolerance) {
  const KyrMathBox* boxes[2] = {face->Get3DBoundingBox(), other->Get3DBoundingBox()};
  if (!boxes[0] || !boxes[1]) return false;
  const auto apart = [tolerance](const KyrMathPoint& a, const KyrMathPoint& b) {
    return std::fabs(a.GetX() - b.GetX()) > tolerance ||
           std::fabs(a.GetY() - b.GetY()) > tolerance || std::fabs(a.GetZ() - b.GetZ()) > tolerance;
  };
  return !apart(boxes[0]->GetLow(), boxes[1]->GetLow()) &&
         !apart(boxes[0]->GetHigh(), boxes[1]->GetHigh());
}

// Whether every face of `faces` lies on a plane and every edge bounding them lies within
// `resolution` of the plane of one of them: the shell they close is flatter than the
// resolution. An edge is read at its ends and at three inner points (the edges between two
// planes are straight; the inner points catch an arc drawn in a plane across the others); an
// edge without a curve answers false.
//
// The answer does not depend on the order in which the points are read: a plane that some point
// is off is passed over whichever point shows it, a plane that every point lies on has read them
// all, and an edge without a curve makes the answer false whether a plane reaches it or not. So
// the points are read only as far as a plane asks for them, and the faces' edges are read in
// rounds, one edge of each face a round and one more face each round: in a shell that is no
// sliver each plane meets a point off it within the first faces, even when the first face is a
// large one lying on the plane (the face of a body built from many unions, holding a loop per
// box), so that a large shell is not read whole for each boolean.
bool FlatWithin(const std::vector<KyrVqFace*>& faces, double resolution) {
  // Every face must lie on a plane before any point is read; the frame of a plane is made only
  // when its plane is tested, most shells showing a point off the first plane or so.
  std::vector<KyrPlane*> planes;
  planes.reserve(faces.size());
  for (KyrVqFace* face : faces) {
    auto* plane = dynamic_cast<KyrPlane*>(face->GetSurface());
    if (!plane) return false;
    planes.push_back(plane);
  }
  std::vector<KyrMathPoint> points;
  KyrOrxPointerMap<char> met;
  // The faces whose edges are being read, each with its boundary walk, in face order; an edge
  // that an earlier face brought is passed over. A round reads the next edge of each of them,
  // and each round ends by taking one more face.
  std::size_t taken = 0;
  std::vector<std::unique_ptr<KyrBoundaryIterator>> open;
  std::size_t turn = 0;  // the entry of `open` whose next edge is read next
  bool noCurve = false;
  // The next edge of the face of open[turn] that no face brought yet, null when it has none.
  const auto nextNewEdge = [&]() -> KyrCell* {
    short orientation = 2;
    KyrDomain* loop = nullptr;
    int newDomain = 0;
    while (KyrCell* edge = open[turn]->Next(&orientation, &loop, &newDomain))
      if (met.Insert(edge, 1)) return edge;
    return nullptr;
  };
  // Reads the next edge; false when every edge is read or one has no curve.
  const auto readEdge = [&]() {
    for (;;) {
      if (turn >= open.size()) {
        turn = 0;
        if (taken < faces.size()) {
          std::unique_ptr<KyrBoundaryIterator> boundary(faces[taken++]->CreateBoundaryIterator());
          if (boundary) open.push_back(std::move(boundary));
          continue;
        }
        if (open.empty()) return false;
      }
      KyrCell* cell = nextNewEdge();
      if (!cell) {
        open.erase(open.begin() + static_cast<std::ptrdiff_t>(turn));
        continue;
      }
      ++turn;
      KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(cell);
      KyrEdgeCurve* curve = edge ? edge->GetCurve() : nullptr;
      if (!curve) {
        noCurve = true;
        return false;
      }
      KyrCrvParam start, end;
      edge->GetVerticesParamsOnEdgeCurve(&start, &end);
      for (int k = 0; k <= 4; ++k)
        points.push_back(curve->EvalPoint(
            KyrCrvParam(start.GetParam() + (end.GetParam() - start.GetParam()) * k / 4)));
      return true;
    }
  };
  const auto reach = [&](std::size_t index) {
    while (points.size() <= index)
      if (!readEdge()) return false;
    return true;
  };
  for (KyrPlane* surface : planes) {
    const KyrGeoPlaneFrame plane(*surface);
    bool off = false;
    for (std::size_t i = 0; !off && reach(i); ++i)
      off = std::fabs(plane.SignedDistance(points[i])) > resolution;
    if (noCurve) return false;
    if (!off) return !points.empty();
  }
  return false;
}

// Whether the kept skins of `group`, a closed shell of a volume, enclose nothing: two faces in
// all bounded by the same edges on surfaces identical within the resolution over the two
// faces, or planar faces all within the resolution of one of their planes. Such a group is what
// the crossing of a face with a plane it lies within the resolution of leaves once the
// resolution has put the face's vertices on that plane: a sliver thinner than the resolution,
// which no body can hold.
bool EnclosesNothing(KyrSubdSkinGroup* group, KyrGeoFactory* factory,
                     KyrSoftwareConfiguration* configuration) {
  if (!group || !factory) return false;
  // The faces in the order first met; a group may hold thousands, so a map says which are met.
  std::vector<KyrVqFace*> faces;
  KyrOrxPointerMap<bool> met;
  KyrListPtrKyrSubdInterSkin& data = group->GetInterSkins();
  for (int i = 1; i <= data.Size(); ++i) {
    KyrSubdIntersectionSkin* skin = data[i] ? data[i]->GetSkin() : nullptr;
    if (!KyrSubdOccurence::IsLive(skin)) return false;
    KyrSubdArrayBoundingFaceP& shared = skin->GetSharedFaces();
    for (int k = 0; k < shared.GetCount(); ++k) {
      KyrVqFace* face = KyrSubdOccurence::IsLive(shared[k]) ? shared[k]->GetVqFace() : nullptr;
      if (!face) return false;
      if (met.Insert(face, true)) faces.push_back(face);
    }
  }
  if (faces.size() < 2) return false;
  if (faces.size() == 2) {
    const std::vector<KyrCell*> edges[2] = {EdgesOf(faces[0]), EdgesOf(faces[1])};
    bool same = !edges[0].empty() && edges[0].size() == edges[1].size();
    for (KyrCell* edge : edges[0])
      same = same && std::find(edges[1].begin(), edges[1].end(), edge) != edges[1].end();
    if (same && BoxesAgree(faces[0], faces[1], 10 * factory->GetResolution()) &&
        IdenticalOverFaces(factory, configuration, faces[0], faces[1]))
      return true;
  }
  return FlatWithin(faces, factory->GetResolution());
}

}  // namespace

// One group per kept skin that no earlier group swallowed; volume groups are those whose seed
// came from a shell of a volume. A volume group that encloses nothing is dropped and its skins
// removed. Without the stabilised build, every volume group prepares its scar edge tables now.
void KyrSubdBodyBuilder::BuildSkinGroups() {
  if (!operator_) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  const bool stabilised =
      StabilizationLevel() >= KyrOrxVersionLevel_Boolean_StabilizationsForSimplify && journal_ &&
      operator_->GetFaceOrdering();
  for (int i = 0; i < skins_.GetCount(); ++i) {
    KyrSubdIntersectionSkin* skin = skins_[i];
    if (!skin) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdTrimGarbage* data = FindRecorded(skin);
    if (!data) KyrSubdBlockThrowInternalError(0x2000d);
    if (skin->GetAction() != KyrSubdPositionKeep) continue;
    if (KyrSubdBodyBuilderOwed::GroupOf(data)) continue;
    KyrSubdSkinGroup* group = KyrSubdBodyBuilderOwed::CreateSkinGroup(data, operationCode_);
    if (!group) KyrSubdBlockThrowInternalError(0x2000d);
    if (KyrSubdBodyBuilderOwed::OriginatingVolumeOf(data) &&
        EnclosesNothing(group, factory_, configuration)) {
      // Its skins go as removed ones: the result holds no lump of no volume.
      KyrListPtrKyrSubdInterSkin& grouped = group->GetInterSkins();
      for (int k = 1; k <= grouped.Size(); ++k)
        grouped[k]->GetSkin()->SetAction(KyrSubdPositionRemove);
      continue;
    }
    if (KyrSubdBodyBuilderOwed::OriginatingVolumeOf(data))
      volumeSkinGroups_.Append(group);
    else
      shellSkinGroups_.Append(group);
  }
  if (!stabilised)
    for (int i = 1; i <= volumeSkinGroups_.Size(); ++i)
      volumeSkinGroups_[i]->BuildSimplificationTables();
  if (TracesOn()) {
    KyrOrxOutput& out = KyrOrxOutput::GetOut();
    out << KyrOrxEndl << "BODYBUILDER " << GetSerialNumber()
        << " CONTAINS SKINGROUPS :" << KyrOrxEndl;
    for (int i = 1; i <= volumeSkinGroups_.Size(); ++i)
      KyrSubdBodyBuilderOwed::Dump(volumeSkinGroups_[i], out);
    out << KyrOrxEndl;
  }
}

void KyrSubdBodyBuilder::BuildSkinTribes() {
  for (int i = 1; i <= volumeSkinGroups_.Size(); ++i) {
    KyrSubdSkinGroup* group = volumeSkinGroups_[i];
    if (!group) KyrSubdBlockThrowInternalError(0x2000d);
    if (KyrSubdBodyBuilderOwed::TribeOf(group) || KyrSubdBodyBuilderOwed::InterSkinCount(group) < 1)
      continue;
    KyrSubdSkinTribe* tribe = KyrSubdBodyBuilderOwed::CreateTribe(group);
    if (!tribe) KyrSubdBlockThrowInternalError(0x2000d);
    skinTribes_.Append(tribe);
    if (!KyrSubdBodyBuilderOwed::FindEquivalentVolume(tribe))
      KyrSubdBodyBuilderOwed::PositionGroups(tribe, operationCode_, factory_, resultBody_);
  }
  if (TracesOn()) {
    KyrOrxOutput& out = KyrOrxOutput::GetOut();
    out << KyrOrxEndl << "BODYBUILDER " << GetSerialNumber()
        << " CONTAINS SKINTRIBES :" << KyrOrxEndl;
    for (int i = 1; i <= skinTribes_.Size(); ++i) KyrSubdBodyBuilderOwed::Dump(skinTribes_[i], out);
    out << KyrOrxEndl;
  }
}

// The tribes make their lumps and volumes, the shell groups their shells (location 3, added to
// the result body as domains of value 3); in warning mode 701 the doubtful results are reported.
void KyrSubdBodyBuilder::BuildCells() {
  if (!resultBody_ || !operator_) KyrSubdBlockThrowInternalError(0x2000d);
  const int stabilization = StabilizationLevel();
  const int warningMode = operator_->GetWarningMode();
  for (int i = 1; i <= skinTribes_.Size(); ++i) {
    if (!skinTribes_[i]) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdBodyBuilderOwed::BuildLumps(skinTribes_[i], operationCode_, factory_, resultBody_);
  }
  for (int i = 1; i <= shellSkinGroups_.Size(); ++i) {
    if (!shellSkinGroups_[i]) KyrSubdBlockThrowInternalError(0x2000d);
    KyrVqShell* shell = KyrSubdBodyBuilderOwed::GetOrCreateShell(
        shellSkinGroups_[i], operationCode_, factory_, resultBody_, 3);
    if (!shell) KyrSubdBlockThrowInternalError(0x2000d);
    resultBody_->AddDomainImpl(shell, 3);
  }
  if (warningMode == 701) {
    operator_->DisplayWarningOnFacesWithImpasses(resultBody_);
    if (stabilization >= KyrOrxVersionLevel_WarningOnNonManifoldEdges) CollectNonManifoldEdges();
  }
}

// The 3D disconnection runs once when at least one skin is kept. Its two flags: both set for a
// union or a difference when the shared-face debug setting asks for it, else only the
// integrate-all-skins flag from the level that asks for it.
void KyrSubdBodyBuilder::BuildWithDisco3D() {
  bool anyKept = false;
  for (int i = 0; i < skins_.GetCount() && !anyKept; ++i) {
    if (!skins_[i]) KyrSubdBlockThrowInternalError(0x2000d);
    anyKept = skins_[i]->GetAction() == KyrSubdPositionKeep;
  }
  if (!anyKept) return;
  if (!resultBody_) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  const int level = configuration ? configuration->GetOrxLevel(
                                        "DynBoolDiff_AuthorizeSharedFaceData && "
                                        "DynSolidBoolean_Disco3D_IntegrateAllSkins")
                                  : 0;
  static KyrReadOnce<int> integrateOnce;
  const int integrateLevel = integrateOnce.Get([] {
    const int forced = Get_BOO_Versionning_OrxLevel("DynSolidBoolean_Disco3D_IntegrateAllSkins");
    return forced != -2 ? forced : 32000;
  });
  static KyrReadOnce<int> authoriseOnce;
  const int authoriseLevel = authoriseOnce.Get(
      [] { return KyrSubdBooleanThresholdLevel("DynBoolDiff_AuthorizeSharedFaceData"); });
  int authorise = 0;
  int integrate = 0;
  if ((operationCode_ == 1 || operationCode_ == 2) && KyrOrxDebugAvailable() &&
      KyrMathDebug::_integerGetEnv("DiffSharedFace_Disco3D") == 1 && level >= authoriseLevel) {
    authorise = 1;
    integrate = 1;
  } else {
    integrate = level >= integrateLevel ? 1 : 0;
  }
  // The build operator makes the result volumes in the result body; the domains of the body
  // are then made from their cells.
  KyrDisco3DNoVolumicSimplifBuildOp* op = KyrCreateDisco3DNoVolumicSimplifBuildOp(
      configuration, factory_, first_, second_, static_cast<KyrSubdOperation>(operationCode_));
  if (!op) KyrSubdBlockThrowInternalError(0x2000d);
  KyrListPtrKyrCell* cells = nullptr;
  try {
    op->_SharedFaceData = authorise != 0;
    op->_IntegrateAllSkins = integrate != 0;
    op->SetResultBody(resultBody_);
    op->Run();
    cells = op->GetResultCells();
    if (cells && cells->Size() > 0)
      KyrSubdBooleanOperators::CreateDomainsFromCells(
          configuration, static_cast<KyrBody*>(resultBody_->GetInterface()), *cells);
  } catch (KyrError&) {
    delete cells;
    delete op;
    throw;
  }
  delete cells;
  delete op;
}

void KyrSubdBodyBuilder::CollectNonManifoldEdges() {
  for (int i = 0; i < skins_.GetCount(); ++i) {
    KyrSubdIntersectionSkin* skin = skins_[i];
    if (!skin) KyrSubdBlockThrowInternalError(0x2000d);
    if (!IsKept(skin)) continue;
    KyrSubdArrayEdgeCurveP& scar = skin->GetScar();
    for (int j = 0; j < scar.GetCount(); ++j) {
      KyrSubdEdgeCurve* curve = scar[j];
      if (!curve) KyrSubdBlockThrowInternalError(0x2000d);
      KyrSubdBoundingFace* face = curve->RetrieveFace();
      KyrVqEdge* model = curve->GetVqEdge();
      if (!KyrSubdOccurence::IsLive(face) || !face->CastToFaceSurface() || !model ||
          model->GetSubdEdgesCount() < 1)
        continue;
      KyrSubdArrayMemEdgeP& engineEdges = model->GetSubdEdges();
      int count = 0;
      for (int k = 0; k < engineEdges.GetCount(); ++k) {
        KyrSubdEdge* engineEdge = engineEdges[k];
        if (!engineEdge) KyrSubdBlockThrowInternalError(0x2000d);
        KyrSubdEdgeCurve* other = engineEdge->CastToEdgeCurve();
        if (other && IsKept(SkinOfLiveFaceSurface(other->RetrieveFace()))) ++count;
      }
      if (count > 2 && nonManifoldEdges_.Find(model) < 0) nonManifoldEdges_.Add(model);
    }
  }
}

void KyrSubdBodyBuilder::RepairScarEdgeCurves() {
  if (!operator_) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  const int level =
      configuration ? configuration->GetOrxLevel("Orx_Versionning_Boolean_EdgeCurveRepair") : 0;
  if (level < KyrOrxVersionLevel_Boolean_EdgeCurveRepair) return;
  for (int i = 0; i < skins_.GetCount(); ++i) {
    if (!skins_[i]) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdArrayEdgeCurveP& scar = skins_[i]->GetScar();
    for (int j = 0; j < scar.GetCount(); ++j) {
      if (!scar[j]) KyrSubdBlockThrowInternalError(0x2000d);
      scar[j]->RepairBoundary(1);
    }
  }
}

void KyrSubdBodyBuilder::DumpSkinDatas(KyrOrxOutput& out) {
  out << KyrOrxEndl << "BODYBUILDER " << GetSerialNumber() << " CONTAINS SKINDATAS :" << KyrOrxEndl;
  for (int i = 0; i < skins_.GetCount(); ++i) {
    if (!skins_[i] || !GetTable()) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdTrimGarbage* data = FindRecorded(skins_[i]);
    if (!data) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdBodyBuilderOwed::DumpInterSkin(data, out);
  }
  out << KyrOrxEndl;
}
