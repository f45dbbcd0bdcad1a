// The H-geometry of one variable fillet bone: an H-edge along the bone, an H-vertex at each
// meeting of two faces and at both ends (an intersection H-vertex where the supports and a
// limiting face pin the section, a ratio H-vertex otherwise), a ratio H-vertex at each inner
// sample of a variable piece, and a local radius at each H-vertex. Either all of it is made or
// nothing stays.

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "KyrBaseUnknown.h"
#include "KyrBody.h"
#include "KyrBoneFillet.h"
#include "KyrCellManifoldsManager.h"
#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrFilletManifoldCreatorBase.h"
#include "KyrGMHEdgeUtilities.h"
#include "KyrGMLiveFilletRadiusData.h"
#include "KyrGMLiveFilletRibbonPortion.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrHEdge.h"
#include "KyrIntersectionHVertex.h"
#include "KyrMassProperties1D.h"
#include "KyrMathPoint.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPLine.h"
#include "KyrRatioHVertex.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"
#include "KyrVertex.h"
#include "KyrVqCell.h"
#include "KyrWeekVersioning.h"
#include "TopologicalBasic.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDRepSeed.h"
#include "live/KyrDRepSeedsContainer.h"
#include "live/KyrHVertex.h"
#include "live/KyrLiveBody.h"

namespace {

// Each refused gate in this file returns this one value, so a caller learns that the bone got no
// H-geometry but not why. Its sign depends on the width of long, so compare the result with 0
// instead of testing whether it is negative.
constexpr long kFail = static_cast<long>(0x80004005L);
constexpr int kDefeaturing = 6;
constexpr int kClosedBoneType = 3;

// One point of the bone where an H-vertex may stand: a face's start or end, or an inner sample.
struct BonePoint {
  KyrMathPoint centre;
  double radius = 0.0;
  // Handed on as the angle of the local radius. A constant piece leaves it 0; a variable one
  // copies the anchor value of its sample.
  double d = 0.0;
  // Position along the bone relative to the total length, counted from the start of the first
  // face. It is turned into 1 - ratio later, when the H-edge is read from the second end.
  double ratio = 0.0;
  int face = 0;        // position of the face that gave it (from 1)
  bool atEnd = false;  // the end of that face rather than its start
};

// The centre of the section of `face` at `parameter` for radius `radius`.
// `parameter` is the face's parameter along the fillet: the one its sections do not keep.
KyrMathPoint CentreAt(KyrSoftwareConfiguration* configuration, KyrFace* face, int isopar,
                      double parameter, double radius) {
  KyrMathPoint centre;
  const KyrSurLimits* limits = face ? face->Get2DBoundingBox() : nullptr;
  if (limits == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return centre;
  }
  // The middle of the face's box supplies the coordinate across the fillet. With a box of U 0 to
  // 10 and V 0 to 4, isopar 2 and parameter 3 give the point (5, 3); another isopar value puts the
  // parameter in U and keeps the middle V.
  const KyrSurParam middle = limits->GetParamAt(0.5, 0.5);
  const KyrSurParam at =
      isopar == 2 ? KyrSurParam(middle.GetU(), parameter) : KyrSurParam(parameter, middle.GetV());
  KyrGMLiveFilletUtilities::ComputeCenterPointAtParam(configuration, face, isopar, at, radius,
                                                      centre);
  return centre;
}

// Whether the bone closes on itself, and how.
bool IsClosed(KyrSoftwareConfiguration* configuration, KyrBody* body, KyrGeoFactory* factory,
              const KyrListPtrKyrFace& faces, KyrListPtrKyrFace supports[2], int& closure) {
  // The seam edges are results that the utility insists on delivering; the callers here need just
  // the answer and the closure kind.
  KyrListPtrKyrEdge seam1, seam2;
  return KyrGMLiveFilletUtilities::IsBoneClosed_Advanced(
      configuration, body, factory, faces, supports[0], supports[1], closure, seam1, seam2);
}

// The intersection H-vertex of the `count` lists, or null.
KyrIntersectionHVertex* IntersectionHVertex(KyrLiveBody* liveBody, int count,
                                            KyrListPtrKyrCellManifold* lists) {
  return KyrGMLiveFilletUtilities::CreateIntersectionHVertex(liveBody, count, lists);
}

// Replaces the content of `out` with one entry per cell manifold, in order of first appearance.
// Null faces and faces without a manifold are passed over, so `out` can be shorter than `faces`
// and the positions of the two do not correspond.
void CellManifoldsOf(KyrLiveBody& live, const KyrListPtrKyrFace& faces,
                     KyrListPtrKyrCellManifold& out) {
  out.RemoveAll();
  for (KyrFace* face : faces) {
    KyrCellManifold* manifold = face ? live.GetCellManifoldFromCell(face) : nullptr;
    if (manifold != nullptr && out.Locate(manifold) == 0) out.Append(manifold);
  }
}

}  // namespace

