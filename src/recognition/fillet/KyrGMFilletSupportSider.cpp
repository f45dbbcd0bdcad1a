// Siding of the supports of a fillet piece: each fillet face sides its own support edges,
// through its surface parameters when its circular iso-parameter is known, else through the
// support faces of its piece; the groups are then merged (KyrGMFilletSupportSider_Merge.cpp).

#include "KyrGMFilletSupportSider.h"

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMLiveFilletRibbonPortion.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMSurfaceRecognizerUsageUtils.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrSurParam.h"
#include "KyrTolerance.h"
#include "KyrTopSharpness.h"
#include "KyrTopTools.h"
#include "KyrVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrDRepSeed.h"

// Decides which of two opposite sides each support edge or support face of a fillet belongs to.
// The constructor fixes the mode, Run does the work, and the getter of that mode then appends the
// two sides to the caller's lists. Face mode first turns the support faces into support edges,
// sends those through the edge path and reads the faces back from the sided edges. The edge path
// builds one group per fillet face and merges the groups; it succeeds with exactly one group left
// and no edge on both sides. State passes between the steps in members whose lists are matched by
// 1-based position, so the order of the steps matters.
KYR_DEFINE_POOL(KyrGMFilletSupportSider, kyrorxPoolTEMP, 3)

namespace {

// Test results against 0, not for a negative sign: where long has 64 bits this value is positive.
constexpr long kFail = static_cast<long>(0x80004005);
// In radians, 0.5 * pi / 180; the angle handed to the vertex sharpness test when edges are
// chained.
constexpr double kHalfDegree = 0.0087266463;
constexpr int kEdgeMode = 1;
constexpr int kFaceMode = 2;

// 1 makes U the coordinate compared along the support edges, 2 makes it V. Other values, 0 among
// them, count as not known.
bool IsCircular(int isoparameter) { return isoparameter == 1 || isoparameter == 2; }

// The faces of `body` that `edge` bounds, when there are exactly two.
bool TwoFacesOf(KyrEdge* edge, KyrBody* body, KyrFace* faces[2]) {
  // There is room for a third face so that an edge bounding more than two is not mistaken for one
  // bounding two.
  KyrFace* found[3] = {nullptr, nullptr, nullptr};
  if (!edge || !body) return false;
  if (KyrTopTools::GetBnddFacesOnShell(edge, nullptr, body, found, 3) != 2) return false;
  faces[0] = found[0];
  faces[1] = found[1];
  return faces[0] && faces[1];
}

}  // namespace

KyrGMFilletSupportSider::SidedGroups::~SidedGroups() {
  for (int g = 1; g <= Size(); ++g) Drop(g);
}

// Frees the lists of group g but keeps its emptied place, so the numbers of the other groups stay
// valid until RemoveNulls is called.
void KyrGMFilletSupportSider::SidedGroups::Drop(int g) {
  delete faces[g];
  faces[g] = nullptr;
  delete orientations[g];
  orientations[g] = nullptr;
  for (int side = 0; side < 2; ++side) {
    delete edges[side][g];
    edges[side][g] = nullptr;
    delete supports[side][g];
    supports[side][g] = nullptr;
  }
}

// Each list is compacted by itself. They stay parallel because Drop clears the same position in
// all six; nulling just one of them would shift it against the others. Group numbers taken before
// this call no longer hold.
void KyrGMFilletSupportSider::SidedGroups::RemoveNulls() {
  faces.RemoveNulls();
  orientations.RemoveNulls();
  for (int side = 0; side < 2; ++side) {
    edges[side].RemoveNulls();
    supports[side].RemoveNulls();
  }
}

KyrGMFilletSupportSider::KyrGMFilletSupportSider(KyrBody* body, KyrGeoFactory* factory,
                                                 KyrSoftwareConfiguration* configuration,
                                                 const KyrListPtrKyrEdge& edges,
                                                 const KyrListPtrKyrFace& filletFaces,
                                                 const KyrRawCollint* isoparameters)
    : body_(body), factory_(factory), configuration_(configuration), mode_(kEdgeMode) {
  supportEdges_ = edges;
  // SideSupportEdges compares the number of sided edges with the size of this list, so an edge
  // given twice would make the counts differ.
  supportEdges_.RemoveDuplicates();
  Init(filletFaces, isoparameters);
}

