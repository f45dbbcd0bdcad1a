// The input of the advanced stamp operator: the input shape and the stamp's parameters, their
// record and their dump.

#include "KyrtfoAdvancedStampInputData.h"

#include <cmath>

#include "KyrError.h"
#include "KyrMathVector.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrtfoCreateInvalidInternalDataError.h"

KYR_DEFINE_POOL(KyrtfoAdvancedStampInputSpecificData, kyrorxPoolTEMP, 3)
KYR_DEFINE_POOL(KyrtfoAdvancedStampInputData, kyrorxPoolTEMP, 3)

namespace {

// Takes the caller's line so that the error names the accessor that failed and not this helper.
[[noreturn]] void Invalid(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError("KyrtfoAdvancedStampInputData", line));
}

const char* YesNo(bool value) { return value ? "YES" : "NO"; }

}  // namespace

KyrtfoAdvancedStampInputSpecificData::KyrtfoAdvancedStampInputSpecificData(
    short orientation, double radius, bool filletRepresentation, const KyrMathDirection& direction,
    double angle, double height, int kind, bool trimSupport, bool curveRepresentation)
    : orientation_(orientation),
      radius_(radius),
      filletRepresentation_(filletRepresentation),
      direction_(direction),
      angle_(angle),
      height_(height),
      kind_(kind),
      trimSupport_(trimSupport),
      curveRepresentation_(curveRepresentation) {}

KyrtfoAdvancedStampInputSpecificData::~KyrtfoAdvancedStampInputSpecificData() = default;

// The arguments come in the order of the constructor's parameters. `radius`, `angle` and `height`
// are all doubles, so the compiler will not notice two of them swapped.
void KyrtfoAdvancedStampInputSpecificData::GetData(short& orientation, double& radius,
                                                   bool& filletRepresentation,
                                                   KyrMathDirection& direction, double& angle,
                                                   double& height, int& kind, bool& trimSupport,
                                                   bool& curveRepresentation) const {
  orientation = orientation_;
  radius = radius_;
  filletRepresentation = filletRepresentation_;
  direction = direction_;
  angle = angle_;
  height = height_;
  kind = kind_;
  trimSupport = trimSupport_;
  curveRepresentation = curveRepresentation_;
}

// Each title is followed by its value on the next line, except the kind, which prints a bare word
// without a title.
void KyrtfoAdvancedStampInputSpecificData::Dump(KyrOrxOutput& out) const {
  out << "# ----------------------------------------"
      << "\n";
  out << "#     AdvancedStampInputSpecificData      "
      << "\n";
  out << "# ----------------------------------------"
      << "\n";
  out << "# Top Bottom Orientation"
      << "\n"
      << orientation_ << "\n";
  out << "# Fillet Radius"
      << "\n"
      << radius_ << "\n";
  out << "# Fillet Representation"
      << "\n"
      << YesNo(filletRepresentation_) << "\n";
  // A vector's dump is its three coordinates on one line.
  const KyrMathVector& d = direction_.GetVector();
  out << "# Draft Direction"
      << "\n"
      << d.GetX() << " " << d.GetY() << " " << d.GetZ() << "\n";
  out << "# Draft Angle (degree)"
      << "\n"
      << angle_ << "\n";
  out << "# Height"
      << "\n"
      << height_ << "\n";
  // A kind outside 0 to 2 prints nothing, so the dump is then one line shorter. The stored value
  // is not checked anywhere in this class.
  if (kind_ == 0)
    out << "Surfacic"
        << "\n";
  if (kind_ == 1)
    out << "Volumic"
        << "\n";
  if (kind_ == 2)
    out << "Lineic"
        << "\n";
  out << "# Trim Support"
      << "\n"
      << YesNo(trimSupport_) << "\n";
  out << "# Curve Representation"
      << "\n"
      << YesNo(curveRepresentation_) << "\n";
}

// The fields have no marks between them, so `UnStream` must read them in exactly this order. A new
// field needs a higher version here and a version test there.
void KyrtfoAdvancedStampInputSpecificData::Stream(KyrOrxStream& stream) const {
  stream.WriteShort(3, "iVersion");
  stream.WriteShort(orientation_);
  stream.WriteDouble(radius_);
  stream.WriteBoolean(filletRepresentation_);
  // The direction is written as three plain doubles, which `UnStream` normalises again when it
  // reads them.
  const KyrMathVector& d = direction_.GetVector();
  stream.WriteDouble(d.GetX());
  stream.WriteDouble(d.GetY());
  stream.WriteDouble(d.GetZ());
  stream.WriteDouble(angle_);
  stream.WriteDouble(height_);
  stream.WriteLong(kind_);
  stream.WriteBoolean(trimSupport_);
  stream.WriteBoolean(curveRepresentation_);
}

