/*
 * Keeps the definition of a pattern: a unitary transformation, a sparse table of activation
 * statuses, secondary transformations for chosen instances, and links to other objects. Paired
 * lists are matched by position, so the setters, the record and the copies must treat both sides
 * together. GetPatternType derives its answer from the unitary transformation on each call rather
 * than from a stored type. Streaming puts the links first because reading the reference manager
 * needs a factory found through them. Copying is split between the copy constructor and
 * CloneWithSameLinks, on which Clone builds before it replaces the links.
 */
#include "KyrPatternManifoldDefinitionAttribute.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "KyrCellManifoldPatternNavigator.h"
#include "KyrCloneManager.h"
#include "KyrDRepReferenceManager.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrFeatureImages.h"
#include "KyrGMLivePatternUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrManifoldAttributeLinkList.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathStreamValues.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrPatternRotation.h"
#include "KyrRawColl.h"
#include "KyrString.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldGroups.h"

KYR_DEFINE_FEATURE_ATTRIBUTE_KIND(KyrPatternManifoldSpecificationAttribute,
                                  (KyrManifoldAttribute::GetRootId(), KyrOrxAttrId::kRootMarker),
                                  KyrManifoldAttribute::GetRootId())

const KyrOrxAttrId& KyrPatternManifoldSpecificationAttribute::_UAID =
    KyrPatternManifoldSpecificationAttribute::GetId();

namespace {
constexpr const char* kName = "KyrPatternManifoldSpecificationAttribute";
constexpr long kFailure = static_cast<long>(0x80004005);
constexpr unsigned kCellManifoldType = 0x1100003;
constexpr double kTolerance = 1.0e-10;

[[noreturn]] void Invalid(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, line));
}

KyrCellManifold* AsCellManifold(KyrIOrxObject* object) {
  auto* manifold = dynamic_cast<KyrCellManifold*>(object);
  return manifold && manifold->IsATypeOf(kCellManifoldType) ? manifold : nullptr;
}

void WriteShorts(KyrOrxStream& stream, const KyrListValShort* list) {
  stream.WriteShort(list ? 1 : 0, "");
  if (!list) return;
  stream.WriteULong(static_cast<uint32_t>(list->Size()), "");
  for (int i = 1; i <= list->Size(); ++i) stream.WriteShort((*list)[i], "");
}

// Null stands for an absent list, so an empty list and no list stay distinct through a write and a
// read.
std::unique_ptr<KyrListValShort> ReadShorts(KyrOrxStream& stream) {
  short present = 0;
  stream.ReadShort(present, "");
  if (present == 0) return nullptr;
  auto list = std::make_unique<KyrListValShort>();
  uint32_t count = 0;
  stream.ReadULong(count, "");
  for (uint32_t i = 0; i < count; ++i) {
    short value = 0;
    stream.ReadShort(value, "");
    list->Append(value);
  }
  return list;
}

std::unique_ptr<KyrListValShort> CopyOf(const std::unique_ptr<KyrListValShort>& list) {
  return list ? std::make_unique<KyrListValShort>(*list) : nullptr;
}

// Clears the translation on a copy and tests the rest, so a pure shift of (10, 0, 0) passes. The
// identity passes too; a caller that must tell them apart has to test for it first.
bool LinearIsIdentity(const KyrMathTransformation& t) {
  KyrMathTransformation linear = t;
  linear.SetTranslation(KyrMathVector(0.0, 0.0, 0.0));
  return linear.IsIdentity(kTolerance);
}
}  // namespace

// ---- Construction.

KyrPatternManifoldSpecificationAttribute::KyrPatternManifoldSpecificationAttribute()
    : KyrInstancesManifoldSpecificationAttribute(kName, 0) {
  Init();
}

KyrPatternManifoldSpecificationAttribute::KyrPatternManifoldSpecificationAttribute(
    short numberOfInstances, const KyrMathTransformation& unitary, int buildingType)
    : KyrInstancesManifoldSpecificationAttribute(kName, numberOfInstances) {
  // Init resets the building type to 0, so it has to run before the argument is stored.
  Init();
  unitary_ = unitary;
  buildingType_ = buildingType;
}

