/*
 * Describes a stamp by a body, three lists of its faces and a fillet, in a form that can be
 * copied, compared, streamed and dumped. To act on a live body, ComputeAdvancedStampLiveData
 * translates the faces into cell manifolds tagged with their role. The object refers to the body
 * and faces without deleting them, so they must outlive its use. Stream and UnStream have to agree
 * on one field order, which differs from the order of the constructor's arguments.
 */
#include "KyrGMAdvancedStampData.h"

#include <algorithm>
#include <cmath>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMAdvancedStampLiveData.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrToleranceError.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrtfoBodyUtil.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoFaceUtil.h"
#include "KyrtfoTagStreams.h"
#include "live/KyrLiveBody.h"

KYR_DEFINE_POOL(KyrGMAdvancedStampData, kyrorxPoolTEMP, 3)

namespace {
[[noreturn]] void Invalid(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, line));
}

// The title and count are written before the faces are checked, so a null face raises its error
// with part of the dump already out. The cast makes each tag print as a number.
void DumpFaces(KyrOrxOutput& out, const char* title, const KyrListPtrKyrFace& faces) {
  out << "# " << title << faces.Size() << "\n";
  for (int i = 1; i <= faces.Size(); ++i) {
    if (faces[i] == nullptr) Invalid(__LINE__);
    out << "# " << static_cast<unsigned>(KyrtfoTagStreams::TagOf(faces[i])) << "\n";
  }
}
}  // namespace

bool KyrGMAdvancedStampSameRadius(double a, double b, const KyrGeoFactory* factory) {
  const KyrTolerance& tolerance =
      factory != nullptr ? factory->GetTolerance() : KyrGetDefaultTolerance();
  // A tolerance set with refused settings is reported before its values are read.
  if (tolerance.GetErrorCount() > 0) KyrToleranceError(tolerance);
  const double absolute = tolerance.GetResolution();
  // The relative part comes from the default tolerance even when a factory is given; only the
  // absolute part follows the factory.
  const double relative = KyrGetDefaultTolerance().GetEpsgForRelativeTest();
  // The allowance grows with the larger radius. With an absolute part of 0.001 and a relative part
  // of 0.000001, radii 1000 and 1000.0015 match, since 0.0015 is below about 0.002, while 1 and
  // 1.0015 do not, since the allowance there is about 0.001.
  return std::fabs(a - b) <= absolute + relative * std::max(std::fabs(a), std::fabs(b));
}

KyrGMAdvancedStampData::KyrGMAdvancedStampData(KyrBody* body, const KyrListPtrKyrFace& topFaces,
                                               const KyrListPtrKyrFace& draftedFaces,
                                               const KyrListPtrKyrFace& filletedFaces,
                                               bool filletRepresentation, double filletRadius)
    : body_(body),
      topFaces_(topFaces),
      draftedFaces_(draftedFaces),
      filletedFaces_(filletedFaces),
      filletRadius_(filletRadius),
      filletRepresentation_(filletRepresentation) {}

KyrGMAdvancedStampData::KyrGMAdvancedStampData(const KyrGMAdvancedStampData& other) = default;

KyrGMAdvancedStampData& KyrGMAdvancedStampData::operator=(const KyrGMAdvancedStampData& other) =
    default;

KyrGMAdvancedStampData::~KyrGMAdvancedStampData() {
  // The body and the faces are only forgotten here, not deleted, because this object does not own
  // them.
  body_ = nullptr;
  topFaces_.RemoveAll();
  draftedFaces_.RemoveAll();
  filletedFaces_.RemoveAll();
  filletRadius_ = 0.0;
  filletRepresentation_ = false;
}

