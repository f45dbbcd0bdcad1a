/*
 * Recognizes a surface as a canonical shape, a fillet, a draft or a chamfer, and serves the data
 * found. The setters choose one mode and supply borders, tracks and tolerances; RunOperator clears
 * the former results and calls the recognition of that mode, which leaves its findings in the
 * members. The getters read those members and mostly test the recognized type first, answering
 * neutral values when it isn't theirs. The creation functions at the end build a recognizer and
 * feed it its lists.
 */
#include "KyrSurfaceRecognizer.h"

#include <algorithm>
#include <cmath>

#include "KyrChamferTool.h"
#include "KyrEdgeCurve.h"
#include "KyrPCurve.h"
#include "KyrSurface.h"
#include "live/KyrRecognizerContext.h"

namespace {
// Copies of `count` entries of a C array, null entries skipped (with their limits).
void CopyBorder(int count, KyrPCurve** pcurves, const KyrCrvLimits* limits,
                std::vector<KyrPCurve*>& outCurves, std::vector<KyrCrvLimits>& outLimits) {
  for (int i = 0; pcurves && i < count; ++i) {
    // The limit is skipped together with its curve, so both vectors keep the same length and
    // matching indices.
    if (pcurves[i] == nullptr) continue;
    outCurves.push_back(pcurves[i]);
    outLimits.push_back(limits ? limits[i] : KyrCrvLimits());
  }
}

template <class T>
void CopyList(const KyrListPtrOf<T>& curves, const KyrListPtrKyrCrvLimits* limits,
              std::vector<T*>& outCurves, std::vector<KyrCrvLimits>& outLimits) {
  outCurves.clear();
  outLimits.clear();
  // These lists count from 1, the vectors from 0. Curves beyond the end of the limit list, or with
  // a null entry there, get default limits: with three curves and two limits, the third curve has
  // the default. Unlike in CopyBorder, a null curve keeps its place, so positions still match the
  // caller's list.
  for (int i = 1; i <= curves.Size(); ++i) {
    outCurves.push_back(curves[i]);
    const KyrCrvLimits* entry = (limits && i <= limits->Size()) ? (*limits)[i] : nullptr;
    outLimits.push_back(entry ? *entry : KyrCrvLimits());
  }
}
}  // namespace

KyrSurfaceRecognizer::KyrSurfaceRecognizer(KyrGeoFactory* factory,
                                           KyrSoftwareConfiguration* configuration,
                                           KyrSurface* surface, int count, KyrPCurve** pcurves,
                                           const KyrCrvLimits* limits,
                                           const KyrSurLimits& surfaceLimits,
                                           double lengthTolerance, double angleTolerance)
    : KyrGeoOperator(factory, configuration, "KyrSurfaceRecognizer"),
      surface_(surface),
      surfaceLimits_(surfaceLimits),
      lengthTolerance_(lengthTolerance),
      angleTolerance_(angleTolerance) {
  // A null array, or a count of 0, leaves the border empty; it can then be given through
  // SetBorderInput.
  CopyBorder(count, pcurves, limits, pcurves_, limits_);
}

KyrSurfaceRecognizer::~KyrSurfaceRecognizer() = default;

// Replaces the whole border, including the one given at construction, rather than adding to it.
void KyrSurfaceRecognizer::SetBorderInput(const KyrListPtrKyrPCurve& pcurves,
                                          const KyrListPtrKyrCrvLimits* limits) {
  CopyList(pcurves, limits, pcurves_, limits_);
  ResetRun();
}

void KyrSurfaceRecognizer::SetTrackInput(const KyrListPtrKyrPCurve& adjacent,
                                         const KyrListPtrKyrCrvLimits* limits,
                                         const KyrListPtrKyrEdgeCurve& edgeCurves,
                                         const KyrListPtrKyrCrvLimits* edgeLimits) {
  CopyList(adjacent, limits, adjacent_, adjacentLimits_);
  CopyList(edgeCurves, edgeLimits, edgeCurves_, edgeLimits_);
  ResetRun();
}

void KyrSurfaceRecognizer::SetRecognizerContext(KyrRecognizerContext* context) {
  context_ = context;
  ResetRun();
}