KyrPatternManifoldSpecificationAttribute::KyrPatternManifoldSpecificationAttribute(
    short numberOfInstances, const KyrMathTransformation& unitary,
    const KyrListValShort* activationIndices, const KyrListValShort* activationStatuses,
    const KyrListValShort* secondaryIndices, const KyrListPtrOf<KyrMathTransformation>* secondary,
    const KyrListPtrKyrIOrxObject& links, int buildingType)
    : KyrPatternManifoldSpecificationAttribute(numberOfInstances, unitary, buildingType) {
  // Each index goes through the setter, so a repeated index updates its entry instead of adding a
  // second one. An index without a matching status gets -1: indices {2, 5} with statuses {0} give
  // instance 2 the status 0 and instance 5 the status -1.
  if (activationIndices)
    for (int i = 1; i <= activationIndices->Size(); ++i)
      SetInstanceActivationStatus((*activationIndices)[i],
                                  activationStatuses && i <= activationStatuses->Size()
                                      ? (*activationStatuses)[i]
                                      : short{-1});
  if (secondaryIndices && secondaryIndices->Size() > 0) {
    secondaryIndices_ = std::make_unique<KyrListValShort>(*secondaryIndices);
    hasSecondaryTransformations_ = secondary != nullptr;
  }
  if (secondary) {
    for (KyrMathTransformation* transformation : *secondary) {
      // A null entry is refused because transformations are matched to indices by position:
      // skipping it would shift all later ones.
      if (!transformation) Invalid(__LINE__);
      secondaryTransformations_.push_back(std::make_unique<KyrMathTransformation>(*transformation));
    }
    hasSecondaryTransformations_ = true;
  }
  AddLinks(links);
}

KyrPatternManifoldSpecificationAttribute::KyrPatternManifoldSpecificationAttribute(
    const KyrPatternManifoldSpecificationAttribute& other)
    : KyrInstancesManifoldSpecificationAttribute(kName, other.GetNumberOfInstances()) {
  // Init gives the copy its own new reference manager and debug tag instead of sharing those of
  // other. Secondary types and the data of deactivated instances are not copied here;
  // CloneWithSameLinks adds them.
  Init();
  unitary_ = other.unitary_;
  buildingType_ = other.buildingType_;
  CopyLists(other);
  patternOfPattern_ = other.patternOfPattern_;
  links_ = other.links_;
}

KyrPatternManifoldSpecificationAttribute::~KyrPatternManifoldSpecificationAttribute() {
  for (KyrPatternManifoldSpecificationAttribute* attribute : deactivatedAttributes_)
    if (attribute) attribute->Release();
}

void KyrPatternManifoldSpecificationAttribute::Init() {
  buildingType_ = 0;
  referenceManager_ = std::make_unique<KyrDRepReferenceManager>();
  debugTag_ = KyrGMLivePatternUtilities::GenerateDebugTag();
  explicitType_ = 3;
  patternOfPattern_ = false;
}

void KyrPatternManifoldSpecificationAttribute::CopyLists(
    const KyrPatternManifoldSpecificationAttribute& other) {
  if (other.legacyVector_) legacyVector_ = std::make_unique<KyrMathVector>(*other.legacyVector_);
  // UnStream sets origin and direction together, so the origin alone tells whether both exist.
  if (other.legacyAxisOrigin_) {
    legacyAxisOrigin_ = std::make_unique<KyrMathVector>(*other.legacyAxisOrigin_);
    legacyAxisDirection_ = std::make_unique<KyrMathVector>(*other.legacyAxisDirection_);
  }
  legacyAngle_ = other.legacyAngle_;
  activationIndices_ = CopyOf(other.activationIndices_);
  activationStatuses_ = CopyOf(other.activationStatuses_);
  secondaryIndices_ = CopyOf(other.secondaryIndices_);
  hasSecondaryTransformations_ = other.hasSecondaryTransformations_;
  secondaryTransformations_.clear();
  // A null entry is copied as null so that later transformations keep their position against the
  // indices.
  for (const auto& transformation : other.secondaryTransformations_)
    secondaryTransformations_.push_back(
        transformation ? std::make_unique<KyrMathTransformation>(*transformation) : nullptr);
}

