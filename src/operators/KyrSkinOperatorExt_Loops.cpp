// The faces and loops of a skin on an open surface: the single face, its outer loop from the
// outer p-curves, the inner loops, and the orientation of each loop against its location.

#include <exception>
#include <memory>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrClosedLoopCells.h"
#include "KyrCurvesArrange.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrGeoFactoryProtected.h"
#include "KyrLoop.h"
#include "KyrLoopOrientationOperator.h"
#include "KyrMacroPoint.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrPCurveEnds.h"
#include "KyrPLine.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSimCurve.h"
#include "KyrSkinOperatorExt.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurface.h"
#include "KyrTopHiddenSeamCellDecorator.h"
#include "KyrTopOpInError.h"
#include "KyrTopOpIntError.h"
#include "KyrVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {
// Turns p-curves into the vertices, edges and loops of a face. MakeFaces chooses the single face
// or the multi-face build; Init creates the face and its outer loop, and FillLoop fills that loop
// and, later, each inner one. FillLoop settles the curve directions, builds a closed chain of
// edges and has TestLoopOrientation compare the loop with its location, 1 for outer and -1 for
// inner. The loops share orientations_, so each must free it before the next one starts.
// AddInnerLoop makes the faces first when they do not exist yet.
constexpr const char* kCatalog = "KyrTopologicalOperators";

[[noreturn]] void BadTopology() {
  KYR_THROW(KyrTopOpIntError(15, "TopOpIntBadTopology", kCatalog));
}

// The start and end parameters of p-curve `i`: its curve limits when given, else its own ends (a
// p-line from its start point to its end point, any other p-curve over its limits).
void EndsOf(KyrPCurve* pcurve, const KyrCrvLimits* limits, int i, KyrCrvParam& start,
            KyrCrvParam& end) {
  // Limits are indexed by the position in the chain, so the array must have an entry for each
  // p-curve of the loop.
  if (limits) {
    start = limits[i].GetLow();
    end = limits[i].GetHigh();
    return;
  }
  KyrPCurveEnds(pcurve, start, end);
}
}  // namespace

void KyrSkinOperatorExt::FreeOrientations() {
  // The list and its flag go together: a flag left set would make the next loop take these
  // directions as its own instead of computing them.
  orientations_.clear();
  hasOrientations_ = false;
}

void KyrSkinOperatorExt::Init(KyrSurface* surface) {
  KyrBody* body = GetBuiltBody();
  // Without a body, face_ and outerLoop_ are not set. MakeSingleFace tests them and returns with
  // faceMade_ still 0.
  if (!body) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  EnsureBuiltShell(*body);
  KyrFace* face = body->CreateFace();
  KyrVqFace* vqFace = KyrOrxTopologyImpl::GetImplementVqFace(face);
  // infinitePlane_ comes from ComputeFlags, so the limits must be final before the face is made.
  if (infinitePlane_) vqFace->SetInfinite(1);
  vqFace->SetSurface(surface, 1);
  KyrOrxTopologyImpl::GetImplementVqShell(GetBuiltDomain())->AddCellImpl(vqFace, 1);
  // MakeSingleFace passes surface_ itself, so nothing changes hands there; another surface would
  // replace the held one.
  if (surface != surface_) HoldSurface(surface);
  face_ = face;
  // Location 1 marks the outer loop, where AddInnerLoop uses -1. TestLoopOrientation reads this
  // value back to know which way the loop must turn.
  KyrLoop* loop = body->CreateLoop(1);
  vqFace->AddDomain(loop, 10);
  outerLoop_ = loop;
}

void KyrSkinOperatorExt::MakeSingleFace() {
  Init(surface_);
  if (!face_ || !outerLoop_) return;
  FillLoop(outerLoop_, static_cast<int>(outerPCurves_.size()), outerPCurves_.data(),
           hasCurveLimits_ ? curveLimits_.data() : nullptr);
  // Set only after the loop has been filled, so an error in FillLoop leaves the face unmarked.
  // AddInnerLoop relies on it to avoid making the faces twice.
  faceMade_ = 1;
}

void KyrSkinOperatorExt::MakeFaces() {
  if (closedU_ || closedV_)
    MakeMultiFaces();
  else
    MakeSingleFace();
}