void KyrSurfaceRecognizer::SetCanonicDetection() {
  mode_ = kModeCanonic;
  ResetRun();
}

void KyrSurfaceRecognizer::SetCanonicType(int type) {
  canonicType_ = type;
  ResetRun();
}

void KyrSurfaceRecognizer::SetFilletDetection() {
  mode_ = kModeFillet;
  ResetRun();
}

void KyrSurfaceRecognizer::SetAcceptG2FilletDetection() { acceptG2_ = true; }

void KyrSurfaceRecognizer::SetDraftDetection() {
  mode_ = kModeDraft;
  // Drops a pulling direction left by an earlier call, so the next run doesn't use it.
  hasPulling_ = false;
  ResetRun();
}

void KyrSurfaceRecognizer::SetDraftDetection(const KyrMathVector& pulling) {
  mode_ = kModeDraft;
  pulling_ = pulling;
  // The direction is kept at unit length, and a null vector counts as no direction: (0, 0, 5) is
  // stored as (0, 0, 1), while (0, 0, 0) leaves hasPulling_ false.
  hasPulling_ = pulling_.Normalize() > 0.0;
  ResetRun();
}

void KyrSurfaceRecognizer::SetChamferDetection() {
  mode_ = kModeChamfer;
  ResetRun();
}

// Keeps a copy, so the caller's tool may change or go afterwards. A null tool drops the driving
// tool but leaves the tool type as it was. The type can be replaced afterwards with
// SetChamferToolType, which doesn't touch the copy.
void KyrSurfaceRecognizer::SetChamferTool(const KyrChamferTool* tool) {
  drivingTool_.reset(tool ? new KyrChamferTool(*tool) : nullptr);
  if (tool) chamferToolType_ = tool->GetType();
  ResetRun();
}

void KyrSurfaceRecognizer::SetChamferToolType(int type) {
  chamferToolType_ = type;
  ResetRun();
}

void KyrSurfaceRecognizer::SetToleranceForHealedChamfer(double lengthTolerance,
                                                        double angleTolerance) {
  healed_ = true;
  healedLength_ = lengthTolerance;
  healedAngle_ = angleTolerance;
  ResetRun();
}

// Clears what a run produces and leaves modes, inputs and tolerances alone. Without it, a run in
// one mode could show fillets or chamfer codes found by an earlier run in another. A new result
// member has to be reset here as well.
void KyrSurfaceRecognizer::ResetResults() {
  type_ = kNone;
  plane_ = KyrMathPlane();
  axis_ = KyrMathAxis();
  radius_ = 0.0;
  minorRadius_ = 0.0;
  halfAngle_ = 0.0;
  filletDir_ = 0;
  canonicity_ = 0;
  fillets_.clear();
  chamferDir_ = 0;
  chamferFirst_ = chamferSecond_ = 0.0;
  chamferCodes_.clear();
  draftDir_ = 0;
  draftAxis_ = KyrMathAxis();
  draftAngle_ = 0.0;
}

int KyrSurfaceRecognizer::RunOperator() {
  ResetResults();
  // A null surface isn't an error: the run ends with type kNone. The recognitions below may
  // therefore use the surface without testing it.
  if (surface_ == nullptr) return 0;
  switch (mode_) {
    case kModeCanonic:
      RecognizeCanonical();
      break;
    case kModeFillet:
      RecognizeFillet();
      break;
    case kModeDraft:
      RecognizeDraft();
      break;
    case kModeChamfer:
      RecognizeChamfer();
      break;
    case kModeNone:
      break;
  }
  return 0;
}

int KyrSurfaceRecognizer::GetSurfaceType() const {
  RequireRun("KyrSurfaceRecognizer::GetSurfaceType");
  return type_;
}

// Limits given by the caller win over the natural ones. The surface must not be null when they are
// empty.
KyrSurLimits KyrSurfaceRecognizer::Limits() const {
  if (!surfaceLimits_.IsEmpty()) return surfaceLimits_;
  KyrSurLimits limits;
  surface_->GetLimits(limits);
  return limits;
}

double KyrSurfaceRecognizer::MergeTolerance() const {
  // Without a context the merge tolerance is ten times the length tolerance: 0.001 gives 0.01.
  return context_ ? context_->GetMergeTol() : 10.0 * lengthTolerance_;
}

