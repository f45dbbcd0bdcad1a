/*
 * Keeps the heap-allocated radius samples of a fillet ribbon and answers queries on them. The
 * setters append samples without emptying the list first, so the number of samples decides whether
 * the data counts as empty, constant or variable. Copying clones each sample, because every object
 * deletes its own. The four end queries share GetEndSamples, which picks the two end samples from
 * their order keys. The lists are indexed from 1.
 */
#include "KyrGMLiveFilletRadiusData.h"

#include "KyrOrxnull.h"
#include "KyrRawColl.h"

namespace {
constexpr long kOk = 0;
// Compare results with kOk, not by sign: this value is negative where long has 32 bits and
// positive where it has 64.
constexpr long kFail = static_cast<long>(0x80004005);
}  // namespace

KyrGMLiveFilletRadiusData::KyrGMLiveFilletRadiusData(const KyrGMLiveFilletRadiusData& other)
    : iso_(other.iso_),
      threeSided_(other.threeSided_),
      cachedExtremes_(other.cachedExtremes_),
      cachedLow_(other.cachedLow_),
      cachedHigh_(other.cachedHigh_) {
  CopySamplesOf(other);
}

KyrGMLiveFilletRadiusData& KyrGMLiveFilletRadiusData::operator=(
    const KyrGMLiveFilletRadiusData& other) {
  // Without this test, Reset would delete the very samples that are to be copied.
  if (this == &other) return *this;
  // Reset also clears the three-sided and cached-extremes flags, so it has to run before the
  // fields are assigned.
  Reset();
  iso_ = other.iso_;
  threeSided_ = other.threeSided_;
  cachedExtremes_ = other.cachedExtremes_;
  cachedLow_ = other.cachedLow_;
  cachedHigh_ = other.cachedHigh_;
  CopySamplesOf(other);
  return *this;
}

KyrGMLiveFilletRadiusData::~KyrGMLiveFilletRadiusData() { Reset(); }

void KyrGMLiveFilletRadiusData::CopySamplesOf(const KyrGMLiveFilletRadiusData& other) {
  // Null entries are reported and left out, so the copy can hold fewer samples than the source.
  for (int i = 1; i <= other.samples_.Size(); ++i) {
    const KyrGMLiveFilletRadiusSample* sample = other.samples_[i];
    if (!sample) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    samples_.Append(new KyrGMLiveFilletRadiusSample(*sample));
  }
}

// The iso-parameter and the two cached radii keep their values; only the flag that marks the radii
// as recorded is cleared.
void KyrGMLiveFilletRadiusData::Reset() {
  for (int i = 1; i <= samples_.Size(); ++i) delete samples_[i];
  samples_.RemoveAll();
  cachedExtremes_ = false;
  threeSided_ = false;
}

long KyrGMLiveFilletRadiusData::SetVariableRadii(const KyrRawColldouble& parameters,
                                                 const KyrRawColldouble& radii,
                                                 const KyrRawColldouble& anchorValues,
                                                 const KyrRawCollint& anchorIndices,
                                                 const KyrListValKyrMathPoint& points,
                                                 const KyrRawColldouble& orderKeys) {
  const int n = parameters.Size();
  // The lengths are checked before anything is allocated, so a failure leaves the list as it was.
  // Six empty lists pass and add nothing.
  if (radii.Size() != n || anchorValues.Size() != n || anchorIndices.Size() != n ||
      points.Size() != n || orderKeys.Size() != n) {
    return kFail;
  }
  for (int i = 1; i <= n; ++i) {
    auto* sample = new KyrGMLiveFilletRadiusSample;
    sample->parameter = parameters[i];
    sample->radius = radii[i];
    sample->anchorValue = anchorValues[i];
    sample->anchorIndex = anchorIndices[i];
    sample->point = points[i];
    sample->orderKey = orderKeys[i];
    samples_.Append(sample);
  }
  return kOk;
}

// The other fields keep their defaults, including the order key 1.0. A second call on the same
// object adds a second sample, which makes the data variable.
void KyrGMLiveFilletRadiusData::SetConstantRadius(double radius) {
  auto* sample = new KyrGMLiveFilletRadiusSample;
  sample->radius = radius;
  samples_.Append(sample);
}

// One sample of radius 3 becomes two of radius 3, so IsVariable answers true while the smallest
// and largest radius stay equal. An empty list stays empty and still answers true.
bool KyrGMLiveFilletRadiusData::MakeVariable() {
  if (samples_.Size() != 1) return true;
  if (!samples_[1]) return false;
  samples_.Append(new KyrGMLiveFilletRadiusSample(*samples_[1]));
  return true;
}

