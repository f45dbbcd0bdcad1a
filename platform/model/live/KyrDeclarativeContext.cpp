/*
 * Creates, compares, copies, scales and streams a declarative context: an industry number with an
 * angle, a distance and a radius, plus bounds and optional fillet values. Creation, loading and
 * duplication all return a new object through a raw pointer, which the caller must delete. Loading
 * and writing mirror each other field by field, behind a version number.
 */
#include "KyrDeclarativeContext.h"

#include <cstdint>

#include "KyrMathStream.h"
#include "KyrOrxOutput.h"

KyrDeclarativeContext* KyrDeclarativeContext::KyrCreateDeclarativeContext(int industry,
                                                                          KyrSoftwareConfiguration*,
                                                                          KyrGeoFactory*) {
  // The configuration and the factory are unused: every context created here starts with the same
  // three values, whatever the industry.
  return new KyrDeclarativeContext(industry, 0.0087266463, 0.001, 0.001);
}

KyrDeclarativeContext* KyrDeclarativeContext::KyrLoadDeclarativeContext(KyrMathStream& stream,
                                                                        KyrSoftwareConfiguration*) {
  short version = -1;
  stream.ReadShort(version, "DeclarativeContextVersion");
  // Starting from -1 keeps an unset version from passing as 1. Any other version is refused before
  // further fields are read, leaving the stream just after the version.
  if (version != 1) return nullptr;
  int32_t industry = -1;
  double angle = 0.0, distance = 0.0, radius = 0.0;
  // These reads must keep the order and types used in Write.
  stream.ReadLong(industry, "Industry");
  stream.ReadDouble(angle, "Angle");
  stream.ReadDouble(distance, "Distance");
  stream.ReadDouble(radius, "Radius");
  return new KyrDeclarativeContext(industry, angle, distance, radius);
}

const char* KyrDeclarativeContext::GetContextIndustryName(int industry) {
  static const char* const kNames[] = {"Mechanical", "SheetMetal", "Mold", "Casting", "Machining"};
  // The bound comes from the array itself, so adding a name extends the range. With five names, 0
  // to 4 are valid, and -1 or 5 gives null.
  if (industry < 0 || industry >= static_cast<int>(sizeof(kNames) / sizeof(kNames[0])))
    return nullptr;
  return kNames[industry];
}

KyrDeclarativeContext::KyrDeclarativeContext(int industry, double angle, double distance,
                                             double radius)
    : industry_(industry), angle_(angle), distance_(distance), radius_(radius) {}

void KyrDeclarativeContext::GetIndustry(int& industry) const {
  industry = -1;
  industry = industry_;
}

bool KyrDeclarativeContext::IsEqual(const KyrDeclarativeContext* other) const {
  // The numbers are compared exactly, without tolerance. The three fillet values count only when
  // the flag is set, so two contexts with it off can be equal despite different stored values.
  return other && other->industry_ == industry_ && other->angle_ == angle_ &&
         other->distance_ == distance_ && other->radius_ == radius_ &&
         other->bounds_.IsEqual(bounds_) && other->filletAngles_ == filletAngles_ &&
         (!filletAngles_ ||
          (other->biTangentMax_ == biTangentMax_ && other->triTangentMin_ == triTangentMin_ &&
           other->filletMax_ == filletMax_));
}

KyrDeclarativeContext* KyrDeclarativeContext::Duplicate() const {
  auto* copy = new KyrDeclarativeContext(industry_, angle_, distance_, radius_);
  // The constructor takes only four values, so the rest are copied one by one; a new member must
  // be added here and in IsEqual.
  copy->bounds_ = bounds_;
  copy->filletAngles_ = filletAngles_;
  copy->biTangentMax_ = biTangentMax_;
  copy->triTangentMin_ = triTangentMin_;
  copy->filletMax_ = filletMax_;
  return copy;
}

void KyrDeclarativeContext::Scale(double ratio) {
  // Only lengths scale: with a ratio of 1000 a distance of 0.001 becomes 1, while the angle keeps
  // its value.
  distance_ *= ratio;
  radius_ *= ratio;
  bounds_.Scale(ratio);
}

void KyrDeclarativeContext::Write(KyrMathStream& stream) const {
  // A change to the fields below needs a new version number here and a matching branch in the
  // loader, which accepts only 1.
  stream.WriteShort(1, "DeclarativeContextVersion");
  stream.WriteLong(industry_, "Industry");
  stream.WriteDouble(angle_, "Angle");
  stream.WriteDouble(distance_, "Distance");
  stream.WriteDouble(radius_, "Radius");
}

void KyrDeclarativeContext::Dump(KyrOrxOutput& out) const {
  const char* name = GetContextIndustryName(industry_);
  out << "KyrDeclarativeContext : ";
  // An industry outside the name table is printed as its number, so the dump still shows it.
  if (name)
    out << name;
  else
    out << industry_;
  out << "\n";
  out << "  Angle = " << angle_ << "\n";
  out << "  Distance = " << distance_ << "\n";
  out << "  Radius = " << radius_ << "\n";
}