KyrGMFilletSupportSider::KyrGMFilletSupportSider(KyrBody* body, KyrGeoFactory* factory,
                                                 KyrSoftwareConfiguration* configuration,
                                                 const KyrListPtrKyrFace& supports,
                                                 const KyrListPtrKyrFace& filletFaces,
                                                 const KyrRawCollint* isoparameters)
    : body_(body), factory_(factory), configuration_(configuration), mode_(kFaceMode) {
  supportFaces_ = supports;
  supportFaces_.RemoveDuplicates();
  Init(filletFaces, isoparameters);
}

void KyrGMFilletSupportSider::Init(const KyrListPtrKyrFace& filletFaces,
                                   const KyrRawCollint* isoparameters) {
  hasRun_ = false;
  // Unlike the supports, the fillet faces keep their duplicates and nulls: isoparameters_ is
  // matched to them by position, and dropping an entry would shift the rest.
  filletFaces_.Append(filletFaces);
  pieces_.RemoveAll();
  isoparameters_.RemoveAll();
  if (isoparameters) {
    if (isoparameters->Size() != filletFaces_.Size()) {
      KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
    }
    isoparameters_ = *isoparameters;
  } else {
    // 0 marks the value as not known yet; the siding steps compute it when they reach the face.
    for (int i = 1; i <= filletFaces_.Size(); ++i) isoparameters_.Append(0);
  }
  const KyrTolerance& tolerance = factory_ ? factory_->GetTolerance() : KyrGetDefaultTolerance();
  weaklySharp_ = tolerance.GetAngleTolerance();
  sharpAngle_ = tolerance.GetAngleTolerance();
}

long KyrGMFilletSupportSider::Run() {
  // The steps append to the member lists, so a second run would add to the results of the first.
  if (hasRun_) KyrOrxnull(__FILE__, __LINE__);
  const long result = mode_ == kEdgeMode ? SideSupportEdges() : SideSupportFaces();
  hasRun_ = true;
  return result;
}

// Appends, so whatever the caller's lists already hold stays in front. After a failed run both
// sides are empty, and the value returned by Run is what tells failure from an empty input.
void KyrGMFilletSupportSider::GetSidedSupportEdges(KyrListPtrKyrEdge edges[2]) const {
  if (mode_ != kEdgeMode) KyrOrxnull(__FILE__, __LINE__);
  edges[0].Append(sidedEdges_[0]);
  edges[1].Append(sidedEdges_[1]);
}

void KyrGMFilletSupportSider::GetSidedSupportFaces(KyrListPtrKyrFace faces[2]) const {
  if (mode_ != kFaceMode) KyrOrxnull(__FILE__, __LINE__);
  faces[0].Append(sidedFaces_[0]);
  faces[1].Append(sidedFaces_[1]);
}

void KyrGMFilletSupportSider::DumpGroups(const SidedGroups& groups, KyrOrxOutput& out) {
  // A null cell, or one without an implementation object, is printed with tag 0.
  auto tag = [](const KyrIOrxObject* cell) {
    const KyrOrxObject* impl = cell ? cell->GetImpl() : nullptr;
    return impl ? impl->GetPersistentTag() : 0;
  };
  for (int g = 1; g <= groups.Size(); ++g) {
    out << "---------- Group #" << g << " ----------" << "\n";
    out << "FilletFaces : ";
    if (groups.faces[g]) {
      for (KyrFace* face : *groups.faces[g]) out << "F_" << tag(face) << " ";
    }
    out << "\n";
    for (int side = 0; side < 2; ++side) {
      out << "SupportEdges[" << side << "] : ";
      if (groups.edges[side][g]) {
        for (KyrEdge* edge : *groups.edges[side][g]) out << "E_" << tag(edge) << " ";
      }
      out << "\n";
    }
    for (int side = 0; side < 2; ++side) {
      out << "SupportFaces[" << side << "] : ";
      if (groups.supports[side][g]) {
        for (KyrFace* face : *groups.supports[side][g]) out << "F_" << tag(face) << " ";
      }
      out << "\n";
    }
  }
}