// ---- Activation.

void KyrPatternManifoldSpecificationAttribute::SetInstanceActivationStatus(short index,
                                                                           short status) {
  // Both lists are made on demand and change together here: an index at position 3 has its status
  // at position 3.
  if (!activationIndices_) activationIndices_ = std::make_unique<KyrListValShort>();
  if (!activationStatuses_) activationStatuses_ = std::make_unique<KyrListValShort>();
  const int position = activationIndices_->Locate(index);
  if (position == 0) {
    activationIndices_->Append(index);
    activationStatuses_->Append(status);
    return;
  }
  if (position > activationStatuses_->Size()) Invalid(__LINE__);
  // Status 1 is what an unlisted instance reports, so setting it on a listed one drops the entry
  // instead of storing it. With indices {4, 7} and statuses {0, -1}, setting 4 to 1 leaves {7} and
  // {-1}.
  if (status != 1) {
    (*activationStatuses_)[position] = status;
    return;
  }
  activationIndices_->RemovePosition(position);
  activationStatuses_->RemovePosition(position);
  // An emptied table goes back to null, so the record then carries a 0 flag and Dump prints no
  // inactivated instances.
  if (activationIndices_->Size() == 0) {
    if (activationStatuses_->Size() != 0) Invalid(__LINE__);
    activationIndices_.reset();
    activationStatuses_.reset();
  }
}

short KyrPatternManifoldSpecificationAttribute::GetActivationStatus(short index) const {
  // An instance that is not listed counts as 1. Lists of different sizes are invalid data, because
  // a position in one would no longer point at the same instance in the other.
  if (!activationIndices_ || !activationStatuses_) return 1;
  if (activationIndices_->Size() != activationStatuses_->Size()) Invalid(__LINE__);
  const int position = activationIndices_->Locate(index);
  return position == 0 ? short{1} : (*activationStatuses_)[position];
}

long KyrPatternManifoldSpecificationAttribute::GetActivationStatus(
    KyrListValShort& indices, KyrListValShort& statuses) const {
  indices.RemoveAll();
  statuses.RemoveAll();
  // Unlike the single-index form, a size mismatch is answered with a failure code rather than an
  // exception, and both outputs are then left empty. Having no table counts as sizes 0 and 0 and
  // succeeds.
  const int a = activationIndices_ ? activationIndices_->Size() : 0;
  const int b = activationStatuses_ ? activationStatuses_->Size() : 0;
  if (a != b) return kFailure;
  if (activationIndices_) indices.Append(*activationIndices_);
  if (activationStatuses_) statuses.Append(*activationStatuses_);
  return 0;
}

void KyrPatternManifoldSpecificationAttribute::SetActivationStatus(
    const KyrListValShort& indices, const KyrListValShort& statuses) {
  if (indices.Size() != statuses.Size()) Invalid(__LINE__);
  activationIndices_ = std::make_unique<KyrListValShort>(indices);
  activationStatuses_ = std::make_unique<KyrListValShort>(statuses);
}

// ---- Transformations.

long KyrPatternManifoldSpecificationAttribute::GetUnitaryTransformation(
    KyrMathTransformation& out) const {
  out = unitary_;
  return 0;
}

KyrListValShort KyrPatternManifoldSpecificationAttribute::GetDesactivatedInstances(
    short status) const {
  KyrListValShort found;
  if (!activationIndices_) return found;
  if (!activationStatuses_ || activationStatuses_->Size() != activationIndices_->Size())
    Invalid(__LINE__);
  // The status must match exactly: indices {2, 5, 9} with statuses {0, -1, 0} and a wanted status
  // of 0 give {2, 9}.
  for (int i = 1; i <= activationIndices_->Size(); ++i)
    if ((*activationStatuses_)[i] == status) found.Append((*activationIndices_)[i]);
  return found;
}