void KyrSkinOperatorExt::GetCurvesOrientation(int count, KyrPCurve* const* pcurves,
                                              const KyrCrvLimits* limits) {
  // Directions are computed only when none were given. Given ones are kept as they are, and a 0
  // among them is refused later by FillLoop when there are several curves.
  bool compute = false;
  if (!hasOrientations_) {
    orientations_.assign(count, 0);
    hasOrientations_ = true;
    compute = true;
  }
  if (static_cast<int>(orientations_.size()) < count) orientations_.resize(count, 0);
  if (count == 1) {
    if (orientations_[0] == 0) orientations_[0] = 1;
    return;
  }
  if (count < 2) return;
  // The chain is read between the ends each p-curve is used over.
  std::vector<KyrCrvLimits> ends(count);
  // Both the arrangement and the gap test must see the stretch of each curve that the edge will
  // use, not the whole curve.
  for (int i = 0; i < count; ++i) {
    KyrCrvParam start, end;
    EndsOf(pcurves[i], limits, i, start, end);
    ends[i] = KyrCrvLimits(start, end);
  }
  if (compute) {
    KyrTopData data(GetTopData());
    std::vector<KyrCurve*> curves(pcurves, pcurves + count);
    KyrCurvesArrange arrange(&data, count, curves.data(), ends.data(), GetTolerance(), nullptr,
                             KyrArrangeComputeOrientations);
    arrange.Run();
    arrange.GetComputedOrientations(orientations_.data());
  }
  // The chain starts at the low end of a curve run forwards and at the high end of one run
  // backwards. With orientations 1, 1, -1 it starts at the low end of the first curve and ends at
  // the low end of the third.
  const KyrCrvParam chainStart = orientations_[0] == 1 ? ends[0].GetLow() : ends[0].GetHigh();
  const KyrCrvParam chainEnd =
      orientations_[count - 1] == 1 ? ends[count - 1].GetHigh() : ends[count - 1].GetLow();
  const double t = GetTolerance();
  // Distances are squared on both sides, which saves a root. Only the first and last ends are
  // compared here, and the test is skipped when check_ is 0.
  if (check_ && KyrSquaredDistance(pcurves[0]->EvalPoint(chainStart),
                                pcurves[count - 1]->EvalPoint(chainEnd)) > t * t) {
    // Freed before throwing, so that a loop tried later does not inherit the directions of this
    // one.
    FreeOrientations();
    KyrOrxOutput::GetErr() << "<<< ERROR : KyrSkinOperator::GetCurvesOrientation >>>\n"
                           << "<<< J'ai trouve un trou entre premiere et derniere courbes \n";
    BadTopology();
  }
}

void KyrSkinOperatorExt::TestLoopOrientation(KyrLoop* loop) {
  // The configuration is handed over only from this level on; below it the orientation operator
  // gets null.
  KyrSoftwareConfiguration* configuration = Level("") >= KyrOrxVersionLevel_Boolean_SoftwareConfig1
                                                ? GetTopData().GetSoftwareConfiguration()
                                                : nullptr;
  short orientation = 1;
  try {
    std::unique_ptr<KyrLoopOrientationOperator> op(
        CreateLoopOrientationOperator(configuration, loop));
    orientation = op->GetOrientation();
  } catch (KyrError&) {
    // The error passes on to the caller, but the directions of the failed loop must not outlive
    // it.
    FreeOrientations();
    throw;
  }
  KyrVqLoop* vqLoop = KyrOrxTopologyImpl::GetImplementVqLoop(loop);
  const short location = vqLoop->GetLocation();
  // An outer loop must have orientation 1 and an inner loop -1. The pairs (1, 1) and (-1, -1)
  // already agree and fall through both branches unchanged.
  if (orientation == -1 && location == 1) {
    if (keepCurveDirections_ && builtFromPCurves_) {
      // The given directions stay: the face turns over instead, and its holes with it.
      KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(face_);
      face->SetGeometryOrientation(static_cast<short>(-face->GetGeometryOrientation()));
      InvertInnerLoops();
    } else {
      vqLoop->Invert();
    }
  } else if (orientation == 1 && location == -1) {
    // An inner loop is inverted itself in every case, even when the curve directions are to be
    // kept: turning the face would upset the outer loop.
    vqLoop->Invert();
  }
}

