// The face-building extension: inputs and their completion, the face with its outer and inner
// loops, and the operator's check, dump and input record.

#include "KyrFaceOperatorExt.h"

#include <exception>
#include <memory>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrClosedLoopCells.h"
#include "KyrCrvLimits.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrGeoFactoryProtected.h"
#include "KyrLoop.h"
#include "KyrLoopOrientationOperator.h"
#include "KyrMacroPoint.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrPCurveEnds.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSimCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurLimits.h"
#include "KyrSurface.h"
#include "KyrTopCheckJournalType.h"
#include "KyrTopData.h"
#include "KyrTopHiddenSeamCellDecorator.h"
#include "KyrTopOpInError.h"
#include "KyrTopOpIntError.h"
#include "KyrTopOperator.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqStreamFactory.h"
#include "KyrVqVertex.h"
#include "KyrVq_NOrx.h"

// Builds one bounded face from either a surface or a set of p-curves, deriving whichever of the
// two was not given. The constructors store the input; RunOperator derives the rest, makes the
// face and its outer loop once, then fills the inner loops, while below the separation level parts
// of this already happen in the constructors and as inner loops are added. Cells are created in
// the working body and handed over by PlaceResult. The inner loops live in two parallel lists,
// internalLoops_ counted from 1 and internalPCurves_ from 0, which must stay the same length. A
// face must exist before a loop can be filled, because the filling code attaches edges to both.
KYR_DEFINE_POOL(KyrFaceOperatorExt, kyrorxPoolTEMP, 16)

const KyrString KyrFaceOperatorExt::_OperatorId("FaceOperator");