short KyrPatternManifoldSpecificationAttribute::GetPatternType() const {
  // The order of the tests matters: the identity also has an identity linear part, so it must be
  // caught first or it would come out as a translation. A shift of (5, 0, 0) gives 1, a
  // transformation that KyrGetRotationOf resolves to an axis and an angle gives 2, and anything
  // else gives 3.
  if (unitary_.IsIdentity(kTolerance)) return 3;
  if (LinearIsIdentity(unitary_)) return 1;
  KyrMathPoint origin;
  KyrMathVector direction;
  double angle = 0.0;
  return KyrGetRotationOf(unitary_, origin, direction, angle) ? short{2} : short{3};
}

long KyrPatternManifoldSpecificationAttribute::GetRotationData(KyrMathVector& axisOrigin,
                                                               KyrMathVector& axisDirection,
                                                               double& angle) const {
  KyrMathPoint origin;
  // On failure axisOrigin is left untouched, so the returned code must be tested before the
  // outputs are used.
  if (!KyrGetRotationOf(unitary_, origin, axisDirection, angle)) return kFailure;
  axisOrigin = KyrMathVector(origin.GetX(), origin.GetY(), origin.GetZ());
  return 0;
}

long KyrPatternManifoldSpecificationAttribute::GetTranslationVector(KyrMathVector& out) const {
  // The identity is accepted here, although GetPatternType answers 3 for it. A failure still
  // writes a zero vector, so only the returned code tells the two cases apart.
  if (LinearIsIdentity(unitary_)) {
    out = unitary_.GetTranslation();
    return 0;
  }
  out = KyrMathVector(0.0, 0.0, 0.0);
  return kFailure;
}

void KyrPatternManifoldSpecificationAttribute::SetSecondaryTransfo(
    short instanceNumber, const KyrMathTransformation& transformation) {
  if (!secondaryIndices_) secondaryIndices_ = std::make_unique<KyrListValShort>();
  hasSecondaryTransformations_ = true;
  // The indices count from 1 and the transformations from 0: an instance found at position 2 has
  // its transformation in slot 1. A known instance has its transformation replaced; a new one is
  // added at the end of both lists.
  const int position = secondaryIndices_->Locate(instanceNumber);
  if (position == 0) {
    secondaryIndices_->Append(instanceNumber);
    secondaryTransformations_.push_back(std::make_unique<KyrMathTransformation>(transformation));
    return;
  }
  if (static_cast<size_t>(position) > secondaryTransformations_.size()) Invalid(__LINE__);
  secondaryTransformations_[static_cast<size_t>(position - 1)] =
      std::make_unique<KyrMathTransformation>(transformation);
}

long KyrPatternManifoldSpecificationAttribute::GetSecondaryTransfo(
    short instanceNumber, KyrMathTransformation& out) const {
  // Every way of having no transformation answers the same failure and leaves out unchanged: no
  // lists, an unlisted instance, a position past the transformations, or a null entry.
  if (!secondaryIndices_ || !hasSecondaryTransformations_) return kFailure;
  const int position = secondaryIndices_->Locate(instanceNumber);
  if (position == 0 || static_cast<size_t>(position) > secondaryTransformations_.size())
    return kFailure;
  const auto& transformation = secondaryTransformations_[static_cast<size_t>(position - 1)];
  if (!transformation) return kFailure;
  out = *transformation;
  return 0;
}

// ---- Links and reference.

void KyrPatternManifoldSpecificationAttribute::AddLinks(const KyrListPtrKyrIOrxObject& objects) {
  for (KyrIOrxObject* object : objects)
    if (object) links_.push_back(object);
}

void KyrPatternManifoldSpecificationAttribute::GetLinksOrx(KyrListPtrKyrIOrxObject& links,
                                                           KyrRawCollint* integers,
                                                           KyrListValKyrString* names) const {
  KyrAppendManifoldAttributeLinks(links_, links, integers, names);
}