long KyrGMLiveFilletRadiusData::GetKind(KyrIsoParameter& iso) const {
  if (samples_.Size() == 0) return kFail;
  iso = iso_;
  return kOk;
}

void KyrGMLiveFilletRadiusData::SetCachedExtremeRadii(const std::pair<double, double>& radii) {
  cachedLow_ = radii.first;
  cachedHigh_ = radii.second;
  cachedExtremes_ = true;
}

// The pair is written even when nothing was recorded, so the result must be tested before the pair
// is used.
bool KyrGMLiveFilletRadiusData::GetCachedExtremeRadii(std::pair<double, double>& radii) const {
  radii = {cachedLow_, cachedHigh_};
  return cachedExtremes_;
}

long KyrGMLiveFilletRadiusData::GetSamples(KyrListPtrKyrGMLiveFilletRadiusSample& samples) const {
  if (samples_.Size() == 0) return kFail;
  samples = samples_;
  return kOk;
}

long KyrGMLiveFilletRadiusData::GetMinMaxRadius(double& largest, double& smallest) const {
  if (samples_.Size() == 0) return kFail;
  for (int i = 1; i <= samples_.Size(); ++i) {
    if (!samples_[i]) {
      KyrOrxnull(__FILE__, __LINE__);
      return kFail;
    }
    const double radius = samples_[i]->radius;
    // The first sample seeds both outputs, so their incoming values do not matter: radii 2, 5, 3
    // give largest 5 and smallest 2.
    if (i == 1 || radius > largest) largest = radius;
    if (i == 1 || radius < smallest) smallest = radius;
  }
  return kOk;
}

// When every key is 0 the list order decides: first and last sample. Otherwise the smallest key is
// the start and the largest key above -1 the end, so keys 0, 2, 1 give the first and second
// samples.
long KyrGMLiveFilletRadiusData::GetEndSamples(const KyrGMLiveFilletRadiusSample*& start,
                                              const KyrGMLiveFilletRadiusSample*& end) const {
  start = end = nullptr;
  if (samples_.Size() < 2) return kFail;
  bool allZero = true;
  for (int i = 1; i <= samples_.Size(); ++i) {
    if (!samples_[i]) return kFail;
    if (samples_[i]->orderKey != 0.0) allZero = false;
  }
  if (allZero) {
    start = samples_[1];
    end = samples_[samples_.Size()];
  } else {
    for (int i = 1; i <= samples_.Size(); ++i) {
      const KyrGMLiveFilletRadiusSample* sample = samples_[i];
      // Strict comparisons keep the earlier sample on equal keys. Two samples with the default key
      // 1.0 therefore both resolve to the first one.
      if (!start || sample->orderKey < start->orderKey) start = sample;
      // A sample with key -1 or below can be the start but not the end; if all keys are that low,
      // the call fails.
      if (sample->orderKey > -1.0 && (!end || sample->orderKey > end->orderKey)) end = sample;
    }
    if (!end) return kFail;
  }
  if (!start || !end) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFail;
  }
  return kOk;
}

// On failure the outputs keep the caller's values; the other end queries behave alike.
long KyrGMLiveFilletRadiusData::GetEndParameters(double& start, double& end) const {
  const KyrGMLiveFilletRadiusSample *first = nullptr, *last = nullptr;
  if (GetEndSamples(first, last) != kOk) return kFail;
  start = first->parameter;
  end = last->parameter;
  return kOk;
}

long KyrGMLiveFilletRadiusData::GetEndRadii(double& start, double& end) const {
  const KyrGMLiveFilletRadiusSample *first = nullptr, *last = nullptr;
  if (GetEndSamples(first, last) != kOk) return kFail;
  start = first->radius;
  end = last->radius;
  return kOk;
}

long KyrGMLiveFilletRadiusData::GetEndAnchorValues(double& start, double& end) const {
  const KyrGMLiveFilletRadiusSample *first = nullptr, *last = nullptr;
  if (GetEndSamples(first, last) != kOk) return kFail;
  start = first->anchorValue;
  end = last->anchorValue;
  return kOk;
}

long KyrGMLiveFilletRadiusData::GetEndPoints(KyrMathPoint& start, KyrMathPoint& end) const {
  const KyrGMLiveFilletRadiusSample *first = nullptr, *last = nullptr;
  if (GetEndSamples(first, last) != kOk) return kFail;
  start = first->point;
  end = last->point;
  return kOk;
}