// Leaves both outputs untouched when the edge does not bound exactly two faces or neither of them
// is in the list, so callers set them to null first. When both faces are in the list, the first
// one found counts as the listed face and the other as its neighbour.
void KyrGMFilletSupportSider::GetAdjacentFaces(KyrEdge* edge, const KyrListPtrKyrFace& faces,
                                               KyrFace*& inList, KyrFace*& adjacent) const {
  KyrFace* two[2] = {nullptr, nullptr};
  if (!TwoFacesOf(edge, body_, two)) return;
  if (faces.Locate(two[0])) {
    inList = two[0];
    adjacent = two[1];
  } else if (faces.Locate(two[1])) {
    inList = two[1];
    adjacent = two[0];
  }
}

// Null has several meanings here: the edge is not a support edge, its face has not been recorded
// yet, or the edge is not smooth between a fillet face and a neighbour.
KyrFace* KyrGMFilletSupportSider::SupportFaceOf(KyrEdge* edge) const {
  const int at = edge ? supportEdges_.Locate(edge) : 0;
  return at && at <= supportFaceOfEdge_.Size() ? supportFaceOfEdge_[at] : nullptr;
}

int KyrGMFilletSupportSider::CachedIsoparameter(KyrFace* face) const {
  const int at = filletFaces_.Locate(face);
  return at ? isoparameters_[at] : 0;
}

long KyrGMFilletSupportSider::SideSupportEdges() {
  if (supportEdges_.Size() == 0) return 0;
  supportFaceOfEdge_.RemoveAll();
  for (KyrEdge* edge : supportEdges_) {
    KyrFace* fillet = nullptr;
    KyrFace* other = nullptr;
    GetAdjacentFaces(edge, filletFaces_, fillet, other);
    const bool smooth = fillet && other &&
                        KyrGMTessformUtilities::GetEdgeContinuity(configuration_, body_, edge,
                                                                  &weaklySharp_) ==
                            KyrTopSharpness::kSmooth;
    // A null is appended for a sharp or unsuitable edge, because SupportFaceOf finds the face by
    // the position of the edge in supportEdges_.
    supportFaceOfEdge_.Append(smooth ? other : nullptr);
  }
  int circular = 0;
  for (int i = 1; i <= filletFaces_.Size(); ++i) {
    if (!filletFaces_[i]) {
      isoparameters_[i] = 0;
      continue;
    }
    // A value of 1 or 2 given by the caller or cached by SideSupportFaces is kept; anything else
    // is recomputed from the support edges.
    if (!IsCircular(isoparameters_[i])) {
      isoparameters_[i] = KyrGMLiveFilletUtilities::GetCircularIsopar(filletFaces_[i],
                                                                      supportEdges_,
                                                                      configuration_);
    }
    if (IsCircular(isoparameters_[i])) ++circular;
  }

  SidedGroups groups;
  long result = InitSidedGroups(groups);
  if (result == 0 && groups.Size() > 1) {
    if (MergeSidedGroupsBasedOnSupportFacesSmoothSkins(groups) != 0) result = kFail;
  }
  // The tests below rely on the number of groups, so emptied places have to go first.
  groups.RemoveNulls();
  // Orientations can be compared only between faces with a known iso-parameter, which takes at
  // least two such faces.
  if (result == 0 && circular >= 2 && groups.Size() > 1) {
    if (MergeSidedGroupsBasedOnIsoparOrientations(groups) != 0) result = kFail;
    groups.RemoveNulls();
  }
  KyrListPtrKyrEdge sided[2];
  // No group at all is a failure too, for instance when no fillet face has a support edge on its
  // border.
  if (groups.Size() == 1) {
    for (int side = 0; side < 2; ++side) sided[side] = *groups.edges[side][1];
  } else {
    result = kFail;
  }
  for (KyrEdge* edge : sided[0]) {
    if (sided[1].Locate(edge)) result = kFail;
  }
  // In edge mode each requested edge must end up on a side: with 5 support edges, sides of 3 and 1
  // fail. In face mode the edges were derived here, so a leftover edge is tolerated and
  // SideSupportFaces checks the faces instead.
  if (mode_ == kEdgeMode && sided[0].Size() + sided[1].Size() != supportEdges_.Size()) {
    result = kFail;
  }
  // The results are stored all or nothing; a failure found at any step above leaves the members as
  // they were.
  if (result == 0) {
    sidedEdges_[0].Append(sided[0]);
    sidedEdges_[1].Append(sided[1]);
  }
  return result;
}