long KyrPatternManifoldSpecificationAttribute::GetPatternOfPatternReferences(
    KyrListPtrKyrCellManifold& manifolds, KyrListPtrKyrCellManifoldGroup& groups) const {
  manifolds.RemoveAll();
  groups.RemoveAll();
  // A link that is a cell manifold never goes on to the group test, whatever its dimension. Of two
  // linked manifolds of dimensions 1 and 2, only the second is reported.
  for (KyrIOrxObject* link : links_) {
    if (!link) continue;
    if (KyrCellManifold* manifold = AsCellManifold(link)) {
      if (manifold->GetDimension() > 1) manifolds.Append(manifold);
      continue;
    }
    if (auto* group = dynamic_cast<KyrCellManifoldGroup*>(link)) {
      // A group counts only when its own attribute is again a pattern specification; links of
      // other kinds, such as domains, are passed over.
      KyrManifoldAttribute* attribute = group->GetManifoldAttribute();
      if (attribute && attribute->GetAsPatternManifoldSpecificationAttribute())
        groups.Append(group);
    }
  }
  return 0;
}

// ---- Record.

void KyrPatternManifoldSpecificationAttribute::Stream(KyrOrxStream& stream) const {
  // The links come first, so that they are in place when the record is read: their count,
  // then their tags.
  stream.WriteLong(static_cast<int32_t>(links_.size()), "");
  for (KyrIOrxObject* link : links_) stream.WriteULong(KyrFeatureImages::TagOf(link), "");
  // The version written is always the current one, so the branches for older versions exist on the
  // reading side only. A change in the order of the fields below needs the same change in
  // UnStream.
  stream.WriteShort(kRecordVersion, "version");
  KyrInstancesManifoldSpecificationAttribute::Stream(stream);
  KyrWriteMathTransformation(stream, unitary_, "");
  // Lists of different sizes are written as if there were no table, since the record stores index
  // and status side by side.
  const bool activation = activationIndices_ && activationStatuses_ &&
                          activationIndices_->Size() == activationStatuses_->Size();
  stream.WriteShort(activation ? 1 : 0, "");
  if (activation) {
    stream.WriteLong(activationIndices_->Size(), "");
    for (int i = 1; i <= activationIndices_->Size(); ++i) {
      stream.WriteShort((*activationIndices_)[i], "");
      stream.WriteShort((*activationStatuses_)[i], "");
    }
  }
  stream.WriteShort(secondaryIndices_ ? 1 : 0, "");
  if (secondaryIndices_) {
    stream.WriteLong(secondaryIndices_->Size(), "");
    for (int i = 1; i <= secondaryIndices_->Size(); ++i) {
      stream.WriteShort((*secondaryIndices_)[i], "");
      const size_t at = static_cast<size_t>(i - 1);
      // An index without a transformation is written with a default-constructed one, because the
      // reader expects a transformation after every number.
      const KyrMathTransformation* transformation =
          at < secondaryTransformations_.size() ? secondaryTransformations_[at].get() : nullptr;
      KyrWriteMathTransformation(stream, transformation ? *transformation : KyrMathTransformation(),
                                 "");
    }
  }
  stream.WriteShort(referenceManager_ ? 1 : 0, "");
  if (referenceManager_) referenceManager_->Stream(stream);
  WriteShorts(stream, secondaryTypes_.get());
  stream.WriteShort(hasDeactivatedAttributes_ ? 1 : 0, "");
  if (hasDeactivatedAttributes_) {
    stream.WriteULong(static_cast<uint32_t>(deactivatedAttributes_.size()), "");
    // Each attribute writes its complete record, links included, in the middle of this one, and
    // UnStream consumes it through the same recursion. The count includes null entries, which take
    // a 0 flag only.
    for (KyrPatternManifoldSpecificationAttribute* attribute : deactivatedAttributes_) {
      stream.WriteShort(attribute ? 1 : 0, "");
      if (attribute) attribute->Stream(stream);
    }
  }
  WriteShorts(stream, deactivatedNumbers_.get());
  stream.WriteLong(explicitType_, "");
  stream.WriteBoolean(patternOfPattern_, "");
  stream.WriteShort(static_cast<short>(buildingType_), "BuildingType");
}