void KyrSkinOperatorExt::InvertInnerLoops() {
  KyrVqFace* face = face_ ? KyrOrxTopologyImpl::GetImplementVqFace(face_) : nullptr;
  const KyrVqLocatedDomains* domains = face ? face->GetDomains() : nullptr;
  // A face with fewer than two domains has no hole to turn.
  if (!domains || domains->Size() < 2) return;
  KyrSoftwareConfiguration* configuration = Level("") >= KyrOrxVersionLevel_Boolean_SoftwareConfig1
                                                ? GetTopData().GetSoftwareConfiguration()
                                                : nullptr;
  std::vector<KyrVqLoop*> loops;
  for (int i = 0; i < domains->Size(); ++i)
    if (KyrVqLoop* loop = (*domains)[i] ? (*domains)[i]->CastToLoop() : nullptr)
      loops.push_back(loop);
  if (loops.size() < 2) return;
  for (KyrVqLoop* loop : loops) {
    // Only inner loops are looked at. The outer one has just been settled by turning the face, and
    // inverting it would undo that.
    if (loop->GetLocation() != -1) continue;
    std::unique_ptr<KyrLoopOrientationOperator> op(
        CreateLoopOrientationOperator(configuration, static_cast<KyrLoop*>(loop->GetInterface())));
    // The orientation is measured afresh after the face has turned, so a loop that already reads
    // -1 is left alone.
    if (op->GetOrientation() == 1) loop->Invert();
  }
}

void KyrSkinOperatorExt::FillLoop(KyrLoop* loop, int count, KyrPCurve* const* pcurves,
                                  const KyrCrvLimits* limits) {
  // One curve closes on itself, so it has no neighbour to chain with and takes its own path, where
  // it is cut into two edges.
  if (count == 1) {
    FillClosedLoop(loop, pcurves[0], limits);
    return;
  }
  GetCurvesOrientation(count, pcurves, limits);
  for (int i = 0; i < count; ++i) {
    // Checked before any vertex or edge is made. A 0 here means that no direction was given or
    // found for the curve, and the later code relies on 1 or -1.
    if (orientations_[i] != 1 && orientations_[i] != -1) {
      FreeOrientations();
      KyrOrxOutput::GetErr() << "<<< ERROR : KyrSkinOperator::FillLoop >>>\n"
                             << "<<< Probleme d'orientation des courbes\n";
      BadTopology();
    }
  }
  KyrGeoFactory* factory = GetFactory();
  KyrBody* body = GetBuiltBody();
  KyrGeoFactoryProtected maker(factory);
  KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(face_);
  std::vector<KyrVertex*> vertices(count);
  std::vector<KyrMacroPoint*> macros(count);
  std::vector<KyrEdge*> edges(count);
  std::vector<KyrSimCurve*> curves(count);
  std::vector<KyrPointOnEdgeCurve*> points(2 * count);
  // All cells are made before any is joined, since edge i ends on the vertex of the edge after it.
  // Slots 2i and 2i + 1 of `points` hold the curve's low and high ends, whatever its direction.
  for (int i = 0; i < count; ++i) {
    vertices[i] = body->CreateVertex();
    macros[i] = factory->CreateMacroPoint();
    KyrOrxTopologyImpl::GetImplementVqVertex(vertices[i])->SetPoint(macros[i], 1);
    edges[i] = body->CreateEdge();
    curves[i] = maker.CreateSimCurve(pcurves[i]);
    KyrOrxTopologyImpl::GetImplementVqEdge(edges[i])->SetCurve(curves[i], 1);
    KyrCrvParam start, end;
    EndsOf(pcurves[i], limits, i, start, end);
    points[2 * i] = factory->CreatePointOnEdgeCurve(pcurves[i], start, curves[i]);
    points[2 * i + 1] = factory->CreatePointOnEdgeCurve(pcurves[i], end, curves[i]);
  }
  for (int i = 0; i < count; ++i) {
    // The modulo closes the chain: with three curves, edge 2 runs from vertex 2 to vertex 0.
    const int j = (i + 1) % count;
    const bool along = orientations_[i] == 1;
    // A curve run backwards starts the edge at its high end. For i = 1 and orientation -1, atStart
    // is points[3] and atEnd is points[2].
    KyrPointOnEdgeCurve* atStart = points[along ? 2 * i : 2 * i + 1];
    KyrPointOnEdgeCurve* atEnd = points[along ? 2 * i + 1 : 2 * i];
    // Each macro point collects two points, the start of its own edge and the end of the one
    // before, which ties neighbouring curves together at the vertex.
    macros[i]->AddPoint(atStart);
    macros[j]->AddPoint(atEnd);
    // From here on the value is relative to the edge's curve, not the p-curve: a p-curve run
    // backwards (-1) on a curve that opposes it (-1) gives 1. `along` is read beforehand because
    // it needs the first meaning.
    orientations_[i] = static_cast<short>(orientations_[i] * curves[i]->GetOrientation(pcurves[i]));
    KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(edges[i]);
    edge->SetGeometryOrientation(orientations_[i]);
    edge->AddBoundingCell(vertices[i], 1, nullptr, atStart);
    edge->AddBoundingCell(vertices[j], -1, nullptr, atEnd);
    face->AddBoundingCell(edges[i], 1, loop, pcurves[i]);
  }
  for (int i = 0; i < count; ++i) {
    Report(21, pcurves[i], edges[i]->GetImpl());
    Report(21, edges[i]->GetImpl(), face);
  }
  // The loop is marked done once all its edges are in, and only then is its orientation tested, as
  // that test works on the whole loop.
  KyrOrxTopologyImpl::GetImplementVqLoop(loop)->Done();
  TestLoopOrientation(loop);
  FreeOrientations();
}