void KyrSurfaceRecognizer::GetPlane(KyrMathPlane& plane) const { plane = plane_; }

// The pointer leads into fillets_, so it must not be kept across a run, which clears that vector.
// If several solutions share a direction, the first is returned.
const KyrSurfaceRecognizer::FilletSolution* KyrSurfaceRecognizer::Solution(int direction) const {
  for (const FilletSolution& solution : fillets_)
    if (solution.direction == direction) return &solution;
  return nullptr;
}

void KyrSurfaceRecognizer::GetFilletData(int direction, int& type, double& radius,
                                         double& further) const {
  type = kNoFillet;
  radius = further = 0.0;
  // The type is tested before the search, so outside a fillet result the outputs keep the neutral
  // values set above. The same guard opens the other fillet getters.
  const FilletSolution* solution = type_ == kFillet ? Solution(direction) : nullptr;
  if (solution == nullptr) return;
  type = solution->constant ? kConstantFillet : kVariableFillet;
  // The two radii are the extremes along the fillet; a constant fillet may still show a small
  // difference between them.
  radius = solution->minRadius;
  further = solution->maxRadius;
}

void KyrSurfaceRecognizer::GetFilletData(int direction, int& surfaceType, int& type, double& radius,
                                         double& first, double& second) const {
  surfaceType = kNone;
  type = kNoFillet;
  radius = first = second = 0.0;
  const FilletSolution* solution = type_ == kFillet ? Solution(direction) : nullptr;
  if (solution == nullptr) return;
  // A fillet whose canonicity is 2 is reported as a sphere, the same value that lets GetSphereData
  // give a radius.
  surfaceType = canonicity_ == 2 ? kSphere : kFillet;
  type = solution->constant ? kConstantFillet : kVariableFillet;
  radius = solution->minRadius;
  first = solution->maxRadius;
  // Here the last output is the opening angle in radians, not a radius.
  second = GetFilletOpeningAngle(direction);
}

void KyrSurfaceRecognizer::GetFilletData(int direction, int& surfaceType, int& type, double& radius,
                                         double& first, double& second,
                                         std::vector<int>& borderTypes) const {
  GetFilletData(direction, surfaceType, type, radius, first, second);
  const FilletSolution* solution = type_ == kFillet ? Solution(direction) : nullptr;
  if (solution)
    borderTypes = solution->borderTypes;
  else
    borderTypes.assign(pcurves_.size(), kBorderUnclassified);
}

void KyrSurfaceRecognizer::GetFilletMinMaxRadii(int direction, double& minimum,
                                                double& maximum) const {
  minimum = maximum = 0.0;
  const FilletSolution* solution = type_ == kFillet ? Solution(direction) : nullptr;
  if (solution == nullptr) return;
  minimum = solution->minRadius;
  maximum = solution->maxRadius;
}

double KyrSurfaceRecognizer::GetFilletOpeningAngle(int direction) const {
  const FilletSolution* solution = type_ == kFillet ? Solution(direction) : nullptr;
  if (solution == nullptr) return 0.0;
  double angle = 0.0;
  // The shorter of the two vectors sets the bound, so that a length is never paired with a missing
  // radius.
  const size_t count = std::min(solution->lengths.size(), solution->radii.size());
  for (size_t i = 0; i < count; ++i) {
    // Arc length over radius is the angle of a section, and the widest section wins: lengths 4 and
    // 3 with radii 4 and 2 give 1 and 1.5, so the answer is 1.5. A radius of zero or less is
    // passed over, which also avoids dividing by zero.
    if (solution->radii[i] > 0.0) angle = std::max(angle, solution->lengths[i] / solution->radii[i]);
  }
  return angle;
}

void KyrSurfaceRecognizer::GetSphereData(KyrMathAxis& axis, double& radius) const {
  axis = axis_;
  // The axis is copied in every case; a radius of 0 tells the caller that no sphere was found.
  radius = canonicity_ == 2 ? radius_ : 0.0;
}

