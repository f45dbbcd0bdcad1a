/*
 * Keeps a set of optional numbers in two parallel arrays, a flag and a value per index, and
 * merges, scales, compares, streams and prints them. The whole-set operations walk the indices
 * upwards, so the enum order is also the record order. An absent bound holds 0.0, which Clear and
 * Read restore.
 */
#include "KyrRecognitionBounds.h"

#include <string>

#include "KyrMathStream.h"
#include "KyrOrxOutput.h"

namespace {
// Entries must follow the enum order, since the bound's index picks its name. The names also form
// the stream keys, which Write and Read have to share.
const char* const kNames[KyrRecognitionBounds::kCount] = {
    "ChamferDistMin",  "ChamferDistMax",  "ChamferAngleMin",      "ChamferAngleMax",
    "DraftAngleMin",   "DraftAngleMax",   "DraftNeutralAngleMax", "FilletRadiusMin",
    "FilletRadiusMax", "OpeningAngleMin", "OpeningAngleMax"};

bool InRange(int bound) { return bound >= 0 && bound < KyrRecognitionBounds::kCount; }
}  // namespace

const char* KyrRecognitionBounds::GetName(int bound) {
  return InRange(bound) ? kNames[bound] : nullptr;
}

bool KyrRecognitionBounds::IsLength(int bound) {
  return bound == kChamferDistMin || bound == kChamferDistMax || bound == kFilletRadiusMin ||
         bound == kFilletRadiusMax;
}

void KyrRecognitionBounds::Set(int bound, double value) {
  if (!InRange(bound)) return;
  set_[bound] = true;
  value_[bound] = value;
}

void KyrRecognitionBounds::Clear(int bound) {
  if (!InRange(bound)) return;
  set_[bound] = false;
  value_[bound] = 0.0;
}

bool KyrRecognitionBounds::Get(int bound, double& value) const {
  if (!Has(bound)) return false;
  value = value_[bound];
  return true;
}

bool KyrRecognitionBounds::Has(int bound) const { return InRange(bound) && set_[bound]; }

void KyrRecognitionBounds::Merge(const KyrRecognitionBounds& other) {
  for (int i = 0; i < kCount; ++i)
    if (other.set_[i]) Set(i, other.value_[i]);
}

void KyrRecognitionBounds::Scale(double ratio) {
  // Absent bounds are multiplied too, which leaves their 0.0 unchanged for a finite ratio. With
  // ratio 2, a set fillet radius of 1.5 becomes 3.0.
  for (int i = 0; i < kCount; ++i)
    if (IsLength(i)) value_[i] *= ratio;
}

bool KyrRecognitionBounds::IsEqual(const KyrRecognitionBounds& other) const {
  for (int i = 0; i < kCount; ++i) {
    if (set_[i] != other.set_[i]) return false;
    // Values are compared exactly, without a tolerance, and only when both sides have the bound
    // set.
    if (set_[i] && value_[i] != other.value_[i]) return false;
  }
  return true;
}

void KyrRecognitionBounds::Write(KyrMathStream& stream) const {
  for (int i = 0; i < kCount; ++i) {
    const std::string has = std::string("Has") + kNames[i];
    stream.WriteBoolean(set_[i], has.c_str());
    if (set_[i]) stream.WriteDouble(value_[i], kNames[i]);
  }
}

void KyrRecognitionBounds::Read(KyrMathStream& stream) {
  for (int i = 0; i < kCount; ++i) {
    const std::string has = std::string("Has") + kNames[i];
    bool set = false;
    stream.ReadBoolean(set, has.c_str());
    set_[i] = set;
    // Drops the value held before the read, so a bound absent from the record ends at 0.0.
    value_[i] = 0.0;
    if (set) stream.ReadDouble(value_[i], kNames[i]);
  }
}

void KyrRecognitionBounds::Dump(KyrOrxOutput& out) const {
  for (int i = 0; i < kCount; ++i)
    if (set_[i]) out << "  " << kNames[i] << " = " << value_[i] << "\n";
}