void KyrPatternManifoldSpecificationAttribute::UnStream(KyrOrxStream& stream) {
  // The links are read before the version is known, so their place and form must stay the same for
  // every version.
  const KyrListPtrKyrIOrxObject links = KyrFeatureImages::UnStreamAllLinks(stream);
  links_.assign(links.begin(), links.end());
  short version = 0;
  stream.ReadShort(version, "version");
  if (version < 1 || version > kRecordVersion) Invalid(__LINE__);
  // Before version 5 the record held just the number of instances in place of the base class data.
  if (version < 5) {
    short number = 0;
    stream.ReadShort(number, "");
    SetNumberOfInstances(number);
  } else {
    KyrInstancesManifoldSpecificationAttribute::UnStream(stream);
  }
  if (version >= 6) {
    KyrReadMathTransformation(stream, unitary_, "");
  } else {
    short kind = 0;
    stream.ReadShort(kind, "");
    // Older records describe the pattern by kind. Each kind is turned into the unitary
    // transformation that the rest of the class works with, while the legacy fields keep the
    // values of kinds 1 and 2 as read. Another kind reads nothing more and leaves unitary_ as it
    // was.
    if (kind == 1) {
      KyrMathVector vector;
      KyrReadMathVector(stream, vector, "");
      legacyVector_ = std::make_unique<KyrMathVector>(vector);
      unitary_ = KyrMathTransformation();
      unitary_.SetTranslation(vector);
    } else if (kind == 2) {
      KyrMathVector direction, origin;
      // The direction precedes the origin in the record, the reverse of the order in which
      // Rotation takes them below.
      KyrReadMathVector(stream, direction, "");
      KyrReadMathVector(stream, origin, "");
      double angle = 0.0;
      stream.ReadDouble(angle, "");
      legacyAxisOrigin_ = std::make_unique<KyrMathVector>(origin);
      legacyAxisDirection_ = std::make_unique<KyrMathVector>(direction);
      legacyAngle_ = angle;
      unitary_ = KyrMathTransformation::Rotation(
          KyrMathPoint(origin.GetX(), origin.GetY(), origin.GetZ()),
          KyrMathDirection(direction.GetX(), direction.GetY(), direction.GetZ()), angle);
    } else if (kind == 3) {
      KyrReadMathTransformation(stream, unitary_, "");
    }
  }
  short flag = 0;
  stream.ReadShort(flag, "");
  if (flag != 0) {
    int32_t count = 0;
    stream.ReadLong(count, "");
    activationIndices_ = std::make_unique<KyrListValShort>();
    activationStatuses_ = std::make_unique<KyrListValShort>();
    for (int32_t i = 0; i < count; ++i) {
      // A status follows each index from version 2 on; a version 1 record holds the indices alone,
      // and each one gets -2.
      short index = 0, status = -2;
      stream.ReadShort(index, "");
      if (version >= 2) stream.ReadShort(status, "");
      activationIndices_->Append(index);
      activationStatuses_->Append(status);
    }
  }
  stream.ReadShort(flag, "");
  if (flag != 0) {
    int32_t count = 0;
    stream.ReadLong(count, "");
    secondaryIndices_ = std::make_unique<KyrListValShort>();
    hasSecondaryTransformations_ = true;
    // The indices start from a new list, so former transformations must go as well to keep
    // positions matched.
    secondaryTransformations_.clear();
    for (int32_t i = 0; i < count; ++i) {
      short number = 0;
      stream.ReadShort(number, "");
      KyrMathTransformation transformation;
      KyrReadMathTransformation(stream, transformation, "");
      secondaryIndices_->Append(number);
      secondaryTransformations_.push_back(std::make_unique<KyrMathTransformation>(transformation));
    }
  }
  // The fields from here on exist from version 3. For an older record they keep the values they
  // had before the read, such as the explicit type 3 set by Init.
  if (version >= 3) {
    stream.ReadShort(flag, "");
    if (flag != 0) {
      referenceManager_ = std::make_unique<KyrDRepReferenceManager>();
      // The factory comes from the links read at the start, and is null when they hold no domain.
      referenceManager_->UnStream(stream, GetLinkedFactory());
    }
    secondaryTypes_ = ReadShorts(stream);
    stream.ReadShort(flag, "");
    if (flag != 0) {
      hasDeactivatedAttributes_ = true;
      uint32_t count = 0;
      stream.ReadULong(count, "");
      for (uint32_t i = 0; i < count; ++i) {
        short present = 0;
        stream.ReadShort(present, "");
        if (present <= 0) continue;
        auto* attribute = new KyrPatternManifoldSpecificationAttribute;
        attribute->UnStream(stream);
        deactivatedAttributes_.push_back(attribute);
      }
    }
    deactivatedNumbers_ = ReadShorts(stream);
    int32_t explicitType = 3;
    stream.ReadLong(explicitType, "");
    explicitType_ = explicitType;
    stream.ReadBoolean(patternOfPattern_, "");
    // A version 3 record ends before the building type, so reading it there would take data that
    // follows the record.
    if (version >= 4) {
      short building = 0;
      stream.ReadShort(building, "BuildingType");
      buildingType_ = building;
    }
  }
}