KyrGMAdvancedStampLiveData* KyrGMAdvancedStampData::ComputeAdvancedStampLiveData(
    KyrLiveBody* liveBody) const {
  // The faces are looked up in this live body, so it must be the live form of the very body they
  // were given with; another body, even one of equal shape, is refused.
  if (liveBody == nullptr || liveBody->GetBody() != body_) Invalid(__LINE__);
  KyrListPtrKyrCellManifold manifolds;
  KyrListValShort roles;
  // Pairs each face list with its role, so that one loop fills both result lists in step. With 2
  // top, 1 drafted and 3 filleted faces, both lists get 6 entries and entry 3 is the drafted one.
  const struct {
    const KyrListPtrKyrFace* faces;
    short role;
  } kinds[3] = {{&topFaces_, KyrGMAdvancedStampLiveData::kTop},
                {&draftedFaces_, KyrGMAdvancedStampLiveData::kDrafted},
                {&filletedFaces_, KyrGMAdvancedStampLiveData::kFilleted}};
  for (const auto& kind : kinds) {
    // One entry per face, in face order, repeats kept.
    for (int i = 1; i <= kind.faces->Size(); ++i) {
      KyrFace* face = (*kind.faces)[i];
      KyrCellManifold* found = face != nullptr ? liveBody->GetCellManifoldFromCell(dynamic_cast<KyrCell*>(face)) : nullptr;
      // A face without cell manifold stops the whole computation, since leaving it out would
      // describe a different stamp.
      if (found == nullptr) Invalid(__LINE__);
      manifolds.Append(found);
      roles.Append(kind.role);
    }
  }
  // The caller receives a new object and has to delete it.
  return new KyrGMAdvancedStampLiveData(liveBody, manifolds, roles, filletRepresentation_,
                                        filletRadius_);
}

bool KyrGMAdvancedStampData::IsEqual(const KyrGMAdvancedStampData* other,
                                     KyrGeoFactory& factory) const {
  // Bodies are compared by address, so two data on different bodies are unequal whatever their
  // faces.
  if (other == nullptr || other->body_ != body_) return false;
  if (!KyrGMTessformUtilities::AreSameLists(topFaces_, other->topFaces_) ||
      !KyrGMTessformUtilities::AreSameLists(draftedFaces_, other->draftedFaces_) ||
      !KyrGMTessformUtilities::AreSameLists(filletedFaces_, other->filletedFaces_))
    return false;
  // The radius is compared within tolerance, so equality does not carry over: A can equal B and B
  // equal C while A differs from C.
  if (!KyrGMAdvancedStampSameRadius(filletRadius_, other->filletRadius_, &factory)) return false;
  return filletRepresentation_ == other->filletRepresentation_;
}

// Filleted faces are written before drafted ones. UnStream reads in this same order, so moving a
// field here without moving it there would swap the lists or misread the values that follow.
void KyrGMAdvancedStampData::Stream(KyrOrxStream& stream) const {
  KyrtfoBodyUtil::StreamBody(body_, stream);
  KyrtfoFaceUtil::StreamFaceList(topFaces_, stream);
  KyrtfoFaceUtil::StreamFaceList(filletedFaces_, stream);
  KyrtfoFaceUtil::StreamFaceList(draftedFaces_, stream);
  stream.WriteDouble(filletRadius_, "");
  stream.WriteBoolean(filletRepresentation_, "");
}

KyrGMAdvancedStampData* KyrGMAdvancedStampData::UnStream(KyrOrxStream& stream,
                                                         KyrGeoFactory* factory) {
  KyrBody* body = KyrtfoBodyUtil::UnStreamBody(stream, factory);
  KyrListPtrKyrFace top, filleted, drafted;
  KyrtfoFaceUtil::UnStreamFaceList(top, stream, factory, false);
  KyrtfoFaceUtil::UnStreamFaceList(filleted, stream, factory, false);
  KyrtfoFaceUtil::UnStreamFaceList(drafted, stream, factory, false);
  double radius = 0.0;
  bool representation = false;
  stream.ReadDouble(radius, "");
  stream.ReadBoolean(representation, "");
  // The arguments go back to the constructor's order, drafted before filleted. Both lists have the
  // same type, so the compiler would not notice a swap. The caller owns the result.
  return new KyrGMAdvancedStampData(body, top, drafted, filleted, representation, radius);
}

void KyrGMAdvancedStampData::Dump(KyrOrxOutput& out) const {
  out << "# ----------------------------\n";
  out << "#      AdvancedStampData      \n";
  // The face lists appear in the order in which Stream writes them, which helps when comparing a
  // dump with streamed data.
  DumpFaces(out, "Number of Top Faces :", topFaces_);
  DumpFaces(out, "Number of Filleted Faces :", filletedFaces_);
  DumpFaces(out, "Number of Drafted Faces :", draftedFaces_);
  out << "# Fillet Radius :" << filletRadius_ << "\n";
  out << "# Fillet Rep   :" << (filletRepresentation_ ? "YES" : "NO") << "\n";
}
