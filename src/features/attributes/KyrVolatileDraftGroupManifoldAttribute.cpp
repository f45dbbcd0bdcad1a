/*
 * Provides the shared behaviour of draft group attributes: a version number as the only data,
 * streaming, kind tests and default images. Stream and UnStream fix the header around the record
 * and call the virtual Write and Read, so a derived kind adds its fields inside the same header by
 * calling the base version first. IsEquivalentKind works the same way, leaving the actual kind
 * test to the virtual HaveSameType.
 */
#include "KyrVolatileDraftGroupManifoldAttribute.h"

#include "KyrCellManifoldVolatileDraftGroupNavigator.h"
#include "KyrError.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrtfoCreateInvalidInternalDataError.h"

KYR_DEFINE_FEATURE_ATTRIBUTE_KIND(KyrVolatileDraftGroupManifoldAttribute,
                                  (KyrManifoldAttribute::GetRootId(), KyrOrxAttrId::kRootMarker),
                                  KyrManifoldAttribute::GetRootId())

namespace {
constexpr const char* kName = "KyrVolatileDraftGroupManifoldAttribute";
}  // namespace

KyrVolatileDraftGroupManifoldAttribute::KyrVolatileDraftGroupManifoldAttribute()
    : KyrManifoldGroupAttribute(kName) {}

KyrVolatileDraftGroupManifoldAttribute::KyrVolatileDraftGroupManifoldAttribute(const char* name)
    : KyrManifoldGroupAttribute(name) {}

// The name is that of this class, whatever `other` is. A derived kind that must keep its own name
// uses the named constructor and then assigns.
KyrVolatileDraftGroupManifoldAttribute::KyrVolatileDraftGroupManifoldAttribute(
    const KyrVolatileDraftGroupManifoldAttribute& other)
    : KyrManifoldGroupAttribute(kName), streamVersion_(other.streamVersion_) {}

// Copies the version only; the name given at construction is not touched here.
KyrVolatileDraftGroupManifoldAttribute& KyrVolatileDraftGroupManifoldAttribute::operator=(
    const KyrVolatileDraftGroupManifoldAttribute& other) {
  streamVersion_ = other.streamVersion_;
  return *this;
}

KyrVolatileDraftGroupManifoldAttribute::~KyrVolatileDraftGroupManifoldAttribute() = default;

void KyrVolatileDraftGroupManifoldAttribute::Stream(KyrOrxStream& stream) const {
  stream.OpenWriteStreamHeader(1);
  Write(stream);
  stream.CloseWriteStreamHeader();
}

void KyrVolatileDraftGroupManifoldAttribute::UnStream(KyrOrxStream& stream) {
  // The mark returned on opening has to be handed back on closing, after Read has consumed the
  // whole record.
  KyrStreamHeaderMark mark = stream.OpenReadStreamHeader(1);
  Read(stream);
  stream.CloseReadStreamHeader(mark);
}

void KyrVolatileDraftGroupManifoldAttribute::Write(KyrOrxStream& stream) const {
  stream.WriteShort(streamVersion_, "_VDGStreamVersion");
}

void KyrVolatileDraftGroupManifoldAttribute::Read(KyrOrxStream& stream) {
  short version = -1;
  stream.ReadShort(version, "_VDGStreamVersion");
  // Seen as unsigned, a negative version is above 1 too, so this one test reports everything but 0
  // and 1.
  if (static_cast<unsigned short>(version) > 1) KyrOrxnull(__FILE__, __LINE__);
  streamVersion_ = version;
}

KyrManifoldAttribute* KyrVolatileDraftGroupManifoldAttribute::CreateImageManifoldAttribute(
    KyrLiveBody*, const KyrListPtrKyrManifoldAttribute&) {
  return nullptr;
}

// The copy starts at version 1; this attribute's own version is not passed on.
KyrManifoldAttribute* KyrVolatileDraftGroupManifoldAttribute::Clone(KyrCloneManager&) {
  return new KyrVolatileDraftGroupManifoldAttribute;
}

void KyrVolatileDraftGroupManifoldAttribute::Move3D(KyrTransfoManager&) {}

void KyrVolatileDraftGroupManifoldAttribute::GetColor(int& red, int& green, int& blue) {
  red = 15;
  green = 8;
  blue = 0;
}

bool KyrVolatileDraftGroupManifoldAttribute::AreSpecificDatasImagesEqualToParents(
    KyrCellManifoldGroupCarrier* carrier) {
  return carrier != nullptr;
}

long KyrVolatileDraftGroupManifoldAttribute::CreateImageAttribute(KyrListPtrKyrCellManifoldGroup&,
                                                                  KyrCellManifoldGroup*,
                                                                  KyrCellManifoldsManager*,
                                                                  KyrManifoldAttribute*& result) {
  result = new KyrVolatileDraftGroupManifoldAttribute;
  if (!result) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  return 0;
}

// Not symmetric with the derived kinds: a plain volatile attribute accepts a thin-wall side as
// `other`, while the side's override refuses a plain volatile one.
bool KyrVolatileDraftGroupManifoldAttribute::HaveSameType(KyrManifoldAttribute& other) {
  return other.GetAsVolatileDraftGroupManifoldAttribute() != nullptr;
}

KyrCellManifoldGroupNavigator* KyrVolatileDraftGroupManifoldAttribute::CreateGroupNavigator(
    KyrLiveBody* liveBody, KyrTopData*, KyrCellManifoldGroup* group) {
  return KyrCreateCellManifoldVolatileDraftGroupNavigator(liveBody, group);
}

// The default of `where` is evaluated at the call, so the report points to the derived method that
// called and not to this one. The factory is only tested for null and never used otherwise.
bool KyrVolatileDraftGroupManifoldAttribute::IsEquivalentKind(const KyrManifoldAttribute& other,
                                                              KyrGeoFactory* factory,
                                                              const char* kindName,
                                                              std::source_location where) {
  if (!factory) {
    KyrOrxnull(where.file_name(), static_cast<int>(where.line()));
    return false;
  }
  // The cast is needed because HaveSameType takes a non-const reference, as the kind getters it
  // calls are not const.
  if (HaveSameType(const_cast<KyrManifoldAttribute&>(other))) return true;
  KyrOrxOutput::GetOut() << "Bodies Mapping Error : Attribute is not a " << kindName << "\n";
  return false;
}