KyrGeoFactory* KyrPatternManifoldSpecificationAttribute::GetLinkedFactory() const {
  for (KyrIOrxObject* link : links_) {
    // The first linked domain decides: if it has no implementation object the answer is null, even
    // when a later domain would have one.
    if (!dynamic_cast<KyrDomain*>(link)) continue;
    KyrOrxObject* object = link->GetImpl();
    return object ? object->GetFactory() : nullptr;
  }
  return nullptr;
}

// ---- Operations of the feature attributes.

KyrManifoldAttribute* KyrPatternManifoldSpecificationAttribute::CreateImageManifoldAttribute(
    KyrLiveBody*, const KyrListPtrKyrManifoldAttribute&) {
  return nullptr;
}

KyrManifoldAttribute* KyrPatternManifoldSpecificationAttribute::CloneWithSameLinks(
    KyrCloneManager&) {
  // The copy constructor covers the transformations, statuses and links; the rest is completed
  // here. The deactivated attributes are copied one by one, so that the clone and its source each
  // release their own.
  auto* clone = new KyrPatternManifoldSpecificationAttribute(*this);
  clone->secondaryTypes_ = CopyOf(secondaryTypes_);
  clone->deactivatedNumbers_ = CopyOf(deactivatedNumbers_);
  clone->hasDeactivatedAttributes_ = hasDeactivatedAttributes_;
  for (KyrPatternManifoldSpecificationAttribute* attribute : deactivatedAttributes_)
    if (attribute)
      clone->deactivatedAttributes_.push_back(
          new KyrPatternManifoldSpecificationAttribute(*attribute));
  clone->explicitType_ = explicitType_;
  clone->buildingType_ = buildingType_;
  clone->patternOfPattern_ = patternOfPattern_;
  return clone;
}

KyrManifoldAttribute* KyrPatternManifoldSpecificationAttribute::Clone(KyrCloneManager& manager) {
  // The clone arrives with the links of the source, which have to be cleared before the images go
  // in, or it would refer to both sets of objects.
  auto* clone = static_cast<KyrPatternManifoldSpecificationAttribute*>(CloneWithSameLinks(manager));
  // Every link is replaced by its image through the manager (the same image for every user of
  // the linked object: the domains, cell manifolds, declarative manifolds and groups that a
  // clone of the live body copies).
  clone->links_.clear();
  // A link whose image is null is dropped, so the clone may have fewer links than the source; the
  // others keep their order.
  for (KyrIOrxObject* link : links_)
    if (KyrIOrxObject* image = link ? manager.ComputeImage(link) : nullptr)
      clone->links_.push_back(image);
  return clone;
}

void KyrPatternManifoldSpecificationAttribute::GetColor(int& red, int& green, int& blue) {
  red = 15;
  green = 3;
  blue = 15;
}