long KyrGMFilletSupportSider::InitSidedGroups(SidedGroups& groups) {
  long result = 0;
  for (int k = 1; k <= filletFaces_.Size(); ++k) {
    KyrFace* face = filletFaces_[k];
    if (!face) continue;
    KyrListPtrKyrEdge borders, local;
    KyrGMTessformUtilities::GetBorders(face, borders);
    for (KyrEdge* edge : borders) {
      // An edge can occur twice among the borders of one face, as a seam does. It is taken once,
      // since LocalSideSupportEdges compares its sided count with the size of this list.
      if (edge && supportEdges_.Locate(edge) && !local.Locate(edge)) local.Append(edge);
    }
    if (local.Size() == 0) continue;
    KyrListPtrKyrEdge sides[2];
    int orientation = 2;
    if (LocalSideSupportEdges(face, local, isoparameters_[k], sides, orientation) != 0) {
      // The remaining faces are still processed, but the failure is kept and the caller then skips
      // both merges.
      result = kFail;
      continue;
    }
    if (sides[0].Size() == 0 && sides[1].Size() == 0) continue;
    groups.faces.Append(new KyrListPtrKyrFace);
    groups.faces[groups.Size()]->Append(face);
    auto* orientations = new KyrRawCollint;
    orientations->Append(orientation);
    groups.orientations.Append(orientations);
    for (int side = 0; side < 2; ++side) {
      auto* supports = new KyrListPtrKyrFace;
      // One entry per edge, in the same order, null where the edge has no recorded support face.
      for (KyrEdge* edge : sides[side]) supports->Append(SupportFaceOf(edge));
      groups.edges[side].Append(new KyrListPtrKyrEdge(sides[side]));
      groups.supports[side].Append(supports);
    }
  }
  return result;
}

