/*
 * Keeps a record of one extrusion primitive that can be compared, grouped and streamed. A record
 * is filled either from a live primitive by SetPrimitive or from a stream by UnStream, and both
 * end in ComputePsTag, whose sum lets a comparison reject different face sets early. CompareTo
 * chooses between two halves by face count. AddSousEns gathers other records, and GetResEns then
 * measures how their faces cover this record's. In a stream a face is its persistent tag, looked
 * up again in the factory on reading.
 */
#include "KyrExtrusionPrimitiveStr.h"

#include <algorithm>
#include <cmath>

#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrTopRecObj.h"
#include "live/KyrGMLiveExtrusionPrimitive.h"

KYR_DEFINE_POOL(KyrExtrusionPrimitiveStr, kyrorxPoolTEMP, 8)

namespace {
constexpr double kPi = 3.14159265358979323846;

// Zero stands for a null face or one without an implementation object; UnStreamFaceList reads a
// zero back as a null face.
uint32_t TagOf(KyrFace* face) {
  KyrOrxObject* impl = face ? face->GetImpl() : nullptr;
  return impl ? static_cast<uint32_t>(impl->GetPersistentTag()) : 0u;
}

// The face of `factory` whose persistent tag is `tag`, null when none.
KyrFace* FaceOfTag(KyrGeoFactory* factory, uint32_t tag) {
  // Each call walks the factory from its first object, so reading a list of n faces costs up to n
  // walks.
  for (KyrOrxObject* object = factory->First(); object; object = factory->Next(object))
    if (static_cast<uint32_t>(object->GetPersistentTag()) == tag) {
      KyrFace* face = dynamic_cast<KyrFace*>(object->GetInterface());
      if (!face) KyrOrxnull(__FILE__, __LINE__);
      return face;
    }
  KyrOrxnull(__FILE__, __LINE__);
  return nullptr;
}
}  // namespace

KyrExtrusionPrimitiveStr::~KyrExtrusionPrimitiveStr() { primitive_ = nullptr; }

void KyrExtrusionPrimitiveStr::SetPrimitive(KyrGMLiveExtrusionPrimitive* primitive) {
  if (!primitive || primitive_) KyrOrxnull(__FILE__, __LINE__);
  if (!primitive) return;
  primitive_ = primitive;
  primitive->GetPrimitiveVector(vector_);
  primitive->GetPrimitiveExtrude(faces_);
  extrusionType_ = primitive->GetExtrusionType();
  // ComputePsTag throws on a sum that is not zero, so the old one is cleared first.
  tagSum_ = 0;
  ComputePsTag();
}

KyrGMLiveExtrusionPrimitive* KyrExtrusionPrimitiveStr::GetPrimitive() const {
  if (!primitive_) KyrOrxnull(__FILE__, __LINE__);
  return primitive_;
}

KyrGMLiveExtrusionPrimitive* KyrExtrusionPrimitiveStr::BuildPrimitive() const {
  // A record that holds its live primitive refuses; this serves records filled by UnStream.
  if (primitive_) KyrTopRecObj::ThrowInvalidInput();
  auto* primitive = new KyrGMLiveExtrusionPrimitive(vector_, faces_);
  primitive->SetExtrusionType(extrusionType_);
  primitive->SetPrimitiveExtrude(faces_);
  return primitive;
}

void KyrExtrusionPrimitiveStr::GetExtrFaces(KyrListPtrKyrFace& faces) const { faces = faces_; }

void KyrExtrusionPrimitiveStr::AddSousEns(KyrExtrusionPrimitiveStr* record) {
  if (!record) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // Locate answers a position counted from 1, and 0 when the record is absent.
  if (subSets_.Locate(record) > 0)
    ++duplicates_;
  else
    subSets_.Append(record);
}

short KyrExtrusionPrimitiveStr::GetResEns() {
  if (duplicates_ != 0) return static_cast<short>(100 * duplicates_);
  // Works on a copy, from which each covered face is struck out. With faces A, B, C, D and
  // sub-sets {A, B} and {C}, only D is left and the answer is 1.
  KyrListPtrKyrFace left(faces_);
  for (int i = 1; i <= subSets_.Size(); ++i) {
    auto* sub = static_cast<KyrExtrusionPrimitiveStr*>(subSets_[i]);
    if (!sub) {
      KyrOrxnull(__FILE__, __LINE__);
      return 0;
    }
    for (KyrFace* face : sub->faces_) {
      const int at = left.Locate(face);
      if (at > 0)
        left[at] = nullptr;
      else
        duplicates_ = -10;
    }
  }
  left.RemoveNulls();
  return static_cast<short>(left.Size());
}

KyrExtrusionPrimitiveStr::CompType KyrExtrusionPrimitiveStr::CompareTo(
    KyrExtrusionPrimitiveStr* other) {
  if (!other) {
    KyrOrxnull(__FILE__, __LINE__);
    return CompSame;
  }
  return faces_.Size() == other->faces_.Size() ? CompareToForSameSize(other)
                                               : CompareToForDiffSize(other);
}