void KyrPatternManifoldSpecificationAttribute::Dump(KyrOrxOutput& out) const {
  KyrManifoldAttribute::Dump(out);
  const short type = GetPatternType();
  if (type == 1) {
    const KyrMathVector& v = unitary_.GetTranslation();
    out << " Type = Translation, Vector = " << v.GetX() << " " << v.GetY() << " " << v.GetZ();
  } else if (type == 2) {
    KyrMathVector origin, direction;
    double angle = 0.0;
    // The result needs no test, because type 2 comes from the same extraction on the same
    // transformation.
    GetRotationData(origin, direction, angle);
    out << " Type = Rotation, Angle = " << angle << ", Axis = {P = " << origin.GetX() << " "
        << origin.GetY() << " " << origin.GetZ() << ", Dir = " << direction.GetX() << " "
        << direction.GetY() << " " << direction.GetZ() << "}";
  } else {
    out << " Type = General Transformation";
  }
  if (activationIndices_) {
    out << "\n"
        << "Inactivated Instances : ";
    for (short index : *activationIndices_) out << index << " ";
    // Statuses are printed only when they match the indices in number, so the two rows can be read
    // column by column.
    if (activationStatuses_ && activationStatuses_->Size() == activationIndices_->Size()) {
      out << "\n"
          << "Inactivated Instances Type : ";
      for (short status : *activationStatuses_) out << status << " ";
    }
  }
  if (secondaryIndices_) {
    out << "\n"
        << "Instances with secondary transfo: ";
    for (short number : *secondaryIndices_) out << number << " ";
  }
  out << "\n";
}

bool KyrPatternManifoldSpecificationAttribute::HaveSameType(KyrManifoldAttribute& other) {
  // Compares the kind only: two patterns with different transformations or numbers of instances
  // still have the same type.
  return other.GetAsPatternManifoldSpecificationAttribute() != nullptr;
}

KyrCellManifoldGroupNavigator* KyrPatternManifoldSpecificationAttribute::CreateGroupNavigator(
    KyrLiveBody* liveBody, KyrTopData* topData, KyrCellManifoldGroup* group) {
  if (!liveBody || !group || !topData) return nullptr;
  KyrListPtrKyrCellManifoldGroup patternGroups;
  liveBody->GetCellManifoldGroups(KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer(),
                                  patternGroups);
  // The group must be in the pattern layer of this very live body; a group from elsewhere gets
  // null, as missing arguments do.
  if (patternGroups.Locate(group) == 0) return nullptr;
  return new KyrCellManifoldPatternNavigator(*topData, liveBody, group);
}

// ---- Secondary data and deactivated instances.

long KyrPatternManifoldSpecificationAttribute::GetSecondaryTransfoData(
    KyrListValShort& numbers, KyrListPtrOf<KyrMathTransformation>& transformations) const {
  numbers.RemoveAll();
  transformations.RemoveAll();
  if (!secondaryIndices_ || !hasSecondaryTransformations_) return kFailure;
  numbers.Append(*secondaryIndices_);
  // The pointers handed out still belong to the attribute: the caller must not delete them, and
  // they dangle once the attribute replaces its transformations or is destroyed.
  for (const auto& transformation : secondaryTransformations_)
    transformations.Append(transformation.get());
  return 0;
}

void KyrPatternManifoldSpecificationAttribute::SetReferenceManager(
    KyrDRepReferenceManager* manager) {
  // Resetting a unique_ptr to the pointer it already holds would delete the object and keep a
  // dangling pointer, so this case leaves early. Otherwise the attribute takes ownership, and null
  // removes the manager.
  if (manager == referenceManager_.get()) return;
  referenceManager_.reset(manager);
}

void KyrPatternManifoldSpecificationAttribute::SetReferencePatternOfPattern(
    const KyrListPtrKyrCellManifoldGroup& groups) {
  // The groups join the other links, so they are streamed and cloned with them, and
  // GetPatternOfPatternReferences finds them again by their type.
  for (KyrCellManifoldGroup* group : groups)
    if (group) links_.push_back(group);
}

void KyrPatternManifoldSpecificationAttribute::SetDesactivatedInstancesData(
    std::vector<KyrPatternManifoldSpecificationAttribute*> attributes,
    std::unique_ptr<KyrListValShort> numbers) {
  // The former attributes are released before the new ones are taken over, so one that is in both
  // lists needs a reference for each. The attribute then owns the given references and numbers,
  // and the data counts as present even when the list is empty.
  for (KyrPatternManifoldSpecificationAttribute* attribute : deactivatedAttributes_)
    if (attribute) attribute->Release();
  deactivatedAttributes_ = std::move(attributes);
  hasDeactivatedAttributes_ = true;
  deactivatedNumbers_ = std::move(numbers);
}