// With a known iso-parameter, chains the edges smoothly and sides each chain by the direction in
// which it runs through the face's parameters. Otherwise it asks the ribbon piece of the face, and
// as a last resort accepts a lone edge. Orientation becomes 1 for the first way and 2 for the
// others. On failure the sides may be partly filled and must not be used; InitSidedGroups drops
// them.
long KyrGMFilletSupportSider::LocalSideSupportEdges(KyrFace* face, const KyrListPtrKyrEdge& local,
                                                    int isoparameter, KyrListPtrKyrEdge sides[2],
                                                    int& orientation) {
  if (IsCircular(isoparameter)) {
    orientation = 1;
    // 2 is a starting value that means not set; if it is still there after the call, the
    // orientation of the face in the shell is unknown and siding stops.
    short inShell = 2;
    if (!KyrTopTools::GetShell(body_, face, &inShell) || inShell == 2) return kFail;
    // Swaps the two sides according to the face's orientation in its shell, as the direction of a
    // chain alone does not account for it.
    const int flip = inShell == 1 ? 1 : 0;
    KyrListPtrKyrEdge candidates = local;
    bool pcurveMissing = false;
    long result = 0;
    // Each pass clears at least the edge it starts from, and the nulls are removed at the top, so
    // the loop ends.
    while (true) {
      candidates.RemoveNulls();
      if (candidates.Size() == 0) break;
      KyrEdge* edge = candidates[1];
      candidates[1] = nullptr;
      KyrListPtrKyrEdge before, after;
      GetFollowingG1EdgesInLoop(face, edge, 1, candidates, before);
      GetFollowingG1EdgesInLoop(face, edge, 0, candidates, after);
      KyrListPtrKyrEdge chain = before;
      // The backward walk collects edges from the starting edge outwards, so they are reversed to
      // get loop order. For a loop run a, b, c, d started at c, the walk gives b, a; reversed and
      // joined with c and d it becomes a, b, c, d.
      chain.Reverse();
      chain.Append(edge);
      chain.Append(after);
      KyrListPtrKyrVertex ends;
      KyrGMTessformUtilities::GetExtremities(chain, ends, nullptr);
      // A chain without two distinct ends, such as a closed one, has no direction to compare. Its
      // edges stay unsided, and the count after the loop turns that into a failure.
      if (ends.Size() != 2) continue;
      double x[2] = {0.0, 0.0};
      KyrEdge* endEdges[2] = {chain[1], chain[chain.Size()]};
      for (int e = 0; e < 2; ++e) {
        KyrVqEdge* vq = KyrOrxTopologyImpl::GetImplementVqEdge(endEdges[e]);
        const short side = vq ? vq->GetSideOnFace(face) : 0;
        short pcurveOrientation = 1;
        KyrCrvParam start, end;
        KyrPCurve* pcurve =
            vq ? vq->GetGeometryOnFace(face, side, &pcurveOrientation, &start, &end) : nullptr;
        if (!pcurve) {
          pcurveMissing = true;
          result = kFail;
          break;
        }
        // The chain's start on its first edge, its end on its last, each taken against the
        // edge's sense on the face and against the p-curve's orientation.
        bool atStart = e == 0;
        // Two reversals cancel out. For the last edge, atStart begins as false: side -1 alone
        // makes it true, so the p-curve's start is evaluated, while side -1 with p-curve
        // orientation -1 brings it back to false and the end is used.
        if (side == -1) atStart = !atStart;
        if (pcurveOrientation == -1) atStart = !atStart;
        const KyrSurParam uv = pcurve->EvalParam(atStart ? start : end);
        x[e] = isoparameter == 1 ? uv.GetU() : uv.GetV();
      }
      // The flag is not reset, so later chains are not sided either; the loop merely runs the
      // candidates down and the call fails.
      if (pcurveMissing) continue;
      // The two support borders of a fillet face are run through in opposite directions by its
      // loop, which is what separates them. With flip 0, a chain going from 0.2 to 0.9 goes to
      // side 0 and one going from 0.9 to 0.2 to side 1; with flip 1 the two are exchanged. Equal
      // values count as decreasing.
      KyrListPtrKyrEdge& to = x[1] <= x[0] ? sides[1 - flip] : sides[flip];
      to.Append(chain);
    }
    if (sides[0].Size() + sides[1].Size() != local.Size()) return kFail;
    return result;
  }

  orientation = 2;
  KyrDRepSeed* seed = KyrDRepSeed::Locate(face, pieces_);
  KyrGMLiveFilletRibbonPiece* piece = seed ? seed->GetAsFilletRibbonPiece() : nullptr;
  if (piece) {
    KyrListPtrKyrFace pieceSupports[2];
    piece->GetSupportFaces(pieceSupports[0], pieceSupports[1]);
    bool allSided = true;
    for (KyrEdge* edge : local) {
      if (!edge) continue;
      KyrFace* support = SupportFaceOf(edge);
      const bool in0 = support && pieceSupports[0].Locate(support);
      const bool in1 = support && pieceSupports[1].Locate(support);
      // Equal flags mean that the support is on neither side of the piece or on both. Either way
      // the piece cannot decide, and one such edge discards its answer for the whole face.
      if (in0 == in1) {
        allSided = false;
        break;
      }
      sides[in0 ? 0 : 1].Append(edge);
    }
    if (allSided) return 0;
    sides[0].RemoveAll();
    sides[1].RemoveAll();
  }
  // A single edge has no opposite edge to be told apart from, so side 0 is an arbitrary choice;
  // orientation 2 records that it does not come from the parameters.
  if (local.Size() == 1) {
    if (local[1]) sides[0].Append(local[1]);
    return 0;
  }
  return kFail;
}