// Works in two halves. Up to the H-edge it gathers points, lengths and limiting faces and can
// simply return on a refusal; from the H-edge on, the live body has been changed and a refusal has
// to undo it. The per-face arguments (`lengths`, `starts`, `ends`, the end edges and vertices) run
// parallel to `faces` and are indexed from 1, while the pairs in square brackets are indexed 0 and
// 1, for the two support sides or the two ends.
long KyrFilletManifoldCreatorBase::CreateHGeometryForBone(
    KyrBoneFillet* bone, const KyrListPtrKyrFace& faces, const KyrListPtrKyrDRepSeed& seeds,
    KyrListPtrKyrFace supports[2], KyrListPtrKyrEdge endEdges[2], KyrVertex* endVertices[2],
    const KyrListPtrKyrFace& boneFaces, const KyrListPtrKyrFace& jointFaces,
    KyrListPtrListPOfKyrEdge faceEndEdges[2], KyrListPtrKyrVertex faceEndVertices[2],
    const KyrRawColldouble& lengths, const KyrRawColldouble& starts, const KyrRawColldouble& ends) {
  // A. Context and gates.
  KyrBody* body = HaveCellManifoldManager() ? GetOutputBody() : nullptr;
  KyrLiveBody* live = body ? KyrLiveBody::GetLiveBody(body) : nullptr;
  KyrSoftwareConfiguration* configuration = HaveCellManifoldManager() ? GetConfig() : nullptr;
  KyrGeoFactory* factory = HaveCellManifoldManager() ? GetFactory() : nullptr;
  if (bone == nullptr || live == nullptr || configuration == nullptr || factory == nullptr)
    return kFail;
  const int level = configuration->GetOrxLevel("");
  const double resolution = factory->GetTolerance().GetResolution();
  // From this level on, both sides need at least one support face, except when the declarative
  // application is the one named here. Later steps therefore still have to cope with an empty
  // side.
  if (GetDeclarativeApplication() != kDefeaturing &&
      level >= KyrOrxVersionLevel_FilletRecog_VariableFillet_NoFullKeepEdgeForCNS &&
      (supports[0].Size() == 0 || supports[1].Size() == 0))
    return kFail;
  bool closed = false;
  int closure = 0;
  // Below this level the closure is not examined and the bone is handled as an open one with two
  // separate ends. From it on, a bone closed in another way than the accepted type is refused.
  if (level >= KyrOrxVersionLevel_FilletRecog_VariableFillet_ClosedBone) {
    closed = IsClosed(configuration, body, factory, faces, supports, closure);
    if (closed && closure != kClosedBoneType) return kFail;
  }
  const bool closedLoop = closed && closure == kClosedBoneType;
  const bool gapsAllowed = level >= KyrOrxVersionLevel_FilletRecog_HGeomForNonFilletInVarFillet;

  // B. The piece of each face.
  const int count = faces.Size();
  // One slot more than there are faces, so that index i means the same face here as in the
  // platform lists, which count from 1. Slot 0 stays unused.
  std::vector<KyrGMLiveFilletRibbonPiece*> pieces(static_cast<size_t>(count) + 1, nullptr);
  std::vector<bool> withoutPiece(static_cast<size_t>(count) + 1, false);
  auto pieceOf = [&](int i) -> KyrGMLiveFilletRibbonPiece* {
    KyrDRepSeed* seed = faces[i] ? KyrDRepSeed::Locate(faces[i], seeds) : nullptr;
    return seed ? seed->GetAsFilletRibbonPiece() : nullptr;
  };
  for (int i = 1; i <= count; ++i) {
    KyrFace* face = faces[i];
    if (face == nullptr) return kFail;
    KyrDRepSeed* seed = KyrDRepSeed::Locate(face, seeds);
    if (seed != nullptr) {
      KyrGMLiveFilletRibbonPiece* piece = seed->GetAsFilletRibbonPiece();
      KyrListPtrKyrFace rep;
      seed->GetRep(rep);
      // The H-vertices are placed face by face, so a piece that spreads over several faces cannot
      // be used, and neither can a tri-tangent one.
      if (piece == nullptr || rep.Size() > 1 || piece->IsTriTangent()) return kFail;
      pieces[static_cast<size_t>(i)] = piece;
      continue;
    }
    // A face without seed is tolerated when both its neighbours carry variable pieces. The
    // sequence variable, none, variable passes; variable, none, none, variable is refused at the
    // second face, because its follower has no piece. A first or last face without seed is refused
    // as well.
    KyrGMLiveFilletRibbonPiece* before = i > 1 ? pieceOf(i - 1) : nullptr;
    KyrGMLiveFilletRibbonPiece* after = i < count ? pieceOf(i + 1) : nullptr;
    if (!gapsAllowed || before == nullptr || after == nullptr || !before->IsVariable() ||
        !after->IsVariable())
      return kFail;
    withoutPiece[static_cast<size_t>(i)] = true;
    KyrVqCell* vq = KyrOrxTopologyImpl::GetImplementVqCell(face);
    KyrOrxOutput::GetOut() << "FilletRecog: " << (vq ? vq->GetTag() : 0)
                           << " allowed in variable fillet\n";
  }

  // C. Positions along the bone.
  std::vector<double> before(static_cast<size_t>(count) + 1, 0.0);
  double total = 0.0;
  for (int i = 1; i <= count; ++i) {
    before[static_cast<size_t>(i)] = total;
    total += i <= lengths.Size() ? lengths[i] : 0.0;
  }
  const double epsilon = KyrGetDefaultTolerance().GetEpsgForRelativeTest();
  // The total becomes the divisor of the ratios, so it has to exceed the model resolution by more
  // than rounding noise. Writing the test negated also refuses a total that is not a number.
  if (!(total > epsilon * std::fabs(total) + resolution)) return kFail;
  auto ratioOf = [&](double length) {
    return KyrGMLiveFilletUtilities::ComputeRatio(configuration, factory, length, total);
  };

  // D. End points and inner samples.
  std::vector<BonePoint> points, inner;
  std::vector<std::pair<int, int>> gaps;
  bool failed = false;
  for (int i = 1; i <= count; ++i) {
    KyrGMLiveFilletRibbonPiece* piece = pieces[static_cast<size_t>(i)];
    KyrFace* face = faces[i];
    KyrSurface* surface = face->GetSurface();
    const KyrSurLimits* limits = face->Get2DBoundingBox();
    const bool endsKnown = i <= faceEndEdges[0].Size() && i <= faceEndEdges[1].Size() &&
                           faceEndEdges[0][i] != nullptr && faceEndEdges[1][i] != nullptr;
    if (piece == nullptr || surface == nullptr || limits == nullptr || !endsKnown) {
      if (gapsAllowed && withoutPiece[static_cast<size_t>(i)]) {
        // A face without piece adds no points, so the gap is remembered as the pair of point
        // positions on either side of it. When the first face gave points 1 and 2 and the second
        // has no piece, the pair is (2, 3), and point 3 will be the start of the third face.
        const int made = static_cast<int>(points.size());
        gaps.emplace_back(made, made + 1);
      } else {
        failed = true;
      }
      continue;
    }
    KyrGMLiveFilletRadiusData radii;
    piece->GetRadiusData(radii);
    KyrIsoParameter kind = KyrIsoParameterNone;
    if (KyrFailed(radii.GetKind(kind)) || (kind != KyrIsoParameterU && kind != KyrIsoParameterV) ||
        radii.IsEmpty()) {
      failed = true;
      continue;
    }
    const double start = i <= starts.Size() ? starts[i] : 0.0;
    const double end = i <= ends.Size() ? ends[i] : 0.0;
    const double length = i <= lengths.Size() ? lengths[i] : 0.0;
    // A constant piece contributes just its two ends, computed from the face parameters and the
    // one radius. A variable piece takes its points from its samples instead.
    if (radii.IsConstant()) {
      const double r = piece->GetConstantRadius();
      BonePoint first{CentreAt(configuration, face, kind, start, r), r, 0.0,
                      ratioOf(before[static_cast<size_t>(i)]),       i, false};
      BonePoint last{CentreAt(configuration, face, kind, end, r),      r, 0.0,
                     ratioOf(before[static_cast<size_t>(i)] + length), i, true};
      points.push_back(first);
      points.push_back(last);
      continue;
    }
    KyrListPtrKyrGMLiveFilletRadiusSample samples;
    radii.GetSamples(samples);
    // The samples of the smallest and of the largest law parameter (the first met wins ties);
    // the first and the last sample when no law parameter is set.
    int low = 1, high = samples.Size();
    bool anyKey = false;
    for (int k = 1; k <= samples.Size(); ++k)
      if (samples[k]->orderKey != 0.0) anyKey = true;
    if (anyKey) {
      high = 1;
      for (int k = 2; k <= samples.Size(); ++k) {
        if (samples[k]->orderKey < samples[low]->orderKey) low = k;
        if (samples[k]->orderKey > samples[high]->orderKey) high = k;
      }
    }
    const double pA = samples[low]->parameter;
    const double pB = samples[high]->parameter;
    // The samples run against the face when the face's parameters and the samples' ends go in
    // opposite senses.
    const bool reversed = (start > end && pB > pA) || (end > start && pA > pB);
    std::vector<int> order;
    for (int k = 1; k <= samples.Size(); ++k)
      order.push_back(reversed ? samples.Size() + 1 - k : k);
    // The end points follow the list order. The samples `low` and `high` found above merely settle
    // the sense of the visit and the place from which the inner lengths are measured. A single
    // sample serves as both ends.
    const KyrGMLiveFilletRadiusSample& a = *samples[order.front()];
    const KyrGMLiveFilletRadiusSample& b = *samples[order.back()];
    points.push_back(BonePoint{a.point, a.radius, a.anchorValue,
                               ratioOf(before[static_cast<size_t>(i)]), i, false});
    points.push_back(BonePoint{b.point, b.radius, b.anchorValue,
                               ratioOf(before[static_cast<size_t>(i)] + length), i, true});
    if (order.size() <= 2) continue;
    // The inner samples: each is placed by the length, across the middle of the face, from the
    // sample the visit starts with to the sample's own section.
    double lowU = 0.0, lowV = 0.0, highU = 0.0, highV = 0.0;
    limits->GetExtremities(lowU, lowV, highU, highV);
    const double uM = 0.5 * (lowU + highU), vM = 0.5 * (lowV + highV);
    auto at = [&](double parameter) {
      return kind == KyrIsoParameterU ? KyrSurParam(parameter, vM) : KyrSurParam(uM, parameter);
    };
    const KyrSurParam from = at(reversed ? pB : pA);
    for (size_t k = 1; k + 1 < order.size(); ++k) {
      const KyrGMLiveFilletRadiusSample& sample = *samples[order[k]];
      // The line exists just to measure the distance on the surface between the two sections. It
      // is created in the model's factory and so must be removed again once its length is known,
      // or it would stay in the model.
      KyrPLine* line = factory->CreatePLine(surface, from, at(sample.parameter));
      if (line == nullptr) {
        // The break leaves only the loop over samples; the flag is what stops the method once the
        // faces have been visited.
        failed = true;
        break;
      }
      const double along = KyrMassProperties1D(configuration, line)
                               .GetLengthFromParams(KyrCrvParam(0), KyrCrvParam(1));
      factory->Remove(line);
      double ratio = 0.0;
      // This form of the ratio computation reports success through its result. A sample whose
      // ratio cannot be computed is dropped without refusing the bone, because the end points
      // alone already describe it. A sample 1.5 along a face that begins at 2 is placed at length
      // 3.5.
      if (KyrGMLiveFilletUtilities::ComputeRatio(configuration, factory,
                                                 std::fabs(along) + before[static_cast<size_t>(i)],
                                                 total, ratio) == 0)
        inner.push_back(
            BonePoint{sample.point, sample.radius, sample.anchorValue, ratio, i, false});
    }
  }
  // Has to stay ahead of the H-edge creation: so far there is no H-vertex or H-edge to take back,
  // and `points` may be incomplete.
  if (failed) return kFail;

  // E. The limiting cell manifolds of the two ends.
  KyrListPtrKyrDRepSeed primitives;
  GetDRepSeedsContainer().GetRecogPrimitives(primitives);
  KyrListPtrKyrCellManifold boneManifolds;
  bone->GetCellManifolds(boneManifolds);
  KyrListPtrKyrFace ownFaces;
  KyrGMTessformUtilities::GetFaces(boneManifolds, ownFaces);
  KyrListPtrKyrCellManifold supportManifolds[2];
  CellManifoldsOf(*live, supports[0], supportManifolds[0]);
  CellManifoldsOf(*live, supports[1], supportManifolds[1]);
  KyrListPtrKyrCellManifold endManifolds[2];
  long endResult = 0;
  for (int k = 0; k < 2; ++k) {
    KyrListPtrKyrFace pseudo, limiting;
    endResult = GetPseudoLimitingFaces(body, ownFaces, supports[0], supports[1], endEdges[k],
                                       endVertices[k], pseudo);
    if (endResult != 0) continue;
    GetLimitingFaces(body, ownFaces, supports[0], supports[1], pseudo, boneFaces, jointFaces,
                     primitives, limiting);
    // The pseudo-limiting faces stand in when the search for real limiting faces yields none, so
    // an end loses its limitation only if both lists lead to no cell manifold.
    CellManifoldsOf(*live, limiting.Size() > 0 ? limiting : pseudo, endManifolds[k]);
  }
  if (endResult != 0) return kFail;
  KyrListPtrKyrCellManifold hedgeLimits = endManifolds[0];
  hedgeLimits.Append(endManifolds[1]);
  // The limits of the H-edge are listed first end, then second end. When the first end contributes
  // nothing, the list begins with the second end, so from here on points, gaps and ratios are
  // counted from there to match the H-edge.
  const bool swapped = endManifolds[0].Size() == 0 && endManifolds[1].Size() > 0;

  // F. Orientation and H-edge.
  bool reverseSupports = false;
  if (level >= KyrOrxVersionLevel_FilletDRep_HEdgeOrientationConvention &&
      GetWeekVersioning("HEdgeOrientationConvention_Recog", 4, true)) {
    KyrListPtrKyrDRepSeed faceSeeds;
    // Null seeds are appended too, for the faces without piece, because the orientation method
    // pairs seeds with faces by position.
    for (int i = 1; i <= count; ++i) faceSeeds.Append(KyrDRepSeed::Locate(faces[i], seeds));
    const short convention =
        ComputeHEdgeConventionalOrientation(faces, faceSeeds, supports, starts, ends);
    if (convention == 2) return kFail;
    // Counting from the other end and exchanging the two supports cancel each other. Convention 1
    // therefore exchanges them just when the ends are swapped, and convention -1 just when they
    // are not. Below this level the supports keep the order in which they came.
    reverseSupports = convention == 1 ? swapped : !swapped;
  }
  KyrListPtrKyrCellManifold hedgeSupports[2] = {supportManifolds[reverseSupports ? 1 : 0],
                                                supportManifolds[reverseSupports ? 0 : 1]};
  // The first lasting change to the live body. Each later refusal must go through `fail`, or the
  // H-edge and the H-vertices made so far would remain there.
  KyrHEdge* hedge = KyrGMLiveFilletUtilities::CreateHEdge(live, hedgeSupports, hedgeLimits, 1);
  if (hedge == nullptr) return kFail;

  // G and H. The H-vertices.
  struct Made {
    KyrHVertex* hvertex;
    double radius;
    double d;
  };
  std::vector<Made> made;
  // Set by the attempt, not by its success; at the end it decides whether the H-edge is kept.
  bool ratioTried = false;
  KyrHVertex* reference = nullptr;
  // The H-vertices go first because the ratio ones are made on the H-edge, which is therefore
  // removed last.
  auto fail = [&]() {
    for (const Made& m : made) live->Remove(static_cast<KyrHGeometry*>(m.hvertex));
    live->Remove(static_cast<KyrHGeometry*>(hedge));
    return kFail;
  };
  // Captures `reference` by reference: it is null for the very first H-vertex and afterwards holds
  // that first one, whatever its kind.
  auto ratioHVertex = [&](double ratio) -> KyrHVertex* {
    ratioTried = true;
    return KyrGMLiveFilletUtilities::CreateRatioHVertex(live, hedge, ratio, 1, reference);
  };
  const int pointCount = static_cast<int>(points.size());
  // On a closed bone the last point is the same place as the first and is merged with it in the
  // first pass, so the loop must stop one point earlier.
  const int last = closedLoop ? pointCount - 1 : pointCount;
  // The positions are read from the second end when the ends are exchanged: the gaps are read
  // the same way, so that the two points beside a face without piece stay apart and the two
  // points where faces meet stay together.
  if (swapped) {
    // The main loop consumes the gaps in ascending order through `nextGap`, so both the list and
    // each pair are turned round. With 6 points, the gap (2, 3) becomes (4, 5).
    std::reverse(gaps.begin(), gaps.end());
    for (std::pair<int, int>& gap : gaps)
      gap = {pointCount + 1 - gap.second, pointCount + 1 - gap.first};
  }
  size_t nextGap = 0;
  // An open bone of three faces with pieces has 6 points and is visited as 1, then 2 with 3, then
  // 4 with 5, then 6, which makes four H-vertices: two ends and two meetings of faces. With a gap
  // at (2, 3), points 2 and 3 are visited separately.
  for (int p = 1; p <= last; ++p) {
    std::vector<int> chosen;
    int end = -1;  // the bone end (0 first, 1 second) of the H-vertex, -1 none
    bool gap = false;
    if (p == 1 || p == pointCount) {
      if (closedLoop) {
        chosen = {1, pointCount};
      } else {
        chosen = {p};
        end = p == 1 ? 0 : 1;
        // `p` counts from the end where the H-edge begins, whereas `endManifolds` keeps the order
        // of the arguments, so the index has to be exchanged too.
        if (swapped) end = 1 - end;
      }
    } else if (gapsAllowed && nextGap < gaps.size() &&
               (gaps[nextGap].first == p || gaps[nextGap].second == p)) {
      // Both points beside a face without piece stand alone: the end of the face before it and
      // the start of the face after it.
      chosen = {p};
      gap = true;
      // The gap is finished only after its second point, so that the next pass still recognises
      // that point as standing alone.
      if (gaps[nextGap].second == p) ++nextGap;
    } else {
      chosen = {p, p + 1};
      ++p;
    }
    // Up to here the positions are counted along the H-edge; this turns them into positions in
    // `points`. With 6 points, the pair 2 and 3 becomes 5 and 4.
    if (swapped)
      for (int& q : chosen) q = pointCount + 1 - q;
    KyrMathPoint centre;
    double radius = 0.0, d = 0.0, ratio = 0.0;
    double x = 0.0, y = 0.0, z = 0.0;
    KyrListPtrKyrVertex vertices;
    for (int q : chosen) {
      const BonePoint& point = points[static_cast<size_t>(q - 1)];
      x += point.centre.GetX();
      y += point.centre.GetY();
      z += point.centre.GetZ();
      radius += point.radius;
      d += point.d;
      ratio += point.ratio;
      // Selects the start or end list of the face that gave the point. The vertices of those end
      // edges, plus the single vertex of a face that ends in a point, mark where the section meets
      // the supports.
      const int side = point.atEnd ? 1 : 0;
      if (point.face <= faceEndEdges[side].Size() && faceEndEdges[side][point.face] != nullptr) {
        for (KyrEdge* edge : *faceEndEdges[side][point.face]) {
          if (edge == nullptr) continue;
          KyrVertex* first = nullptr;
          KyrVertex* second = nullptr;
          edge->GetVertices(&first, &second);
          if (first && vertices.Locate(first) == 0) vertices.Append(first);
          if (second && vertices.Locate(second) == 0) vertices.Append(second);
        }
      }
      if (point.face <= faceEndVertices[side].Size()) {
        KyrVertex* vertex = faceEndVertices[side][point.face];
        if (vertex != nullptr && vertices.Locate(vertex) == 0) vertices.Append(vertex);
      }
    }
    const double n = static_cast<double>(chosen.size());
    // Where two faces meet, each has given its own value, and the H-vertex takes the mean: radii 4
    // and 5 become 4.5. With a single point the division changes nothing.
    centre.SetCoord(x / n, y / n, z / n);
    radius /= n;
    d /= n;
    ratio /= n;
    if (swapped) ratio = 1.0 - ratio;
    // The support faces of each side that touch the H-vertex's vertices.
    KyrListPtrKyrFace kept[2];
    for (int side = 0; side < 2; ++side) {
      for (KyrFace* face : supports[side]) {
        if (face == nullptr) continue;
        KyrListPtrKyrFace one;
        one.Append(face);
        KyrListPtrKyrVertex own;
        KyrGMTessformUtilities::GetVerticesFromFaces(one, own);
        for (KyrVertex* vertex : own)
          if (vertices.Locate(vertex) != 0) {
            kept[side].Append(face);
            break;
          }
      }
    }
    KyrListPtrOf<KyrListPtrKyrCellManifold> groups;
    // Limiting faces matter just at the two ends of an open bone. Inner points and the merged
    // point of a closed bone keep `groups` empty and depend on the supports alone.
    if (end >= 0)
      KyrGMTessformUtilities::GetGroupsOfConnexCellManifolds(endManifolds[end], live, groups, false,
                                                             false);
    KyrHVertex* hvertex = nullptr;
    const int lists = kept[0].Size() + kept[1].Size() + groups.Size();
    // An intersection needs a support on each side and at least three defining lists. An end with
    // one support per side and one limiting group reaches three; a meeting of faces with one
    // support per side has two and becomes a ratio H-vertex, whereas two supports on one side and
    // one on the other are enough.
    if (!gap && kept[0].Size() > 0 && kept[1].Size() > 0 && lists >= 3) {
      std::vector<KyrListPtrKyrCellManifold> defining(static_cast<size_t>(lists));
      size_t at = 0;
      // Each support face fills a list of its own, side 0 before side 1, while a whole connected
      // limiting group shares one list.
      for (int side = 0; side < 2; ++side)
        for (KyrFace* face : kept[side]) defining[at++].Append(live->GetCellManifoldFromCell(face));
      for (KyrListPtrKyrCellManifold* group : groups) defining[at++] = *group;
      hvertex = IntersectionHVertex(live, lists, defining.data());
    }
    // The group lists belong to this method, and `defining` works on copies of them. They are
    // freed before the possible early return below, so both ways out release them.
    for (KyrListPtrKyrCellManifold* group : groups) delete group;
    // Also catches an intersection that was attempted but could not be created, so a point is lost
    // only when the ratio H-vertex fails as well.
    if (hvertex == nullptr) hvertex = ratioHVertex(ratio);
    if (hvertex == nullptr) return fail();
    hvertex->SetPosition(centre);
    made.push_back(Made{hvertex, radius, d});
    if (reference == nullptr) reference = hvertex;
  }
  for (const BonePoint& sample : inner) {
    KyrHVertex* hvertex = ratioHVertex(swapped ? 1.0 - sample.ratio : sample.ratio);
    // Unlike the points above, an inner sample without H-vertex is left out and the rest is kept.
    if (hvertex == nullptr) continue;
    hvertex->SetPosition(sample.centre);
    made.push_back(Made{hvertex, sample.radius, sample.d});
  }

  // I. Completion.
  if (!ratioTried) live->Remove(static_cast<KyrHGeometry*>(hedge));
  // The local radii come last, when no step can refuse the bone any more; `fail` removes
  // H-vertices and the H-edge but knows nothing of radii.
  for (const Made& m : made) {
    double angle = m.d;
    bone->CreateLocalRadius(m.hvertex, m.radius, &angle, 0);
  }
  return 0;
}

