/*
 * Carries a stamp's data and its followed faces through copying and streaming. An ownership flag
 * decides who deletes the stamp data: copies share the pointer, while reading takes over the
 * record just read. The persistent faces travel as faces of the body with the feature and are
 * mapped back on reading, so both stream methods must keep the same order of fields.
 */
#include "KyrGMLiveKeepTopFollower.h"

#include "KyrError.h"
#include "KyrFace.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrtfoAdvancedStampData.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoFaceUtil.h"

KYR_DEFINE_POOL(KyrGMLiveKeepTopFollower, kyrorxPoolTEMP, 4)

KyrGMLiveKeepTopFollower::KyrGMLiveKeepTopFollower(KyrtfoAdvancedStampData* data,
                                                   KyrPersistentBody* bodyWithFeature,
                                                   KyrPersistentCellInfra& infra,
                                                   const KyrListPtrKyrPersistentFace& faces)
    : KyrGMLiveContextualFeatureFollower(infra, bodyWithFeature),
      stampData_(data),
      toFollow_(faces) {}

KyrGMLiveKeepTopFollower::KyrGMLiveKeepTopFollower(KyrPersistentCellInfra& infra)
    : KyrGMLiveContextualFeatureFollower(infra, nullptr), ownsStampData_(true) {}

// The ownership flag keeps its default of false, so the owner of the stamp data must outlive this
// copy's use of it.
KyrGMLiveKeepTopFollower::KyrGMLiveKeepTopFollower(const KyrGMLiveKeepTopFollower& other)
    : KyrGMLiveContextualFeatureFollower(other),
      stampData_(other.stampData_),
      toFollow_(other.toFollow_) {}

KyrGMLiveKeepTopFollower& KyrGMLiveKeepTopFollower::operator=(
    const KyrGMLiveKeepTopFollower& other) {
  if (this == &other) return *this;
  KyrGMLiveContextualFeatureFollower::operator=(other);
  // When both followers already hold the same data, the pointer and the flag stay as they are;
  // deleting here would leave the source with a dangling pointer.
  if (stampData_ != other.stampData_) {
    if (ownsStampData_) delete stampData_;
    stampData_ = other.stampData_;
    ownsStampData_ = false;
  }
  toFollow_ = other.toFollow_;
  return *this;
}

KyrGMLiveKeepTopFollower::~KyrGMLiveKeepTopFollower() {
  if (ownsStampData_) delete stampData_;
  stampData_ = nullptr;
  toFollow_.RemoveAll();
}

void KyrGMLiveKeepTopFollower::Stream(KyrOrxStream& stream, KyrGeoFactory* factory) const {
  if (!GetPersistentInfra() || !stampData_)
    KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  stream.WriteShort(kStreamVersion, "version");
  KyrGMLiveContextualFeatureFollower::Stream(stream, factory);
  KyrListPtrKyrFace faces;
  FacesOf(toFollow_, GetInitialPersistentBodyWithContextualFeature(), faces);
  KyrtfoFaceUtil::StreamFaceList(faces, stream);
  stampData_->Stream(stream);
}

void KyrGMLiveKeepTopFollower::UnStream(KyrOrxStream& stream, KyrGeoFactory* factory) {
  if (!GetPersistentInfra()) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  short version = 0;
  stream.ReadShort(version, "version");
  // The unsigned cast catches negative versions too: -1 becomes 65535, which is above 1.
  if (static_cast<unsigned short>(version) > kStreamVersion) KyrOrxnull(__FILE__, __LINE__);
  KyrGMLiveContextualFeatureFollower::UnStream(stream, factory);
  KyrListPtrKyrFace faces;
  KyrtfoFaceUtil::UnStreamFaceList(faces, stream, factory, false);
  // The body is asked for after the common head is read, since the reading constructor starts with
  // a null one.
  PersistentFacesOf(faces, GetInitialPersistentBodyWithContextualFeature(), toFollow_);
  KyrtfoAdvancedStampData* data = KyrtfoAdvancedStampData::UnStream(stream, factory);
  // Data that was only shared is let go without being deleted.
  if (ownsStampData_ && data != stampData_) delete stampData_;
  stampData_ = data;
  ownsStampData_ = true;
}