namespace {
constexpr const char* kCatalog = "KyrTopologicalOperators";
constexpr const char* kSeparateLevel = "Orx_Versionning_FaceOperator_SeparateInputsAndCalc";

// Does not return, so callers may use a pointer straight after the test that calls this.
[[noreturn]] void NullInput() { KYR_THROW(KyrTopOpInError(0, "TopOpInNull", kCatalog)); }

[[noreturn]] void NotOnTheSameSurface() {
  KyrOrxOutput::GetErr() << "Error in KyrFaceOperatorExt : PCurves are not on the same surface "
                         << "\n";
  KYR_THROW(KyrTopOpIntError(16, "TopOpIntBadGeometry", kCatalog));
}

[[noreturn]] void BadTopology() {
  KYR_THROW(KyrTopOpIntError(15, "TopOpIntBadTopology", kCatalog));
}

// An empty `where` stands for a gap between two neighbouring p-curves; the closing test of
// FillLoop passes a text naming the start and the end instead.
[[noreturn]] void Hole(const char* where) {
  KyrOrxOutput::GetErr() << "<<< ERROR : KyrFaceOperatorExt::FillLoop >>>  J'ai trouve un trou "
                         << where << "\n";
  BadTopology();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Construction.

void KyrFaceOperatorExt::Deprecated() const {
  // Terminal escape sequences: red background, then back to normal. The reset ends each line, so
  // the colour does not run into later output.
  const char* red = "\033[41m";
  const char* reset = "\033[0m";
  KyrOrxOutput& err = KyrOrxOutput::GetErr();
  err << red << "******************* WARNING *******************" << reset << "\n";
  err << red << "KyrFaceOperatorExt will disappear soon. "
      << "Use KyrSkinOperator instead." << reset << "\n";
  err << red << "***********************************************" << reset << "\n";
}

// Without a software configuration the answer is false, so the inputs are then completed by the
// run. The level is asked for again at each call and not stored.
bool KyrFaceOperatorExt::IsOldLevel() const {
  KyrSoftwareConfiguration* configuration = GetTopData().GetSoftwareConfiguration();
  return configuration && configuration->GetOrxLevel(kSeparateLevel) <
                              KyrOrxVersionLevel_FaceOperator_SeparateInputsAndCalc;
}

// A configuration below the compared level is withheld. Without a configuration the answer is null
// whatever the current level is.
KyrSoftwareConfiguration* KyrFaceOperatorExt::OrientationConfiguration() const {
  KyrSoftwareConfiguration* configuration = GetTopData().GetSoftwareConfiguration();
  const int level =
      configuration ? configuration->GetOrxLevel("") : KyrSoftwareConfiguration::GetCurrentLevel();
  return level >= KyrOrxVersionLevel_Boolean_SoftwareConfig1 ? configuration : nullptr;
}

// A working body that is already set is kept. Without a factory nothing is made, and Init then
// finds no body to build in.
void KyrFaceOperatorExt::MakeWorkingBody(KyrGeoFactory* factory) {
  if (!GetBuiltBody() && factory) SetBuiltBody(factory->CreateBody(1, "FaceOperator"));
}

// The outer loop's p-curves; the old behaviour takes the surface from the first of them at
// once and refuses p-curves on another surface.
void KyrFaceOperatorExt::TakePCurves(int count, KyrPCurve** pcurves) {
  // The tests run left to right, so the array is known to be non-null before its first element is
  // read; the older branch below dereferences that element.
  if (count <= 0 || !pcurves || !pcurves[0]) NullInput();
  if (IsOldLevel()) {
    surface_ = pcurves[0]->GetSurface();
    if (!surface_) KyrOrxnull(__FILE__, __LINE__);
    // Tells RunOperator that nothing is left to derive, and makes the surface check at the end of
    // this method run now.
    inputsCompleted_ = 1;
  } else {
    // RunOperator sets this flag again at its end; AddInternalLoop tests it, so inner loops are to
    // be declared before the run.
    SetModeFlag(kFlagDeclareInputs, false);
  }
  for (int i = 0; i < count; ++i) {
    if (!pcurves[i]) NullInput();
    outerPCurves_.push_back(pcurves[i]);
  }
  // The check needs the full list, so it comes after the loop. When the surface is still unknown,
  // RunOperator makes the same check once it has taken the surface from the first p-curve.
  if (inputsCompleted_) CheckSameSurface();
}

// The surface; the old behaviour makes its boundary lines at once.
void KyrFaceOperatorExt::TakeSurface(KyrSurface* surface) {
  surface_ = surface;
  // Makes MakeFace choose FillLoopAuto, which relies on the order and direction of the lines made
  // by GetSurfaceBoundaries.
  orderedBoundary_ = 1;
  if (auto* plane = dynamic_cast<KyrPlane*>(surface)) {
    KyrSurLimits limits, maxLimits;
    plane->GetLimits(limits);
    plane->GetMaxLimits(maxLimits);
    // A plane counts as infinite when its current limits equal its largest possible ones; Init
    // passes this on to the face. A plane limited to a smaller area gives 0. The choice is made
    // here, at construction, at both levels.
    infinitePlane_ = limits == maxLimits ? 1 : 0;
  }
  if (IsOldLevel()) {
    if (!GetFactory()) KyrOrxnull(__FILE__, __LINE__);
    // The limits are read at this moment. In the other branch RunOperator reads them, so limits
    // changed between construction and run count there.
    GetSurfaceBoundaries(surface_, outerPCurves_);
    inputsCompleted_ = 1;
  } else {
    SetModeFlag(kFlagDeclareInputs, false);
  }
}

KyrFaceOperatorExt::KyrFaceOperatorExt(KyrGeoFactory* factory, int count, KyrPCurve** pcurves,
                                       KyrBody* result, KyrBodyFreezeMode mode,
                                       KyrOrxJournalList* journal)
    : KyrGeoToTopOperatorExt(factory, result, mode, journal) {
  Deprecated();
  MakeWorkingBody(factory);
  TakePCurves(count, pcurves);
}

KyrFaceOperatorExt::KyrFaceOperatorExt(KyrGeoFactory* factory, KyrSurface* surface, KyrBody* result,
                                       KyrBodyFreezeMode mode, KyrOrxJournalList* journal)
    : KyrGeoToTopOperatorExt(factory, result, mode, journal) {
  Deprecated();
  MakeWorkingBody(factory);
  TakeSurface(surface);
}

KyrFaceOperatorExt::KyrFaceOperatorExt(KyrGeoFactory* factory, const KyrTopData& data, int count,
                                       KyrPCurve** pcurves)
    : KyrGeoToTopOperatorExt(factory, data) {
  Deprecated();
  MakeWorkingBody(factory);
  TakePCurves(count, pcurves);
}

KyrFaceOperatorExt::KyrFaceOperatorExt(KyrGeoFactory* factory, const KyrTopData& data,
                                       KyrSurface* surface)
    : KyrGeoToTopOperatorExt(factory, data) {
  Deprecated();
  MakeWorkingBody(factory);
  // A result body already held by the base is kept; a new one is made just when there is none.
  if (!GetResult() && factory) SetResult(factory->CreateBody(1, "FaceOperator"));
  TakeSurface(surface);
}

// The surface, p-curves, face and loops are merely pointed to and are not deleted here. What this
// object owns are the list objects inside internalPCurves_.
KyrFaceOperatorExt::~KyrFaceOperatorExt() {
  outerPCurves_.clear();
  outerLoop_ = nullptr;
  face_ = nullptr;
  surface_ = nullptr;
  while (!internalPCurves_.empty()) internalPCurves_.pop_back();
  internalLoops_.RemoveAll();
}

// ---------------------------------------------------------------------------------------------
// Inputs.

// Every p-curve is checked before anything is kept or built: the old level builds the loop at
// once, and a missing p-curve must be refused before a cell is made for it.
void KyrFaceOperatorExt::AddInternalLoop(int count, KyrPCurve** pcurves) {
  // A count of 0 passes this loop without a test. BuildInternalLoop refuses it later: at once at
  // the old level, otherwise during the run.
  for (int i = 0; i < count; ++i)
    if (!pcurves || !pcurves[i]) NullInput();
  if (IsOldLevel()) {
    // Builds the face first if it does not exist yet, so at the old level the first inner loop
    // also triggers the outer one.
    KyrLoop* loop = BuildInternalLoop(count, pcurves);
    if (!loop) KyrOrxnull(__FILE__, __LINE__);
    internalLoops_.Append(loop);
  } else {
    // The null entry holds the place of a loop not built yet. It keeps entry i paired with
    // internalPCurves_[i - 1]; RunOperator looks for these nulls and fills them.
    internalLoops_.Append(nullptr);
    if (GetModeFlags() & kFlagDeclareInputs) KyrOrxnull(__FILE__, __LINE__);
  }
  // The pointers are copied, so the caller's array is not needed after the call; the p-curves
  // themselves must live until the loop has been built from them.
  auto list = std::make_unique<KyrListPtrKyrPCurve>();
  for (int i = 0; i < count; ++i) list->Append(pcurves[i]);
  internalPCurves_.push_back(std::move(list));
}

// Although const, this can change the result body, since the freeze is requested at each call
// while the mode is On. The answer is null until MakeFace has run.
KyrFace* KyrFaceOperatorExt::GetFace() const {
  KyrBody* result = GetResult();
  if (GetFreezeMode() == KyrBodyFreezeMode_On && result)
    if (KyrVqBody* body = KyrOrxTopologyImpl::GetImplementVqBody(result))
      body->CompletedFreeze(GetTopOperator());
  return face_;
}

// The face lies on the surface and its edges on the p-curves as they were given: the inputs stay
// intact and the result shares them (copy mode).
void KyrFaceOperatorExt::RDOIAOO(KyrTopOperator* /*op*/) {
  // Declares what is stored at the time of the call. Before a run at the current level that is
  // just the input given; afterwards the derived surface or boundary lines are stored too and are
  // declared with it.
  if (surface_) AddInputObject(surface_->GetInterface(), KyrTopCheckJournalType_CopyMode);
  for (KyrPCurve* pcurve : outerPCurves_)
    if (pcurve) AddInputObject(pcurve->GetInterface(), KyrTopCheckJournalType_CopyMode);
  for (const auto& list : internalPCurves_)
    for (int i = 1; list && i <= list->Size(); ++i)
      if ((*list)[i]) AddInputObject((*list)[i]->GetInterface(), KyrTopCheckJournalType_CopyMode);
}

void KyrFaceOperatorExt::RequireDefinitionOfInputAndOutputObjects() {
  RDOIAOO(GetTopOperator());
  KyrGeoToTopOperatorExt::RequireDefinitionOfInputAndOutputObjects();
}

void KyrFaceOperatorExt::CheckSameSurface() const {
  for (KyrPCurve* pcurve : outerPCurves_) {
    if (!pcurve) NullInput();
    // Surfaces are compared by address, so two distinct surface objects are refused even when they
    // have the same shape.
    if (pcurve->GetSurface() != surface_) NotOnTheSameSurface();
  }
}

// The lines of the surface's boundary, counter-clockwise in the parameter plane; a side of no
// length in space (a pole) gives no line.
int KyrFaceOperatorExt::GetSurfaceBoundaries(KyrSurface* surface,
                                             std::vector<KyrPCurve*>& pcurves) {
  // The old content is dropped even when the method then gives up, so the caller gets either fresh
  // lines or an empty list with the answer 0. MakeFace turns an empty list into "TopOpInNull".
  pcurves.clear();
  if (!GetFactory() || !surface) return 0;
  KyrSurLimits limits;
  surface->GetLimits(limits);
  MakeSideLines(surface, limits, pcurves);
  return static_cast<int>(pcurves.size());
}

// ---------------------------------------------------------------------------------------------
// Run.

int KyrFaceOperatorExt::RunOperator() {
  if (!inputsCompleted_) {
    // At this level a constructor stores one of the two inputs, so finding both here means that
    // the derivation has already been done.
    if (surface_ && !outerPCurves_.empty()) KyrOrxnull(__FILE__, __LINE__);
    if (!surface_ && !outerPCurves_.empty()) {
      if (!outerPCurves_[0]) NullInput();
      surface_ = outerPCurves_[0]->GetSurface();
      CheckSameSurface();
    } else if (surface_ && outerPCurves_.empty()) {
      if (!GetFactory()) KyrOrxnull(__FILE__, __LINE__);
      GetSurfaceBoundaries(surface_, outerPCurves_);
    }
  }
  // The face may already exist, because an inner loop added at the old level has it built early.
  if (!faceMade_) MakeFace();
  PlaceResult();
  if (static_cast<std::size_t>(internalLoops_.Size()) != internalPCurves_.size())
    KyrOrxnull(__FILE__, __LINE__);
  for (int i = 1; i <= internalLoops_.Size(); ++i) {
    // Loops built when they were added are left alone; null places are filled. Entry 1 takes its
    // p-curves from internalPCurves_[0], and so on.
    if (internalLoops_[i] || i > static_cast<int>(internalPCurves_.size())) continue;
    const KyrListPtrKyrPCurve& list = *internalPCurves_[i - 1];
    std::vector<KyrPCurve*> pcurves;
    for (int k = 1; k <= list.Size(); ++k) pcurves.push_back(list[k]);
    internalLoops_[i] = BuildInternalLoop(static_cast<int>(pcurves.size()), pcurves.data());
  }
  if (KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug("FaceOperatorResult", "", 0))
    dump->Save(GetResult(), nullptr, "", 1);
  // Closes the declaration of inputs; a later AddInternalLoop at the current level finds the flag
  // set.
  SetModeFlag(kFlagDeclareInputs, true);
  return 0;
}

void KyrFaceOperatorExt::MakeFace() {
  // Must come first: the fill methods below need face_ and outerLoop_, which Init creates.
  Init(surface_);
  if (outerPCurves_.empty()) NullInput();
  const int count = static_cast<int>(outerPCurves_.size());
  if (orderedBoundary_)
    FillLoopAuto(outerLoop_, count, outerPCurves_.data());
  else
    FillLoop(outerLoop_, count, outerPCurves_.data());
  // Set last, so an error thrown while filling the loop does not leave the face marked as made.
  faceMade_ = 1;
}

void KyrFaceOperatorExt::Init(KyrSurface* surface) {
  KyrBody* body = GetBuiltBody();
  if (!body) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // The shell has to be there before GetBuiltDomain is asked for it below, or the face would not
  // be added to any shell.
  EnsureBuiltShell(*body);
  KyrFace* face = body->CreateFace();
  KyrVqFace* vqFace = KyrOrxTopologyImpl::GetImplementVqFace(face);
  if (infinitePlane_) vqFace->SetInfinite(1);
  if (GetBuiltDomain())
    KyrOrxTopologyImpl::GetImplementVqShell(GetBuiltDomain())->AddCellImpl(vqFace, 1);
  vqFace->SetSurface(surface, 1);
  face_ = face;
  // Location 1 marks the outer loop and -1, in BuildInternalLoop, an inner one. OrientLoop and
  // CheckOutput rely on these two values.
  outerLoop_ = body->CreateLoop(1);
  vqFace->AddDomain(outerLoop_, 10);
}

KyrLoop* KyrFaceOperatorExt::BuildInternalLoop(int count, KyrPCurve* const* pcurves) {
  if (!GetFactory() || count == 0) NullInput();
  // An inner loop is attached to face_, so the face and its outer loop must be complete before it.
  if (!faceMade_) MakeFace();
  KyrLoop* loop = GetBuiltBody()->CreateLoop(-1);
  KyrOrxTopologyImpl::GetImplementVqFace(face_)->AddDomain(loop, 10);
  FillLoop(loop, count, pcurves);
  PlaceResult();
  return loop;
}

// An outer loop (location 1) computed as -1 is inverted, and so is an inner loop (location -1)
// computed as 1. With equal signs, such as -1 and -1, or with any other orientation value, the
// loop stays as it is.
void KyrFaceOperatorExt::OrientLoop(KyrLoop* loop) {
  std::unique_ptr<KyrLoopOrientationOperator> op(
      CreateLoopOrientationOperator(OrientationConfiguration(), loop));
  const short orientation = op->GetOrientation();
  KyrVqLoop* vqLoop = KyrOrxTopologyImpl::GetImplementVqLoop(loop);
  const short location = vqLoop->GetLocation();
  if ((orientation == -1 && location == 1) || (orientation == 1 && location == -1))
    vqLoop->Invert();
}

// The loop of p-curves given in any order of direction: each is chained to the previous one by
// its nearer end; two points coincide when their squared distance is strictly below t².
void KyrFaceOperatorExt::FillLoop(KyrLoop* loop, int count, KyrPCurve* const* pcurves) {
  // The chaining below compares the first p-curve with the second, so it needs at least two; a
  // single one has to close on itself.
  if (count == 1) {
    FillClosedLoop(loop, pcurves[0]);
    return;
  }
  const double t2 = GetTolerance() * GetTolerance();
  KyrGeoFactory* factory = GetFactory();
  KyrBody* body = GetBuiltBody();
  KyrGeoFactoryProtected maker(factory);
  KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(face_);
  std::vector<KyrVertex*> vertices(count);
  std::vector<KyrMacroPoint*> macros(count);
  std::vector<KyrEdge*> edges(count);
  std::vector<KyrSimCurve*> curves(count);
  std::vector<KyrPointOnEdgeCurve*> starts(count), ends(count);
  // Edges, vertices and end points are all made before chaining, since the direction of an edge is
  // known only after both its ends have been compared. The curve orientation 1 set here is
  // provisional and replaced during the chaining.
  for (int i = 0; i < count; ++i) {
    curves[i] = maker.CreateSimCurve(pcurves[i]);
    edges[i] = body->CreateEdge();
    KyrOrxTopologyImpl::GetImplementVqEdge(edges[i])->SetCurve(curves[i], 1);
    macros[i] = factory->CreateMacroPoint();
    vertices[i] = body->CreateVertex();
    KyrOrxTopologyImpl::GetImplementVqVertex(vertices[i])->SetPoint(macros[i], 1);
    KyrCrvParam start, end;
    KyrPCurveEnds(pcurves[i], start, end);
    starts[i] = factory->CreatePointOnEdgeCurve(pcurves[i], start, curves[i]);
    ends[i] = factory->CreatePointOnEdgeCurve(pcurves[i], end, curves[i]);
  }
  auto at = [](KyrPointOnEdgeCurve* point) { return point->GetMathPoint(); };
  auto same = [t2](const KyrMathPoint& a, const KyrMathPoint& b) {
    return KyrSquaredDistance(a, b) < t2;
  };
  // The first edge: against its p-curve when its start meets the second p-curve.
  const KyrMathPoint s0 = at(starts[0]), t0 = at(ends[0]), s1 = at(starts[1]), t1 = at(ends[1]);
  // The first vertex and macro point belong to the start of the first p-curve, the second ones to
  // its end, whichever way the edge turns out to run.
  macros[0]->AddPoint(starts[0]);
  macros[1]->AddPoint(ends[0]);
  KyrVqEdge* first = KyrOrxTopologyImpl::GetImplementVqEdge(edges[0]);
  face->AddBoundingCell(edges[0], 1, loop, pcurves[0]);
  KyrVertex* current = nullptr;
  KyrVertex* firstVertex = nullptr;
  KyrMacroPoint* currentMacro = nullptr;
  KyrMacroPoint* firstMacro = nullptr;
  KyrMathPoint currentPoint, startPoint;
  const short along = curves[0]->GetOrientation(pcurves[0]);
  // The loop leaves the first p-curve through its start, so the edge runs backwards: its end
  // vertex is the p-curve's start, and the loop must close at the p-curve's end. This case is
  // tested first and so wins when two p-curves share both ends; OrientLoop corrects the overall
  // direction later.
  if (same(s0, s1) || same(s0, t1)) {
    first->AddBoundingCell(vertices[0], -1, nullptr, starts[0]);
    first->AddBoundingCell(vertices[1], 1, nullptr, ends[0]);
    first->SetGeometryOrientation(static_cast<short>(-along));
    current = vertices[0];
    currentMacro = macros[0];
    currentPoint = s0;
    firstVertex = vertices[1];
    firstMacro = macros[1];
    startPoint = t0;
  } else if (same(t0, s1) || same(t0, t1)) {
    // The first edge runs along its p-curve, and the loop must come back to the p-curve's start.
    first->AddBoundingCell(vertices[0], 1, nullptr, starts[0]);
    first->AddBoundingCell(vertices[1], -1, nullptr, ends[0]);
    first->SetGeometryOrientation(along);
    current = vertices[1];
    currentMacro = macros[1];
    currentPoint = t0;
    firstVertex = vertices[0];
    firstMacro = macros[0];
    startPoint = s0;
  } else {
    Hole("");
  }
  for (int i = 1; i < count; ++i) {
    face->AddBoundingCell(edges[i], 1, loop, pcurves[i]);
    const bool last = i == count - 1;
    // Vertices 0 and 1 are used by the first edge, so edge i ends at vertex i + 1 and the last one
    // returns to the first edge's free end. With three p-curves, edge 1 ends at vertex 2 and edge
    // 2 at that free end.
    KyrVertex* next = last ? firstVertex : vertices[i + 1];
    KyrMacroPoint* nextMacro = last ? firstMacro : macros[i + 1];
    KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(edges[i]);
    const short sense = curves[i]->GetOrientation(pcurves[i]);
    // The start is tried first and wins if both ends are within tolerance. Example: A from (0,0)
    // to (1,0), B from (1,0) to (1,1), C from (0,0) to (1,1). A leads to (1,0), B matches by its
    // start and leads to (1,1), C matches by its end, is reversed and leads back to (0,0).
    if (same(at(starts[i]), currentPoint)) {
      edge->SetGeometryOrientation(sense);
      edge->AddBoundingCell(current, 1, nullptr, starts[i]);
      edge->AddBoundingCell(next, -1, nullptr, ends[i]);
      currentMacro->AddPoint(starts[i]);
      nextMacro->AddPoint(ends[i]);
      // The chain goes on from the real far end of this p-curve, so each join is measured between
      // two neighbouring ends and small gaps do not add up.
      currentPoint = at(ends[i]);
    } else if (same(at(ends[i]), currentPoint)) {
      edge->SetGeometryOrientation(static_cast<short>(-sense));
      edge->AddBoundingCell(current, 1, nullptr, ends[i]);
      edge->AddBoundingCell(next, -1, nullptr, starts[i]);
      currentMacro->AddPoint(ends[i]);
      nextMacro->AddPoint(starts[i]);
      currentPoint = at(starts[i]);
    } else {
      Hole("");
    }
    current = next;
    currentMacro = nextMacro;
  }
  // The last edge was tied to the first edge's free vertex without a test, so the distance is
  // checked here. A gap exactly equal to the tolerance passes: with 0.5, a squared distance of
  // 0.25 is not above 0.25, whereas a join inside the chain would be refused.
  if (KyrSquaredDistance(startPoint, currentPoint) > t2) Hole("entre le debut et la fin ");
  // Reached only by a closed chain, so a gap throws before any of these records is written.
  for (int i = 0; i < count; ++i) {
    Report(21, pcurves[i], edges[i]->GetImpl());
    Report(21, edges[i]->GetImpl(), face);
  }
  // All three fill methods call Done before OrientLoop, which needs the loop with its edges in
  // place.
  KyrOrxTopologyImpl::GetImplementVqLoop(loop)->Done();
  OrientLoop(loop);
}

// The loop of the surface's boundary lines, already in order and direction.
void KyrFaceOperatorExt::FillLoopAuto(KyrLoop* loop, int count, KyrPCurve* const* pcurves) {
  if (count == 1) {
    FillClosedLoop(loop, pcurves[0]);
    return;
  }
  KyrGeoFactory* factory = GetFactory();
  KyrBody* body = GetBuiltBody();
  KyrGeoFactoryProtected maker(factory);
  KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(face_);
  std::vector<KyrVertex*> vertices(count);
  std::vector<KyrMacroPoint*> macros(count);
  std::vector<KyrEdge*> edges(count);
  // All vertices are made in a first pass because edge i also needs the vertex of line i + 1.
  for (int i = 0; i < count; ++i) {
    vertices[i] = body->CreateVertex();
    macros[i] = factory->CreateMacroPoint();
    KyrOrxTopologyImpl::GetImplementVqVertex(vertices[i])->SetPoint(macros[i], 1);
  }
  for (int i = 0; i < count; ++i) {
    const int j = (i + 1) % count;
    KyrSimCurve* curve = maker.CreateSimCurve(pcurves[i]);
    edges[i] = body->CreateEdge();
    KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(edges[i]);
    // The edge runs the same way as its p-curve, so the orientation is final at once, unlike in
    // FillLoop.
    edge->SetCurve(curve, curve->GetOrientation(pcurves[i]));
    KyrCrvParam start, end;
    KyrPCurveEnds(pcurves[i], start, end);
    KyrPointOnEdgeCurve* s = factory->CreatePointOnEdgeCurve(pcurves[i], start, curve);
    KyrPointOnEdgeCurve* e = factory->CreatePointOnEdgeCurve(pcurves[i], end, curve);
    macros[i]->AddPoint(s);
    macros[j]->AddPoint(e);
    face->AddBoundingCell(edges[i], 1, loop, pcurves[i]);
    edge->AddBoundingCell(vertices[i], 1, nullptr, s);
    edge->AddBoundingCell(vertices[j], -1, nullptr, e);
  }
  for (int i = 0; i < count; ++i) {
    Report(21, pcurves[i], edges[i]->GetImpl());
    Report(21, edges[i]->GetImpl(), face);
  }
  KyrOrxTopologyImpl::GetImplementVqLoop(loop)->Done();
  OrientLoop(loop);
  orderedBoundary_ = 0;
}

// One closed p-curve: two edges on one edge curve, split at the middle parameter.
void KyrFaceOperatorExt::FillClosedLoop(KyrLoop* loop, KyrPCurve* pcurve) {
  if (!pcurve) NullInput();
  KyrCrvParam s, e;
  KyrPCurveEnds(pcurve, s, e);
  const double t = GetTolerance();
  // The p-curve must end where it starts, within the tolerance; an open one is refused before any
  // cell is made for it.
  if (KyrSquaredDistance(pcurve->EvalPoint(s), pcurve->EvalPoint(e)) > t * t) BadTopology();
  KyrGeoFactory* factory = GetFactory();
  KyrBody* body = GetBuiltBody();
  KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(face_);
  KyrClosedLoopCells cells = KyrClosedLoopCells::Create(body, factory, pcurve);
  const short sense = cells.curve->GetOrientation(pcurve);
  KyrVqEdge* vqa = KyrOrxTopologyImpl::GetImplementVqEdge(cells.ea);
  KyrVqEdge* vqb = KyrOrxTopologyImpl::GetImplementVqEdge(cells.eb);
  vqa->SetCurve(cells.curve, sense);
  vqb->SetCurve(cells.curve, sense);
  cells.AddPoints(factory, pcurve, s, e);
  // Both edges enter the loop with -1, where the other fill methods use 1; OrientLoop then
  // compares the loop with its location.
  face->AddBoundingCell(cells.ea, -1, loop, pcurve);
  face->AddBoundingCell(cells.eb, -1, loop, pcurve);
  // The first edge goes from one vertex to the other and the second edge goes back, so the two
  // share both vertices and form a closed ring.
  vqa->AddBoundingCell(cells.va, 1, nullptr, cells.ps);
  vqa->AddBoundingCell(cells.vb, -1, nullptr, cells.pm);
  vqb->AddBoundingCell(cells.vb, 1, nullptr, cells.pm);
  vqb->AddBoundingCell(cells.va, -1, nullptr, cells.pe);
  KyrOrxTopologyImpl::GetImplementVqLoop(loop)->Done();
  OrientLoop(loop);
  if (KyrTopHiddenSeamCellDecorator::IsActive(factory)) {
    KyrTopData data(GetTopData());
    cells.SetHiddenSeams(data.GetSoftwareConfiguration());
  }
  Report(21, pcurve, cells.ea->GetImpl());
  Report(21, pcurve, cells.eb->GetImpl());
  Report(21, cells.ea->GetImpl(), face);
  Report(21, cells.eb->GetImpl(), face);
}

// ---------------------------------------------------------------------------------------------
// Check, dump, input record and replay.

int KyrFaceOperatorExt::CheckOutput(KyrOrxOutput& out) {
  SetFullyDefinedForInputAndOutputObjects(false);
  int diagnostic = KyrGeoToTopOperatorExt::CheckOutput(out);
  KyrOrxOutput& status = KyrOrxOutput::GetStatus();
  bool inside = false;
  // Locate answers 0 when the face is not in the list. A missing result body or a face not built
  // yet also counts as not inside.
  if (KyrBody* result = GetResult(); result && face_) {
    KyrListPtrKyrCell faces;
    result->GetAllCells(faces, 2);
    inside = faces.Locate(face_) != 0;
  }
  if (!inside) {
    diagnostic = 2;
    out << "<** Face is not inside ResultBody"
        << "\n";
  }
  status << (inside ? "   Face inside result body : OK" : "   Face inside result body : KO")
         << "\n";
  KyrVqFace* face = face_ ? KyrOrxTopologyImpl::GetImplementVqFace(face_) : nullptr;
  // Compared by address with the stored surface, whether it was given or derived; a missing face
  // fails as well.
  const bool sameSurface = face && face->GetSurface() == surface_;
  if (!sameSurface) {
    diagnostic = 2;
    out << "<** Face doesn't have same surface as input surface or surface from input PCurves."
        << "\n";
  }
  status << (sameSurface ? "   Face has correct surface: OK" : "   Face has correct surface: KO")
         << "\n";
  int outer = 0;
  int inner = 0;
  const KyrVqLocatedDomains* domains = face ? face->GetDomains() : nullptr;
  // Without a face there are no domains, both counts stay 0, and the outer count alone makes the
  // answer 2.
  for (int i = 0; domains && i < domains->Size(); ++i) {
    KyrVqLoop* loop = (*domains)[i] ? (*domains)[i]->CastToLoop() : nullptr;
    if (!loop) continue;
    const short location = loop->GetLocation();
    if (location == 1) {
      ++outer;
    } else if (location == -1) {
      ++inner;
    } else {
      out << "<** Loop is not an inner or outer loop."
          << "\n";
      status << " Positions of loops: KO."
             << "\n";
      // Leaves at once, so the two messages about wrong counts are not written in this case.
      return 2;
    }
  }
  // After two calls of AddInternalLoop, for example, one outer and two inner loops are expected.
  if (outer == 1 && inner == static_cast<int>(internalPCurves_.size())) {
    status << "   Positions of loops : OK"
           << "\n";
    // Correct counts do not clear a 2 set by the checks above; the base diagnostic comes through
    // only if those checks passed too.
    return diagnostic;
  }
  if (outer != 1)
    out << "<** The number of loops with position Outer is not 1."
        << "\n";
  if (inner != static_cast<int>(internalPCurves_.size()))
    out << "<** Number of inner loops isn't equal to number of lists of PCurves for the inner "
           "loops."
        << "\n";
  status << " Positions of loops: KO."
         << "\n";
  return 2;
}

void KyrFaceOperatorExt::Dump(KyrOrxOutput& out) {
  // What follows shows the stored state, so at the current level a dump before the run has one of
  // the two inputs, and one after it also has the derived one.
  KyrGeoToTopOperatorExt::Dump(out);
  out << "\n"
      << "KyrFaceOperatorExt information:"
      << "\n";
  if (IsOldLevel())
    out << "Warning: Versioning level < Orx_Versionning_FaceOperator_SeparateInputsAndCalc, so "
        << "\n"
        << "both PCurves for external loop and surfaces are now defined, since one was calculated"
        << "\n"
        << "from the other in the constructor.  Only one of them was an input, but we don't know "
        << "\n"
        << "which one."
        << "\n";
  if (surface_)
    out << "Surface: " << surface_->GetTag() << "\n";
  else
    out << "Surface: Undefined"
        << "\n";
  out << "\n"
      << "Number of PCurves for external loop" << static_cast<int>(outerPCurves_.size()) << "\n";
  for (KyrPCurve* pcurve : outerPCurves_) {
    if (pcurve)
      out << "PCurve " << pcurve->GetTag() << "\n";
    else
      out << "Error: This PCurve is undefined"
          << "\n";
  }
  out << "\n"
      << "Number of internal loops: " << static_cast<int>(internalPCurves_.size()) << "\n";
  for (std::size_t k = 0; k < internalPCurves_.size(); ++k) {
    out << "Internal Loop " << static_cast<int>(k + 1) << ":"
        << "\n";
    const KyrListPtrKyrPCurve* list = internalPCurves_[k].get();
    if (!list) {
      out << "Error: This list of PCurves for the internal loop is undefined. "
          << "\n";
      continue;
    }
    out << "NbPCurves: " << list->Size() << "\n";
    for (int i = 1; i <= list->Size(); ++i) {
      if ((*list)[i])
        out << "PCurve " << (*list)[i]->GetTag() << "\n";
      else
        out << "Error: This PCurve is undefined. "
            << "\n";
    }
  }
}

void KyrFaceOperatorExt::WriteInput(KyrOrxStream& stream) {
  // Calls the KyrExtTopOperator version directly and so bypasses the immediate base class.
  KyrExtTopOperator::WriteInput(stream);
  stream.OpenWriteStreamHeader(1);
  stream.WriteShort(1, "iVersion");
  stream.WriteDouble(GetTolerance(), "Tolerance");
  stream.WriteLong(GetUseGeometriesInJournalItems(), "");
  stream.WriteBoolean(surface_ != nullptr, "SurfaceDefined");
  // The block holds counts and not the p-curves themselves. They are written as shorts, which hold
  // up to 32767.
  stream.WriteShort(static_cast<short>(outerPCurves_.size()), "NbPCurves");
  stream.WriteShort(static_cast<short>(internalPCurves_.size()), "NbInternalLoops");
  for (std::size_t k = 0; k < internalPCurves_.size(); ++k) {
    if (!internalPCurves_[k]) continue;
    // Labels count from 1: the first list is written as "NbPCurvesInternalLoop1".
    const std::string label = "NbPCurvesInternalLoop" + std::to_string(k + 1);
    stream.WriteShort(static_cast<short>(internalPCurves_[k]->Size()), label.c_str());
  }
  stream.CloseWriteStreamHeader();
}

KyrExtOrxReplay* KyrFaceOperatorExt::IsRecordableExt(short& first, short& second) {
  // Both outputs are set before the level test, so they hold 1 even when the answer is null.
  first = 1;
  second = 1;
  if (IsOldLevel()) return nullptr;
  return new KyrVqStreamFactory();
}