KyrExtrusionPrimitiveStr::CompType KyrExtrusionPrimitiveStr::CompareToForDiffSize(
    KyrExtrusionPrimitiveStr* other) {
  // The two halves are public, so each checks its own size condition instead of relying on
  // CompareTo.
  if (!other || faces_.Size() == other->faces_.Size()) KyrTopRecObj::ThrowInvalidInput();
  const bool larger = faces_.Size() > other->faces_.Size();
  const KyrListPtrKyrFace& small = larger ? other->faces_ : faces_;
  const KyrListPtrKyrFace& big = larger ? faces_ : other->faces_;
  // One face missing from the larger list is enough for CompDifferent. {A, B, C} against {A, B}
  // gives CompIncluding, and the reverse gives CompIncluded.
  for (KyrFace* face : small)
    if (big.Locate(face) == 0) return CompDifferent;
  return larger ? CompIncluding : CompIncluded;
}

KyrExtrusionPrimitiveStr::CompType KyrExtrusionPrimitiveStr::CompareToForSameSize(
    KyrExtrusionPrimitiveStr* other) {
  if (!other || faces_.Size() != other->faces_.Size()) KyrTopRecObj::ThrowInvalidInput();
  // Equal sums do not prove equal faces: tags 3 and 5 add up to 8, as do 2 and 6. The sum only
  // spares the face search when it differs.
  if (tagSum_ != other->tagSum_) return CompDifferent;
  for (KyrFace* face : other->faces_)
    if (faces_.Locate(face) == 0) return CompDifferent;
  // The type is tested before the direction, so records that differ in both answer CompOtherType.
  if (extrusionType_ != other->extrusionType_) return CompOtherType;
  const double na = vector_.Norm(), nb = other->vector_.Norm();
  // A zero vector has no direction and counts as parallel. The clamp below keeps a cosine rounded
  // to just over 1 from turning acos into NaN.
  const double c = na > 0.0 && nb > 0.0 ? vector_.Dot(other->vector_) / (na * nb) : 1.0;
  const double angle = std::acos(std::clamp(c, -1.0, 1.0));
  // Opposite vectors count as the same direction. The tolerance is half a degree, so 179.7 degrees
  // passes because it is 0.3 from 180.
  return angle <= angularTol_ || kPi - angle <= angularTol_ ? CompSame : CompOtherDirection;
}

void KyrExtrusionPrimitiveStr::ComputePsTag() {
  if (tagSum_ != 0) KyrTopRecObj::ThrowInvalidInput();
  if (faces_.Size() == 0) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // The unsigned sum wraps instead of overflowing and does not depend on the order of the faces.
  uint32_t sum = 0;
  for (KyrFace* face : faces_) sum += TagOf(face);
  tagSum_ = sum;
}

// The order of the writes must match the reads in UnStream. The tag sum is not written, since
// UnStream computes it again; the sub-sets are not written either.
void KyrExtrusionPrimitiveStr::Stream(KyrOrxStream& stream) {
  stream.WriteShort(version_);
  stream.WriteDouble(vector_.GetX());
  stream.WriteDouble(vector_.GetY());
  stream.WriteDouble(vector_.GetZ());
  stream.WriteShort(static_cast<short>(extrusionType_));
  StreamFaceList(stream, faces_);
}

void KyrExtrusionPrimitiveStr::StreamFaceList(KyrOrxStream& stream, const KyrListPtrKyrFace& faces) {
  // The count is a short: a longer list would be written truncated and read back wrong.
  if (faces.Size() > 32767) KyrTopRecObj::ThrowInvalidInput();
  stream.WriteShort(static_cast<short>(faces.Size()));
  for (KyrFace* face : faces) stream.WriteULong(TagOf(face));
}

void KyrExtrusionPrimitiveStr::UnStream(KyrOrxStream& stream, KyrGeoFactory* factory) {
  if (!factory) KyrOrxnull(__FILE__, __LINE__);
  short version = 0;
  stream.ReadShort(version, "Stream version");
  if (version > 1) KyrOrxnull(__FILE__, __LINE__);
  double x = 0.0, y = 0.0, z = 0.0;
  stream.ReadDouble(x);
  stream.ReadDouble(y);
  stream.ReadDouble(z);
  vector_ = KyrMathVector(x, y, z);
  short type = 0;
  stream.ReadShort(type);
  extrusionType_ = type;
  UnStreamFaceList(stream, factory, faces_);
  // Throws when the record already had a tag sum, which is why the record read into must be fresh.
  ComputePsTag();
}

void KyrExtrusionPrimitiveStr::UnStreamFaceList(KyrOrxStream& stream, KyrGeoFactory* factory,
                                                KyrListPtrKyrFace& faces) {
  faces.RemoveAll();
  short count = 0;
  stream.ReadShort(count);
  for (int i = 0; i < count; ++i) {
    uint32_t tag = 0;
    stream.ReadULong(tag);
    KyrFace* face = nullptr;
    if (tag == 0 || !factory)
      KyrOrxnull(__FILE__, __LINE__);
    else
      face = FaceOfTag(factory, tag);
    // A face that was not found is kept as null, so the list still has as many entries as the
    // stream announced.
    faces.Append(face);
  }
}

void KyrExtrusionPrimitiveStr::Dump(KyrOrxOutput& out) {
  out << "\nDump a implementer pour KyrExtrusionPrimitiveStr!\n";
}