// Walks the loop of the face from the edge, forwards for direction 0 and backwards otherwise,
// while the next edge is a candidate and joins smoothly. Edges are appended to found in walking
// order and nulled in candidates, so none is taken twice and the walk ends even on a closed smooth
// loop. The caller removes the nulls.
void KyrGMFilletSupportSider::GetFollowingG1EdgesInLoop(KyrFace* face, KyrEdge* edge,
                                                        int direction,
                                                        KyrListPtrKyrEdge& candidates,
                                                        KyrListPtrKyrEdge& found) const {
  if (const int at = candidates.Locate(edge)) candidates[at] = nullptr;
  KyrEdge* current = edge;
  while (true) {
    KyrVqEdge* vq = current ? KyrOrxTopologyImpl::GetImplementVqEdge(current) : nullptr;
    if (!vq) return;
    KyrEdge* next = nullptr;
    if (direction == 0) {
      vq->GetNextInLoop(2, face, next);
    } else {
      vq->GetPreviousInLoop(2, face, next);
    }
    const int at = next ? candidates.Locate(next) : 0;
    if (!at) return;
    KyrVqEdge* vqNext = KyrOrxTopologyImpl::GetImplementVqEdge(next);
    KyrVertex* own[2] = {nullptr, nullptr};
    KyrVertex* theirs[2] = {nullptr, nullptr};
    vq->GetVertices(&own[0], &own[1]);
    if (vqNext) vqNext->GetVertices(&theirs[0], &theirs[1]);
    KyrVertex* common = nullptr;
    // When the two edges share both vertices, as in a loop of two edges, the second vertex of the
    // current edge is the one tested.
    for (KyrVertex* v : own) {
      if (v && (v == theirs[0] || v == theirs[1])) common = v;
    }
    if (!common) return;
    KyrVqVertex* vertex = KyrOrxTopologyImpl::GetImplementVqVertex(common);
    if (!vertex) return;
    short continuity = 0;
    vertex->EvalSharpness(current, next, continuity, nullptr, nullptr, nullptr, kHalfDegree, 0);
    if (continuity != KyrTopSharpness::kSmooth) return;
    candidates[at] = nullptr;
    found.Append(next);
    current = next;
  }
}