bool KyrSurfaceRecognizer::IsChordal(int direction, double& chord) const {
  chord = 0.0;
  const FilletSolution* solution = type_ == kFillet ? Solution(direction) : nullptr;
  if (solution == nullptr || solution->chords.empty()) return false;
  double low = solution->chords.front(), high = low;
  for (double value : solution->chords) {
    low = std::min(low, value);
    high = std::max(high, value);
  }
  // The spread between the extreme chords decides, not the step from one section to the next, so a
  // slow drift along the fillet is refused too.
  if (high - low > lengthTolerance_) return false;
  // The middle of the extremes is returned, not the mean: chords from 5.000 to 5.004 under a
  // tolerance of 0.01 give 5.002.
  chord = 0.5 * (low + high);
  return true;
}

// Appends one anchor per section to the five vectors without clearing them. The answer is 1 for a
// constant law and 0 for a varying one, but also 0 when there is no solution or no section, so a
// caller has to look at what was appended to tell these apart.
int KyrSurfaceRecognizer::ComputeRadiusLawAnchors(int direction, std::vector<double>& parameters,
                                                  std::vector<int>& indices,
                                                  std::vector<double>& radii,
                                                  std::vector<KyrMathPoint>& points,
                                                  std::vector<double>& further) const {
  const FilletSolution* solution = type_ == kFillet ? Solution(direction) : nullptr;
  if (solution == nullptr) return 0;
  bool constant = true;
  for (size_t i = 0; i < solution->radii.size(); ++i) {
    // The radii drive the loop, so the recognition must store a spine parameter, a centre and a
    // length for each radius.
    parameters.push_back(solution->spineParams[i]);
    // Indices count from 1 and restart at each call, whatever the vectors already hold.
    indices.push_back(static_cast<int>(i) + 1);
    radii.push_back(solution->radii[i]);
    points.push_back(solution->centres[i]);
    further.push_back(solution->lengths[i]);
    // Each radius is compared with the first one, not with its neighbour: under a tolerance of
    // 0.01, radii 2, 2 and 3 make the law variable.
    if (std::fabs(solution->radii[i] - solution->radii[0]) > lengthTolerance_) constant = false;
  }
  return constant && !solution->radii.empty() ? 1 : 0;
}

void KyrSurfaceRecognizer::GetChamferData(int /*direction*/, int& flag, KyrChamferTool& tool,
                                          std::vector<int>& codes) const {
  flag = 0;
  codes.clear();
  // The flag and codes are already neutral here, while the tool keeps what the caller had in it;
  // nothing in the outputs says outright that no chamfer was found.
  if (type_ != kChamfer) return;
  tool.SetType(chamferToolType_);
  tool.SetValues(chamferFirst_, chamferSecond_);
  codes = chamferCodes_;
}

// Adds to the lists instead of replacing them, so the results of several recognizers can be
// gathered in one set. When no chamfer was recognized, nothing is added.
void KyrSurfaceRecognizer::GetChamferData(std::vector<int>& directions, std::vector<int>& flags,
                                          KyrListPtrOf<KyrChamferTool>& tools,
                                          std::vector<int>& counts, std::vector<int>& codes) const {
  if (type_ != kChamfer) return;
  directions.push_back(chamferDir_);
  flags.push_back(0);
  tools.Append(new KyrChamferTool(GetSoftwareConfiguration(), chamferFirst_, chamferSecond_,
                                  chamferToolType_));
  // The codes of successive chamfers lie end to end in one vector, and the counts separate them:
  // counts 2 and 3 mean that the first two codes belong to the first chamfer and the next three to
  // the second.
  counts.push_back(static_cast<int>(chamferCodes_.size()));
  codes.insert(codes.end(), chamferCodes_.begin(), chamferCodes_.end());
}

void KyrSurfaceRecognizer::GetDraftData(int /*direction*/, KyrMathAxis& axis, double& angle) const {
  // ResetResults restores a default axis, so after a run that found no draft the axis has no
  // meaning and the angle is 0.
  axis = draftAxis_;
  angle = type_ == kDraft ? draftAngle_ : 0.0;
}