void KyrSkinOperatorExt::FillClosedLoop(KyrLoop* loop, KyrPCurve* pcurve,
                                        const KyrCrvLimits* limits) {
  if (!pcurve) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrCrvParam s, e;
  EndsOf(pcurve, limits, 0, s, e);
  const double t = GetTolerance();
  // A single curve must come back to its starting point within the tolerance. Unlike the gap test
  // for several curves, this one does not depend on check_.
  if (KyrSquaredDistance(pcurve->EvalPoint(s), pcurve->EvalPoint(e)) > t * t) {
    FreeOrientations();
    BadTopology();
  }
  KyrGeoFactory* factory = GetFactory();
  KyrBody* body = GetBuiltBody();
  KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(face_);
  KyrClosedLoopCells cells = KyrClosedLoopCells::Create(body, factory, pcurve);
  // No direction, or a 0, counts as forwards. This path does not go through GetCurvesOrientation,
  // so it settles the default itself.
  short o = hasOrientations_ && !orientations_.empty() ? orientations_[0] : 1;
  if (o == 0) o = 1;
  // Swapping the ends makes the points follow the direction of travel, so the edges below are
  // joined the same way for both directions.
  if (o == -1) std::swap(s, e);
  cells.AddPoints(factory, pcurve, s, e);
  // As in FillLoop, the direction is now expressed against the edges' own curve, and both halves
  // share it.
  o = static_cast<short>(o * cells.curve->GetOrientation(pcurve));
  KyrVqEdge* vqa = KyrOrxTopologyImpl::GetImplementVqEdge(cells.ea);
  KyrVqEdge* vqb = KyrOrxTopologyImpl::GetImplementVqEdge(cells.eb);
  vqa->SetCurve(cells.curve, o);
  vqb->SetCurve(cells.curve, o);
  // The two edges close the loop through two vertices: the first goes from va to vb, the second
  // from vb back to va. Points ps and pe, at the two ends of the curve, both belong to va, while
  // pm joins the halves at vb.
  vqa->AddBoundingCell(cells.va, 1, nullptr, cells.ps);
  vqa->AddBoundingCell(cells.vb, -1, nullptr, cells.pm);
  vqb->AddBoundingCell(cells.vb, 1, nullptr, cells.pm);
  vqb->AddBoundingCell(cells.va, -1, nullptr, cells.pe);
  face->AddBoundingCell(cells.ea, 1, loop, pcurve);
  face->AddBoundingCell(cells.eb, 1, loop, pcurve);
  if (KyrTopHiddenSeamCellDecorator::IsActive(factory)) {
    cells.SetHiddenSeams(GetTopData().GetSoftwareConfiguration());
  }
  KyrOrxTopologyImpl::GetImplementVqLoop(loop)->Done();
  TestLoopOrientation(loop);
  Report(21, pcurve, cells.ea->GetImpl());
  Report(21, pcurve, cells.eb->GetImpl());
  Report(21, cells.ea->GetImpl(), face);
  Report(21, cells.eb->GetImpl(), face);
  FreeOrientations();
}

// ---------------------------------------------------------------------------------------------
// Inner loops.

