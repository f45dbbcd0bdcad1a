// Construction, settings and the closure tests of the wire operator's extension.

#include "KyrWireOperatorExt.h"

#include "KyrBody.h"
#include "KyrCurve.h"
#include "KyrCurvesArrange.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMathPoint.h"
#include "KyrOperatorExtCleaner.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopCheckJournalType.h"
#include "KyrTopData.h"
#include "KyrTopOpInError.h"
#include "KyrTopOpIntError.h"
#include "KyrTopOperator.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrWire.h"

KYR_DEFINE_POOL(KyrWireOperatorExt, kyrorxPoolTEMP, 16)

namespace {
constexpr const char* kCatalog = "KyrTopologicalOperators";
constexpr unsigned int kLineType = 0x3500003u;

// Squared to compare with a squared tolerance: a distance of 0.3 under a tolerance of 0.5 compares
// 0.09 with 0.25.
double SquaredDistance(const KyrMathPoint& a, const KyrMathPoint& b) {
  const double d = a.DistanceTo(b);
  return d * d;
}

// The limits of this platform carry no state word: none is ever marked invalid.
bool IsMarkedInvalid(const KyrCrvLimits& /*limits*/) { return false; }

// A null curve gives default-constructed limits, so a slot emptied by LiveCurve can be asked for
// its limits without a test.
KyrCrvLimits OwnLimits(const KyrCurve* curve) {
  KyrCrvLimits limits;
  if (curve) curve->GetLimits(limits);
  return limits;
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Constructors.

KyrCurve* KyrWireOperatorExt::LiveCurve(KyrCurve* curve) {
  // Reads the curve's own state, so the pointer must lead to an allocated object even when the
  // curve is about to be removed.
  if (!curve) return nullptr;
  if (curve->IsBeingRemoved() || curve->GetRefCount() == 0) return nullptr;
  return curve;
}

// Only prints, in white-on-red style escape codes for a terminal; the construction that called it
// carries on.
void KyrWireOperatorExt::Deprecated() const {
  KyrOrxOutput& err = KyrOrxOutput::GetErr();
  err << "\033[41m************************* WARNING *************************\033[0m"
      << "\n";
  err << "\033[41mKyrWireOperatorExt : use constructor with KyrCrvLimits. MAY-99\033[0m"
      << "\n";
  err << "\033[41m***********************************************************\033[0m"
      << "\n";
}

// Has to come before TakeCurves in each constructor, since it empties the lists and flags that
// TakeCurves fills. The semi-closure parameter itself is not reset: its flag alone tells whether
// it may be read.
void KyrWireOperatorExt::Init() {
  newEdge_ = nullptr;
  startVertex_ = nullptr;
  startMacroPoint_ = nullptr;
  startPoint_ = nullptr;
  endVertex_ = nullptr;
  endMacroPoint_ = nullptr;
  endPoint_ = nullptr;
  curves_.clear();
  curveCount_ = 0;
  limits_.clear();
  orientations_.clear();
  hasSemiClosureParam_ = false;
  wireMade_ = 0;
  singleCurveClosed_ = 0;
  closureForced_ = 0;
  infiniteAsked_ = 0;
  edgeInfinite_ = 0;
  singleCurveIsLine_ = 0;
  chainClosed_ = 0;
  // A body already supplied by the base is kept; otherwise one is created. Without a factory the
  // built body stays null after the report.
  if (GetBuiltBody()) return;
  KyrGeoFactory* factory = GetFactory();
  if (!factory) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  SetBuiltBody(factory->CreateBody(1, "WireOperator"));
}

int KyrWireOperatorExt::Level(const char* name) const {
  KyrSoftwareConfiguration* configuration = GetTopData().GetSoftwareConfiguration();
  return configuration ? configuration->GetOrxLevel(name)
                       : KyrSoftwareConfiguration::GetCurrentLevel();
}

// Copies the caller's arrays, which must hold `count` entries each when not null, then derives the
// closure flags. A count of 0 or less, or a null curve array, leaves the extension with no curve
// at all.
void KyrWireOperatorExt::TakeCurves(int count, KyrCurve** curves, const KyrCrvLimits* limits,
                                    const short* orientations, bool ownLimits) {
  if (count <= 0 || !curves) return;
  curveCount_ = count;
  curves_.resize(count);
  // A dead curve becomes a null in its slot and is not dropped, so that index i still matches the
  // same limits and orientation.
  for (int i = 0; i < count; ++i) curves_[i] = LiveCurve(curves[i]);
  // Given limits win. With `ownLimits` each curve's limits are copied now; otherwise the list
  // stays empty and LimitsOf asks the curve afresh at each call.
  if (limits)
    limits_.assign(limits, limits + count);
  else if (ownLimits)
    for (int i = 0; i < count; ++i) limits_.push_back(OwnLimits(curves_[i]));
  if (orientations) orientations_.assign(orientations, orientations + count);

  if (count == 1) {
    KyrCurve* curve = curves_[0];
    const KyrCrvLimits used = LimitsOf(0);
    // The closure test reads the curve count, limits and orientations back through
    // GetSemiClosureParam, so all three must be stored before this point.
    singleCurveClosed_ = IsCurveClosed(curve, used) ? 1 : 0;
    if (curve && curve->GetVolatileType() == kLineType) {
      singleCurveIsLine_ = 1;
      // A line counts as infinite only when the limits used equal its own exactly: own limits of
      // -1000 to 1000 used in full set the flag, while a use from 0 to 10 leaves it at 0.
      if (used == OwnLimits(curve)) edgeInfinite_ = 1;
    }
  } else {
    // This test also fills the orientations when the caller gave none, so constructing from
    // several curves may already run the arrangement.
    chainClosed_ =
        IsChainClosedAt(curves_[0], LimitsOf(0), curves_[count - 1], LimitsOf(count - 1)) ? 1 : 0;
  }
}

// Old forms.
KyrWireOperatorExt::KyrWireOperatorExt(KyrGeoFactory* factory, int count, KyrCurve** curves,
                                       short* orientations, KyrBody* target,
                                       KyrBodyFreezeMode freezeMode, KyrOrxJournalList* journal)
    : KyrGeoToTopOperatorExt(factory, target, freezeMode, journal) {
  Init();
  Deprecated();
  TakeCurves(count, curves, nullptr, orientations, false);
}

KyrWireOperatorExt::KyrWireOperatorExt(KyrGeoFactory* factory, int count, KyrCurve** curves,
                                       KyrBody* target, KyrBodyFreezeMode freezeMode,
                                       KyrOrxJournalList* journal)
    : KyrGeoToTopOperatorExt(factory, target, freezeMode, journal) {
  Init();
  Deprecated();
  TakeCurves(count, curves, nullptr, nullptr, false);
}

KyrWireOperatorExt::KyrWireOperatorExt(KyrGeoFactory* factory, int count, KyrCurve** curves,
                                       KyrCrvLimits* limits, short* orientations, KyrBody* target,
                                       KyrBodyFreezeMode freezeMode, KyrOrxJournalList* journal)
    : KyrGeoToTopOperatorExt(factory, target, freezeMode, journal) {
  Init();
  // All three arrays are required in this form; if one is null no curve is taken and the count
  // stays 0.
  if (curves && limits && orientations) TakeCurves(count, curves, limits, orientations, false);
}

KyrWireOperatorExt::KyrWireOperatorExt(KyrGeoFactory* factory, const KyrTopData& data, int count,
                                       KyrCurve** curves, KyrCrvLimits* limits, short* orientations)
    : KyrGeoToTopOperatorExt(factory, data) {
  Init();
  // Unlike the form above, null limits or orientations are accepted here: the limits come from the
  // curves and the orientations are worked out later.
  TakeCurves(count, curves, limits, orientations, true);
}

KyrWireOperatorExt::KyrWireOperatorExt(KyrGeoFactory* factory, KyrCurve* curve,
                                       const KyrCrvLimits& limits, short orientation,
                                       KyrBody* target, KyrBodyFreezeMode freezeMode,
                                       KyrOrxJournalList* journal)
    : KyrGeoToTopOperatorExt(factory, target, freezeMode, journal) {
  Init();
  // A local array is enough, because TakeCurves copies what it is given.
  KyrCurve* curves[1] = {curve};
  TakeCurves(1, curves, &limits, &orientation, false);
}

KyrWireOperatorExt::KyrWireOperatorExt(KyrGeoFactory* factory, KyrCurve* curve, KyrBody* target,
                                       KyrBodyFreezeMode freezeMode, KyrOrxJournalList* journal)
    : KyrGeoToTopOperatorExt(factory, target, freezeMode, journal) {
  Init();
  Deprecated();
  KyrCurve* curves[1] = {curve};
  TakeCurves(1, curves, nullptr, nullptr, false);
}

KyrWireOperatorExt::KyrWireOperatorExt(KyrGeoFactory* factory, KyrBody* wireBody, KyrCurve* curve,
                                       short orientation, KyrBodyFreezeMode freezeMode,
                                       KyrOrxJournalList* journal)
    : KyrGeoToTopOperatorExt(factory, nullptr, freezeMode, journal) {
  Init();
  // The work is done during construction and not deferred to the run, so Init must have prepared
  // the built body first.
  CloseWireWithCurve(wireBody, curve, orientation);
}

KyrWireOperatorExt::KyrWireOperatorExt(KyrGeoFactory* factory, KyrBody* /*body*/,
                                       KyrVertex* /*vertex*/, KyrCurve* /*curve*/,
                                       KyrBodyFreezeMode freezeMode, KyrOrxJournalList* journal)
    : KyrGeoToTopOperatorExt(factory, nullptr, freezeMode, journal) {
  Init();
  wireMade_ = 1;
}

KyrWireOperatorExt::KyrWireOperatorExt(KyrGeoFactory* factory, const KyrTopData& data,
                                       KyrBody* /*body*/, KyrVertex* /*vertex*/,
                                       KyrCurve* /*curve*/)
    : KyrGeoToTopOperatorExt(factory, data) {
  Init();
  wireMade_ = 1;
}

KyrWireOperatorExt::~KyrWireOperatorExt() {
  curves_.clear();
  curveCount_ = 0;
  limits_.clear();
  orientations_.clear();
  hasSemiClosureParam_ = false;
  newEdge_ = nullptr;
  startVertex_ = nullptr;
  endVertex_ = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Settings and queries.

void KyrWireOperatorExt::MakeWireInfinite() {
  // Recorded before the count is checked, so the request stays noted even when the call raises.
  // Only a wire of exactly one curve can be made infinite.
  infiniteAsked_ = 1;
  if (curveCount_ != 1) KYR_THROW(KyrTopOpInError(23, "TopOpInInvalidBodySize", kCatalog));
  edgeInfinite_ = 1;
}

KyrWire* KyrWireOperatorExt::GetWire() {
  // The cast is unchecked and relies on the built domain being a wire. Before there is a domain,
  // null goes through and is answered.
  auto* wire = static_cast<KyrWire*>(GetBuiltDomain());
  CompleteFreezeOfResult(wire ? wire->GetImpl() : nullptr);
  return wire;
}

void KyrWireOperatorExt::SetSemiClosureParam(const KyrCrvParam& param) {
  // With no curve or several the parameter is ignored without any error.
  if (curveCount_ != 1) return;
  semiClosureParam_ = param;
  hasSemiClosureParam_ = true;
}

// Leaves `param` untouched unless there is exactly one curve. A parameter set by the caller wins;
// otherwise the middle of the limits is computed.
void KyrWireOperatorExt::GetSemiClosureParam(KyrCrvParam& param) {
  if (curveCount_ != 1) return;
  if (hasSemiClosureParam_) {
    param = semiClosureParam_;
    return;
  }
  const KyrCrvLimits limits = LimitsOf(0);
  // An empty orientation list counts as along the curve, and a stored value other than 1 as
  // reversed. For limits 2 to 10 the ends are taken as 2, 10 or as 10, 2, and halfway is 6 both
  // times.
  const bool along = orientations_.empty() || orientations_[0] == 1;
  const KyrCrvParam first = along ? limits.GetLow() : limits.GetHigh();
  const KyrCrvParam second = along ? limits.GetHigh() : limits.GetLow();
  // The curves of this platform are made of one arc: the two ends never lie on different arcs,
  // so the cut is halfway at every level.
  param.SetParam(0.5, first, second);
}

void KyrWireOperatorExt::SetResultInTargetBody(KyrBody* body) { SetResult(body); }

void KyrWireOperatorExt::StoneAgeCode(KyrBody* body) {
  if (!body) KYR_THROW(KyrTopOpIntError(0, "TopOpInNull", kCatalog));
  KyrBody* built = GetBuiltBody();
  // Domains are numbered from 1, and only the first is taken over.
  KyrDomain* domain = body->GetNbDomains() > 0 ? body->GetDomain(1) : nullptr;
  if (!built || !domain) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  SetBuiltDomain(domain);
  // The built body must hold the domain before the source body is handed to the cleaner for
  // removal, otherwise the domain would lose its only known holder.
  built->AddDomain(domain, 3);
  PlaceResult();
  CreateCleaner()->RemoveBody(body);
}

void KyrWireOperatorExt::RDOIAOO(KyrTopOperator* /*op*/) {
  // Slots emptied because their curve was dead declare no input.
  for (KyrCurve* curve : curves_)
    if (curve) AddInputObject(curve->GetInterface(), KyrTopCheckJournalType_NoCopyMode);
}

KyrCurve* KyrWireOperatorExt::GetCurve(int i) const {
  return i >= 0 && i < curveCount_ ? curves_[i] : nullptr;
}

// Answers 0 both outside the list and for an orientation not worked out, so callers must treat 0
// as unknown.
short KyrWireOperatorExt::GetOrientation(int i) const {
  return i >= 0 && i < static_cast<int>(orientations_.size()) ? orientations_[i] : 0;
}

KyrTopologicalOperator* KyrWireOperatorExt::CreateCleaner() {
  // Made once, on the extension's data without its journal: the merges and removals it makes
  // are the wire's own cooking, journaled by the wire as a whole.
  return KyrOperatorExtCleaner(CleanerSlot(), GetTopData(), GetFactory(), __FILE__, __LINE__);
}

// ---------------------------------------------------------------------------------------------
// Closure tests and orientations.

KyrCrvLimits KyrWireOperatorExt::LimitsOf(int i) const {
  // Falls back on the curve's own limits when none were stored; an index outside the curves ends
  // with default limits.
  if (i >= 0 && i < static_cast<int>(limits_.size())) return limits_[i];
  return OwnLimits(GetCurve(i));
}

// A closed curve: its maximal limits close up, the limits used reach both ends of them, and at
// the newer level the curve goes somewhere between its ends (a curve that never leaves the
// tolerance ball of one point is not closed, it is a point).
bool KyrWireOperatorExt::IsCurveClosed(KyrCurve* curve, const KyrCrvLimits& limits) {
  if (!curve || IsMarkedInvalid(limits) || curve->GetVolatileType() == kLineType) return false;
  const double t = GetTolerance();
  const double t2 = t * t;
  const KyrCrvLimits maximal = OwnLimits(curve);
  const KyrMathPoint pLow = curve->EvalPoint(maximal.GetLow());
  const KyrMathPoint pHigh = curve->EvalPoint(maximal.GetHigh());
  // The full curve has to close first. The comparison is strict, so a gap equal to the tolerance
  // is not closed.
  if (!(SquaredDistance(pLow, pHigh) < t2)) return false;
  const KyrMathPoint qLow = curve->EvalPoint(limits.GetLow());
  const KyrMathPoint qHigh = curve->EvalPoint(limits.GetHigh());
  // The portion used must then reach the full curve's ends and close up itself: half a circle
  // fails here although the circle is closed. A distance equal to the tolerance passes.
  if (SquaredDistance(pLow, qLow) > t2 || SquaredDistance(pHigh, qHigh) > t2 ||
      SquaredDistance(qLow, qHigh) > t2)
    return false;
  if (Level("TopWire Closure") < KyrOrxVersionLevel_TopWire_Closure) return true;
  KyrCrvParam middle;
  GetSemiClosureParam(middle);
  const KyrMathPoint m = curve->EvalPoint(middle);
  // One end farther than the tolerance from the middle is enough. With tolerance 0.001, a circle
  // of radius 1 has its middle 2 away from its ends and is closed; a loop only 0.0002 across is
  // refused.
  if (SquaredDistance(m, qHigh) > t2) return true;
  return SquaredDistance(m, qLow) > t2;
}

bool KyrWireOperatorExt::IsChainClosedAt(KyrCurve* first, const KyrCrvLimits& firstLimits,
                                         KyrCurve* last, const KyrCrvLimits& lastLimits) {
  if (!first || !last) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  // Needed first, because the orientations tell which ends of the first and last curves are the
  // free ends of the chain.
  ComputeOrientations();
  const short firstOrientation = GetOrientation(0);
  const short lastOrientation = GetOrientation(curveCount_ - 1);
  // The chain starts at the high end of a reversed first curve and finishes at the high end of a
  // last curve run forward. Orientations 1 and -1 therefore compare the low end of both curves.
  bool startHigh = firstOrientation == -1;
  bool endHigh = lastOrientation == 1;
  if (firstOrientation != 1 && firstOrientation != -1) startHigh = endHigh = false;
  const KyrCrvLimits firstMaximal = OwnLimits(first);
  const KyrCrvLimits lastMaximal = OwnLimits(last);
  auto end = [](const KyrCrvLimits& limits, bool high) {
    return high ? limits.GetHigh() : limits.GetLow();
  };
  const double t = GetTolerance();
  const double onMaximal = first->EvalPoint(end(firstMaximal, startHigh))
                               .DistanceTo(last->EvalPoint(end(lastMaximal, endHigh)));
  const double onGiven = first->EvalPoint(end(firstLimits, startHigh))
                             .DistanceTo(last->EvalPoint(end(lastLimits, endHigh)));
  // Both distances must be under the tolerance: full curves that meet do not close the chain if
  // the given limits stop short, and the reverse holds too.
  return onMaximal < t && onGiven < t;
}

// Does nothing to a multi-curve list that is already filled, so orientations from the caller are
// kept and the arrangement is not repeated.
void KyrWireOperatorExt::ComputeOrientations() {
  if (orientations_.empty() && curveCount_ > 0) {
    // Sized before the arrangement runs, since the computed values are written straight into this
    // storage; the zeros stay when nothing is computed.
    orientations_.assign(curveCount_, 0);
    bool complete = curveCount_ >= 2;
    for (int i = 0; complete && i < curveCount_; ++i) complete = curves_[i] != nullptr;
    // A chain with a dead curve is left without orientations: the run refuses it.
    if (complete) {
      // Gathered into a local array because the arrangement takes one entry per curve, while the
      // stored list may be empty.
      std::vector<KyrCrvLimits> limits(curveCount_);
      for (int i = 0; i < curveCount_; ++i) limits[i] = LimitsOf(i);
      KyrTopData data(GetTopData());
      KyrCurvesArrange arrange(&data, curveCount_, curves_.data(), limits.data(), GetTolerance(),
                               nullptr, KyrArrangeComputeOrientations);
      arrange.Run();
      arrange.GetComputedOrientations(orientations_.data());
    }
  }
  // A lone curve has no neighbour to orient it, so unknown becomes 1; an explicit -1 is kept.
  if (curveCount_ == 1 && !orientations_.empty() && orientations_[0] == 0) orientations_[0] = 1;
}