long KyrGMFilletSupportSider::SideSupportFaces() {
  if (supportFaces_.Size() == 0) return 0;
  for (KyrFace* support : supportFaces_) {
    if (!support) continue;
    KyrListPtrKyrFace single;
    single.Append(support);
    KyrListPtrKyrEdge shared;
    KyrListPtrKyrFace onSupport, onFillet;
    KyrGMTessformUtilities::GetCommonBoundingEdges(single, filletFaces_, shared, onSupport,
                                                   onFillet);
    KyrListPtrKyrEdge taken, all;
    for (int i = 1; i <= shared.Size(); ++i) {
      KyrEdge* edge = shared[i];
      KyrFace* fillet = onFillet[i];
      // Skips an edge already gathered for an earlier support or met before on this one, so that
      // supportEdges_ stays free of duplicates.
      if (!edge || !fillet || supportEdges_.Locate(edge) || all.Locate(edge)) continue;
      all.Append(edge);
      const int at = filletFaces_.Locate(fillet);
      int iso = at ? isoparameters_[at] : 0;
      if (!IsCircular(iso) && at) {
        // The set form (fillet faces, support faces) asked for one face.
        KyrListPtrKyrFace single;
        single.Append(fillet);
        iso = KyrGMLiveFilletUtilities::GetCircularIsopar(single, supportFaces_, configuration_);
        // Cached so that later edges of the same fillet face, and SideSupportEdges after them,
        // need not compute it again.
        isoparameters_[at] = iso;
      }
      // Without a known iso-parameter the edge cannot be tested against the section direction, so
      // it is let through and smoothness alone decides.
      const bool candidate =
          !IsCircular(iso) || KyrGMSurfaceRecognizerUsageUtils::IsSupportCandidateEdge(
                                  factory_, configuration_, fillet, iso, edge);
      const bool smooth = KyrGMTessformUtilities::GetEdgeContinuity(
                              configuration_, body_, edge, &weaklySharp_) ==
                          KyrTopSharpness::kSmooth;
      if (candidate && smooth) taken.Append(edge);
    }
    // If no edge qualifies, all the shared edges are used rather than leaving the support without
    // any. With 3 shared edges of which 1 qualifies, just that one is added; with none, all 3 are.
    supportEdges_.Append(taken.Size() > 0 ? taken : all);
  }

  // If no edge was gathered this returns 0 with empty sides, and the check of the supports at the
  // end then reports the failure.
  const long sided = SideSupportEdges();
  if (sided != 0) return sided;

  KyrListPtrKyrFace faces[2];
  for (int side = 0; side < 2; ++side) {
    for (KyrEdge* edge : sidedEdges_[side]) {
      KyrFace* fillet = nullptr;
      KyrFace* other = nullptr;
      GetAdjacentFaces(edge, filletFaces_, fillet, other);
      if (other && !faces[side].Locate(other)) faces[side].Append(other);
    }
  }
  long result = 0;
  // Faces found on both sides are collected beforehand because the loop below removes entries from
  // the lists being searched.
  KyrListPtrKyrFace both;
  for (KyrFace* face : faces[0]) {
    if (faces[1].Locate(face)) both.Append(face);
  }
  for (KyrFace* face : both) {
    KyrListPtrKyrEdge onSide[2];
    for (int side = 0; side < 2; ++side) {
      for (KyrEdge* edge : sidedEdges_[side]) {
        KyrFace* two[2] = {nullptr, nullptr};
        if (TwoFacesOf(edge, body_, two) && (two[0] == face || two[1] == face)) {
          onSide[side].Append(edge);
        }
      }
    }
    // A side that only touches the face by a micro set of edges loses it.
    const bool micro[2] = {
        KyrGMLiveFilletUtilities::IsMicroSetOfEdges(configuration_, factory_, onSide[0]),
        KyrGMLiveFilletUtilities::IsMicroSetOfEdges(configuration_, factory_, onSide[1])};
    // The test decides only when exactly one side is micro. If both or neither are, the face goes
    // on to the next test.
    if (micro[0] != micro[1]) {
      faces[micro[0] ? 0 : 1].RemoveValue(face);
      continue;
    }
    // Otherwise a side whose edges run along no fillet face's section direction loses the face
    // to a side whose edges do.
    bool candidate[2] = {false, false};
    for (int side = 0; side < 2; ++side) {
      for (KyrEdge* edge : onSide[side]) {
        KyrFace* two[2] = {nullptr, nullptr};
        if (!TwoFacesOf(edge, body_, two)) continue;
        KyrFace* fillet = two[0] == face ? two[1] : two[0];
        if (fillet && KyrGMSurfaceRecognizerUsageUtils::IsSupportCandidateEdge(
                          factory_, configuration_, fillet, CachedIsoparameter(fillet), edge)) {
          candidate[side] = true;
          break;
        }
      }
    }
    // Example: edges of side 0 qualify and those of side 1 do not, so the face is removed from
    // side 1. With equal answers it stays on both sides, and the next check fails the run.
    if (candidate[0] != candidate[1]) faces[candidate[0] ? 1 : 0].RemoveValue(face);
  }
  for (KyrFace* face : faces[0]) {
    if (faces[1].Locate(face)) result = kFail;
  }
  // Each requested support must have reached a side. Null entries are ignored, and sided faces
  // that were not requested do no harm here.
  for (KyrFace* support : supportFaces_) {
    if (support && !faces[0].Locate(support) && !faces[1].Locate(support)) result = kFail;
  }
  // On failure the face lists stay empty, although the edge lists were already filled by
  // SideSupportEdges.
  if (result == 0) {
    sidedFaces_[0].Append(faces[0]);
    sidedFaces_[1].Append(faces[1]);
  }
  return result;
}