void KyrSkinOperatorExt::AddInnerLoop(InnerForm form, int count, KyrPCurve** pcurves,
                                      KyrCrvLimits* limits, short* orientations) {
  // A boundary put off at construction or by SetLimits is needed now, because the faces may be
  // made below from the outer p-curves.
  if (boundaryDeferred_) {
    RecomputeBoundary();
    boundaryDeferred_ = 0;
  }
  // The plain form needs at least two curves; the others accept a single closed one. A refusal is
  // a null report and adds no loop.
  if (!GetFactory() || !pcurves || count < (form == InnerForm::kPlain ? 2 : 1)) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // A missing p-curve is refused as the other impossible inner loops are, before the faces or
  // any cell of the loop are made: no edge can be built on it.
  for (int i = 0; i < count; ++i) {
    if (!pcurves[i]) {
      KyrOrxnull(__FILE__, __LINE__);
      return;
    }
  }
  // Missing limits are tolerated here when useLimits_ is not 1, and each curve then runs over its
  // own ends. The form with orientations needs both arrays whatever the setting.
  if (form == InnerForm::kLimits && !limits && useLimits_ == 1)
    KYR_THROW(KyrTopOpInError("TopOpInNull", kCatalog));
  if (form == InnerForm::kLimitsAndOrientations && (!limits || !orientations))
    KYR_THROW(KyrTopOpInError("TopOpInNull", kCatalog));
  // The error is held so that the surface gets its mode back on both paths before the caller sees
  // it.
  std::exception_ptr held;
  try {
    if (form == InnerForm::kPlain) MakeExplicit();
    // Must come before the inner orientations are stored: making the outer loop uses orientations_
    // and frees it.
    if (!faceMade_) MakeFaces();
    if (form == InnerForm::kLimitsAndOrientations) {
      orientations_.assign(orientations, orientations + count);
      hasOrientations_ = true;
    }
    if (closedU_ || closedV_) {
      AddInternalLoopMultiFaces(count, pcurves, limits);
    } else {
      // Location -1 marks a hole, so TestLoopOrientation inverts the loop if it comes out with
      // orientation 1.
      KyrLoop* loop = GetBuiltBody()->CreateLoop(-1);
      KyrOrxTopologyImpl::GetImplementVqFace(face_)->AddDomain(loop, 10);
      FillLoop(loop, count, pcurves, limits);
    }
    if (idle_ || form == InnerForm::kLimits) PlaceResult();
  } catch (KyrError&) {
    held = std::current_exception();
  }
  RestoreSurfaceMode();
  if (held) std::rethrow_exception(held);
}

void KyrSkinOperatorExt::AddInternalLoop(int count, KyrPCurve** pcurves) {
  Deprecated(true);
  AddInnerLoop(InnerForm::kPlain, count, pcurves, nullptr, nullptr);
}

void KyrSkinOperatorExt::AddInternalLoop(int count, KyrPCurve** pcurves, KyrCrvLimits* limits) {
  AddInnerLoop(InnerForm::kLimits, count, pcurves, limits, nullptr);
}

void KyrSkinOperatorExt::AddInternalLoop(int count, KyrPCurve** pcurves, KyrCrvLimits* limits,
                                         short* orientations) {
  AddInnerLoop(InnerForm::kLimitsAndOrientations, count, pcurves, limits, orientations);
}

void KyrSkinOperatorExt::SetInternalLoop(int count, KyrPCurve** pcurves, KyrCrvLimits* limits,
                                         short* orientations) {
  InnerLoop loop;
  // Only pointers to the p-curves are stored, so the curves must live until the run, while limits
  // and orientations are copied. Nothing is checked here; AddInnerLoop refuses null curves when
  // the loop is built.
  for (int i = 0; pcurves && i < count; ++i) loop.pcurves.push_back(pcurves[i]);
  if (limits) {
    loop.hasLimits = true;
    loop.limits.assign(limits, limits + count);
  }
  if (orientations) {
    loop.hasOrientations = true;
    loop.orientations.assign(orientations, orientations + count);
  }
  innerLoops_.push_back(std::move(loop));
}

void KyrSkinOperatorExt::BuildInternalLoops() {
  for (InnerLoop& loop : innerLoops_) {
    // An empty loop is skipped without a report, where AddInnerLoop would have made one.
    if (loop.pcurves.empty()) continue;
    const int count = static_cast<int>(loop.pcurves.size());
    // The form follows from what was stored: orientations count only together with limits. A loop
    // without limits takes the plain form, which asks for at least two curves and prints the
    // deprecation warning.
    if (!loop.hasLimits)
      AddInternalLoop(count, loop.pcurves.data());
    else if (!loop.hasOrientations)
      AddInternalLoop(count, loop.pcurves.data(), loop.limits.data());
    else
      AddInternalLoop(count, loop.pcurves.data(), loop.limits.data(), loop.orientations.data());
  }
}