// Returns 1 when the convention runs from the bone's start to its end as seen from side 0, -1 when
// it runs the other way, and 2 when no face can tell. The first face that gives an answer decides;
// side 1 is consulted just when side 0 has given none.
short KyrFilletManifoldCreatorBase::ComputeHEdgeConventionalOrientation(
    const KyrListPtrKyrFace& faces, const KyrListPtrKyrDRepSeed& seeds,
    KyrListPtrKyrFace supports[2], const KyrRawColldouble& starts, const KyrRawColldouble& ends) {
  KyrBody* body = HaveCellManifoldManager() ? GetOutputBody() : nullptr;
  KyrSoftwareConfiguration* configuration = HaveCellManifoldManager() ? GetConfig() : nullptr;
  if (body == nullptr || configuration == nullptr) return 2;
  KyrGMHEdgeUtilities utilities(configuration);
  short result = 2;
  for (int side = 0; side < 2 && result == 2; ++side) {
    for (int i = 1; i <= faces.Size() && result == 2; ++i) {
      KyrFace* face = faces[i];
      KyrDRepSeed* seed = i <= seeds.Size() ? seeds[i] : nullptr;
      KyrGMLiveFilletRibbonPiece* piece = seed ? seed->GetAsFilletRibbonPiece() : nullptr;
      if (face == nullptr || piece == nullptr) continue;
      KyrGMLiveFilletRadiusData radii;
      piece->GetRadiusData(radii);
      KyrIsoParameter kind = KyrIsoParameterNone;
      if (KyrFailed(radii.GetKind(kind)) || (kind != KyrIsoParameterU && kind != KyrIsoParameterV))
        continue;
      const double a = i <= starts.Size() ? starts[i] : 0.0;
      const double b = i <= ends.Size() ? ends[i] : 0.0;
      KyrListPtrKyrFace one;
      one.Append(face);
      KyrListPtrKyrEdge edges;
      KyrGMTessformUtilities::GetCommonBoundingEdges(one, supports[side], edges);
      // The extremities of the shared edges with the largest and the smallest value along the
      // bone, and whether each is where its edge starts in the convention of the other face.
      bool haveExtremes = false;
      double largest = 0.0, smallest = 0.0;
      bool largestStarts = false, smallestStarts = false;
      for (KyrEdge* edge : edges) {
        KyrListPtrKyrFace bounded;
        TopologicalBasic::GetBnddFaces(edge, body, bounded);
        // The orientation is read on the neighbouring face, so the edge must separate exactly two
        // faces, one of them this fillet face. Free edges and edges shared by more faces tell
        // nothing.
        if (bounded.Size() != 2 || bounded.Locate(face) == 0) continue;
        KyrFace* other = bounded[1] == face ? bounded[2] : bounded[1];
        const short orientation = utilities.ComputeEdgeOrientationOnFace(edge, other, body);
        if (orientation == 2) continue;
        KyrVertex *start = nullptr, *end = nullptr;
        edge->GetVertices(&start, &end);
        if (start == nullptr || end == nullptr) continue;
        KyrSurParam at[2];
        if (KyrGMLiveFilletUtilities::GetVertexPositionOnFace(configuration, start, edge, face,
                                                              at[0]) != 0 ||
            KyrGMLiveFilletUtilities::GetVertexPositionOnFace(configuration, end, edge, face,
                                                              at[1]) != 0)
          continue;
        for (int e = 0; e < 2; ++e) {
          const double value = kind == KyrIsoParameterU ? at[e].GetU() : at[e].GetV();
          // Orientation 1 makes the edge's own start vertex the conventional start; orientation -1
          // makes it the end vertex.
          const bool conventionalStart =
              (e == 0 && orientation == 1) || (e == 1 && orientation == -1);
          if (!haveExtremes || value > largest) {
            largest = value;
            largestStarts = conventionalStart;
          }
          if (!haveExtremes || value < smallest) {
            smallest = value;
            smallestStarts = conventionalStart;
          }
          // Set after both comparisons, so that the first extremity counts as the largest and the
          // smallest at once. The strict tests then keep the first met among equal values.
          haveExtremes = true;
        }
      }
      // A direction needs one extremity that starts and one that does not. Two alike, as with a
      // single extreme point, leave the question to the next face.
      if (!haveExtremes || largestStarts == smallestStarts) continue;
      // With the start at the largest value, a = 0 and b = 10, the convention runs from 10 down to
      // 0, against the bone, and the sense is -1. Found on side 1, the same situation gives 1,
      // because the edges of the two sides run in opposite senses by this convention.
      short sense = largestStarts ? (a > b ? 1 : -1) : (a > b ? -1 : 1);
      if (side == 1) sense = static_cast<short>(-sense);
      result = sense;
    }
  }
  return result;
}