KyrtfoAdvancedStampInputSpecificData* KyrtfoAdvancedStampInputSpecificData::UnStream(
    KyrOrxStream& stream) {
  // Starting from -1 means that a version left unset by the read falls into the rejected range.
  short version = -1;
  stream.ReadShort(version, "iVersion");
  if (version < 1 || version > 3) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  // Only version 3 records hold the orientation, directly after the version number. Reading it
  // from an older record would consume bytes of the radius and shift every later field, so
  // versions 1 and 2 get the value 1.
  short orientation = 1;
  if (version >= 3) stream.ReadShort(orientation);
  double radius = 0.0, x = 0.0, y = 0.0, z = 0.0;
  bool filletRepresentation = false;
  stream.ReadDouble(radius);
  stream.ReadBoolean(filletRepresentation);
  stream.ReadDouble(x);
  stream.ReadDouble(y);
  stream.ReadDouble(z);
  // A unit vector is kept as it is, a null one is the x axis, another is made unit.
  const double square = x * x + y * y + z * z;
  // A zero vector leaves the default-constructed direction in place and avoids a division by zero.
  KyrMathDirection direction;
  if (square != 0.0) {
    // For (3, 0, 4) the square is 25 and the length 5, giving (0.6, 0, 0.8). A square of exactly 1
    // divides by 1, so the coordinates of such a vector come back without rounding.
    const double length = square == 1.0 ? 1.0 : std::sqrt(square);
    direction = KyrMathDirection(x / length, y / length, z / length);
  }
  double angle = 0.0, height = 0.0;
  int32_t kind = 0;
  bool trimSupport = false, curveRepresentation = false;
  stream.ReadDouble(angle);
  stream.ReadDouble(height);
  stream.ReadLong(kind);
  stream.ReadBoolean(trimSupport);
  // The curve flag closes the record from version 2 on. A version 1 record ends at the trim flag,
  // and the curve flag stays false.
  if (version >= 2) stream.ReadBoolean(curveRepresentation);
  return new KyrtfoAdvancedStampInputSpecificData(orientation, radius, filletRepresentation,
                                                  direction, angle, height, kind, trimSupport,
                                                  curveRepresentation);
}

KyrtfoAdvancedStampInputData::KyrtfoAdvancedStampInputData(
    KyrPersistentBody* inputShape, short orientation, double radius, bool filletRepresentation,
    const KyrMathDirection& direction, double angle, double height, int kind, bool trimSupport,
    bool curveRepresentation)
    : inputShape_(inputShape),
      specific_(new KyrtfoAdvancedStampInputSpecificData(orientation, radius, filletRepresentation,
                                                         direction, angle, height, kind,
                                                         trimSupport, curveRepresentation)) {}

// The parameters are duplicated because each object deletes its own; sharing the pointer would
// delete them twice. The body is not owned, so its pointer is simply copied.
KyrtfoAdvancedStampInputData::KyrtfoAdvancedStampInputData(
    const KyrtfoAdvancedStampInputData& other)
    : inputShape_(other.inputShape_),
      specific_(other.specific_ ? new KyrtfoAdvancedStampInputSpecificData(*other.specific_)
                                : nullptr) {}

KyrtfoAdvancedStampInputData& KyrtfoAdvancedStampInputData::operator=(
    const KyrtfoAdvancedStampInputData& other) {
  // Self-assignment has nothing to do, and returning early saves a needless reallocation.
  if (this == &other) return *this;
  // The copy is made before the old parameters are deleted, so an exception thrown while copying
  // leaves this object as it was.
  KyrtfoAdvancedStampInputSpecificData* copy =
      other.specific_ ? new KyrtfoAdvancedStampInputSpecificData(*other.specific_) : nullptr;
  delete specific_;
  specific_ = copy;
  inputShape_ = other.inputShape_;
  return *this;
}

// The persistent body is only forgotten here, never deleted.
KyrtfoAdvancedStampInputData::~KyrtfoAdvancedStampInputData() {
  delete specific_;
  specific_ = nullptr;
  inputShape_ = nullptr;
}

// Returns a reference to the member itself, so a caller can replace the body through it. The null
// test runs at the call and does not cover a null stored afterwards.
KyrPersistentBody*& KyrtfoAdvancedStampInputData::GetInputShapePBody() {
  if (!inputShape_) Invalid(__LINE__);
  return inputShape_;
}

// The reference gives access to the owning pointer. A caller that stores another object through it
// must delete the previous one, and the new one is deleted by this class's destructor.
KyrtfoAdvancedStampInputSpecificData*& KyrtfoAdvancedStampInputData::GetSpecificData() {
  if (!specific_) Invalid(__LINE__);
  return specific_;
}

void KyrtfoAdvancedStampInputData::GetData(short& orientation, double& radius,
                                           bool& filletRepresentation, KyrMathDirection& direction,
                                           double& angle, double& height, int& kind,
                                           bool& trimSupport, bool& curveRepresentation) const {
  // `specific_` can be null, for example in a copy of an object without parameters, so it is
  // tested before the call.
  if (!specific_) Invalid(__LINE__);
  specific_->GetData(orientation, radius, filletRepresentation, direction, angle, height, kind,
                     trimSupport, curveRepresentation);
}

void KyrtfoAdvancedStampInputData::DumpObj(KyrOrxOutput& out) const {
  // Testing before the first write means that a failure leaves no half-written title block in the
  // output. The input shape does not appear in the dump.
  if (!specific_) Invalid(__LINE__);
  out << "# --------------------------------"
      << "\n";
  out << "#     AdvancedStampInputData      "
      << "\n";
  out << "# --------------------------------"
      << "\n";
  specific_->Dump(out);
}