KyrSurfaceRecognizer* CreateSurfaceRecognizer(KyrGeoFactory* factory,
                                              KyrSoftwareConfiguration* configuration,
                                              KyrSurface* surface, int count, KyrPCurve** pcurves,
                                              const KyrCrvLimits* limits,
                                              const KyrSurLimits& surfaceLimits,
                                              double lengthTolerance, double angleTolerance) {
  // The constructor takes a null surface without complaint; callers of this function get null
  // instead and must test for it.
  if (!surface) return nullptr;
  return new KyrSurfaceRecognizer(factory, configuration, surface, count, pcurves, limits,
                                  surfaceLimits, lengthTolerance, angleTolerance);
}

namespace {
// The recognizer of `surface` within `surfaceLimits` that takes its border from `pcurves`
// (`limits`) and the track of chamfer detection from `adjacent` and `edgeCurves` (with their
// limits when given); null for a null surface.
KyrSurfaceRecognizer* NewTrackRecognizer(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrSurface* surface,
    const KyrListPtrKyrPCurve& pcurves, const KyrListPtrKyrCrvLimits& limits,
    const KyrListPtrKyrPCurve& adjacent, const KyrListPtrKyrCrvLimits* adjacentLimits,
    const KyrListPtrKyrEdgeCurve& edgeCurves, const KyrListPtrKyrCrvLimits* edgeLimits,
    const KyrSurLimits& surfaceLimits, double lengthTolerance, double angleTolerance) {
  if (!surface) return nullptr;
  // Built with no border, since the constructor takes C arrays; the lists are then copied in by
  // the two setters, before any run.
  auto* recognizer = new KyrSurfaceRecognizer(factory, configuration, surface, 0, nullptr, nullptr,
                                              surfaceLimits, lengthTolerance, angleTolerance);
  recognizer->SetBorderInput(pcurves, &limits);
  recognizer->SetTrackInput(adjacent, adjacentLimits, edgeCurves, edgeLimits);
  return recognizer;
}
}  // namespace

// The limits belong to the border curves, although they follow the track curves in the argument
// list. Adjacent and edge curves get default limits.
KyrSurfaceRecognizer* CreateSurfaceRecognizer(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrSurface* surface,
    const KyrListPtrKyrPCurve& pcurves, const KyrListPtrKyrPCurve& adjacent,
    const KyrListPtrKyrEdgeCurve& edgeCurves, const KyrListPtrKyrCrvLimits& limits,
    const KyrSurLimits& surfaceLimits, double lengthTolerance, double angleTolerance) {
  return NewTrackRecognizer(factory, configuration, surface, pcurves, limits, adjacent, nullptr,
                            edgeCurves, nullptr, surfaceLimits, lengthTolerance, angleTolerance);
}

KyrSurfaceRecognizer* CreateSurfaceRecognizer(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrSurface* surface,
    const KyrListPtrKyrPCurve& pcurves, const std::vector<int>& sides,
    const KyrListPtrKyrPCurve& adjacent, const KyrListPtrKyrEdgeCurve& edgeCurves,
    const KyrListPtrKyrCrvLimits& limits, const KyrSurLimits& surfaceLimits, double lengthTolerance,
    double angleTolerance) {
  KyrSurfaceRecognizer* recognizer =
      CreateSurfaceRecognizer(factory, configuration, surface, pcurves, adjacent, edgeCurves,
                              limits, surfaceLimits, lengthTolerance, angleTolerance);
  // The sides are added once the curves are in place, and not at all for a null surface.
  if (recognizer) recognizer->SetTrackSides(sides);
  return recognizer;
}

// Here the border, adjacent and edge curves each come with their own limit list, matched by
// position.
KyrSurfaceRecognizer* CreateSurfaceRecognizer(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrSurface* surface,
    const KyrListPtrKyrPCurve& pcurves, const KyrListPtrKyrCrvLimits& limits,
    const KyrListPtrKyrPCurve& adjacent, const KyrListPtrKyrCrvLimits& adjacentLimits,
    const KyrListPtrKyrEdgeCurve& edgeCurves, const KyrListPtrKyrCrvLimits& edgeLimits,
    const KyrSurLimits& surfaceLimits, double lengthTolerance, double angleTolerance) {
  return NewTrackRecognizer(factory, configuration, surface, pcurves, limits, adjacent,
                            &adjacentLimits, edgeCurves, &edgeLimits, surfaceLimits,
                            lengthTolerance, angleTolerance);
}
