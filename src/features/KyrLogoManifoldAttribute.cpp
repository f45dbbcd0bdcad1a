/*
 * Records which cell manifolds form a logo and which ones support it, and carries that record
 * through streaming, cloning, comparison and printing. Clone and IsEquivalentTo consult the same
 * software level: below it a clone comes out empty, and the comparison stops at the kind of
 * attribute. Size and height are a cached pair behind one shared test, where 0 in both means not
 * computed. Stream and UnStream must keep the same field order.
 */
#include "KyrLogoManifoldAttribute.h"

#include "KyrFeatureAttributeKind.h"
#include "KyrCellManifoldLogoNavigator.h"
#include "KyrCloneManager.h"
#include "KyrFace.h"
#include "KyrFeatureImages.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "live/KyrCellManifold.h"

KYR_DEFINE_FEATURE_ATTRIBUTE_KIND(KyrLogoManifoldAttribute,
                                  (KyrManifoldAttribute::GetRootId(), KyrOrxAttrId::kRootMarker),
                                  KyrManifoldAttribute::GetRootId())

namespace {
constexpr const char* kName = "KyrLogoManifoldAttribute";
constexpr const char* kSupportLevel = "LogoRecognition_SelectSupportFromSkin";

// Writes one entry of a Dump list: the manifold's tag, then the tags of its faces in parentheses.
// A null manifold gets an empty face list.
void WriteManifold(KyrOrxOutput& out, KyrCellManifold* manifold) {
  out << KyrFeatureImages::TagOf(manifold) << " (Faces:";
  KyrListPtrKyrFace faces;
  if (manifold) {
    // FacesOf works on a list of manifolds, so the single manifold is wrapped in a list of one.
    KyrListPtrKyrCellManifold one;
    one.Append(manifold);
    KyrFeatureImages::FacesOf(one, faces);
  }
  for (KyrFace* face : faces) out << " " << KyrFeatureImages::TagOf(face);
  out << ")  ";
}
}  // namespace

KyrLogoManifoldAttribute::KyrLogoManifoldAttribute(KyrSoftwareConfiguration* configuration,
                                                   const KyrListPtrKyrCellManifold& logo,
                                                   const KyrListPtrKyrCellManifold& supports)
    : KyrManifoldAttribute(kName),
      logo_(logo),
      supports_(supports),
      configuration_(configuration) {}

KyrLogoManifoldAttribute::KyrLogoManifoldAttribute() : KyrManifoldAttribute(kName) {}

// The base is built with the name alone and the assignment below fills in the rest, so a new field
// has to be added only to operator= to be copied by both.
KyrLogoManifoldAttribute::KyrLogoManifoldAttribute(const KyrLogoManifoldAttribute& other)
    : KyrManifoldAttribute(kName) {
  *this = other;
}

KyrLogoManifoldAttribute& KyrLogoManifoldAttribute::operator=(
    const KyrLogoManifoldAttribute& other) {
  streamVersion_ = other.streamVersion_;
  logo_ = other.logo_;
  supports_ = other.supports_;
  configuration_ = other.configuration_;
  // The cached measurements travel with the copy, so a copy of a measured attribute answers
  // GetSize and GetHeight without a new computation.
  size_ = other.size_;
  height_ = other.height_;
  return *this;
}

KyrLogoManifoldAttribute::~KyrLogoManifoldAttribute() = default;

const KyrOrxAttrId& KyrLogoManifoldAttribute::GetOrxAttrId() const { return GetId(); }
const KyrOrxAttributeDef* KyrLogoManifoldAttribute::GetAttributeDefinition() const {
  return GetAttributeDef();
}

void KyrLogoManifoldAttribute::Stream(KyrOrxStream& stream) const {
  stream.OpenWriteStreamHeader(1);
  // The version goes first inside the header because UnStream decides from it whether the two
  // lists follow.
  stream.WriteShort(streamVersion_, "Stream version");
  KyrFeatureImages::StreamCellManifoldList(stream, logo_);
  KyrFeatureImages::StreamCellManifoldList(stream, supports_);
  stream.CloseWriteStreamHeader();
}

void KyrLogoManifoldAttribute::UnStream(KyrOrxStream& stream) {
  KyrStreamHeaderMark mark = stream.OpenReadStreamHeader(1);
  // Starts at -1, outside the accepted range, so a read that leaves the variable untouched is
  // reported like a bad version.
  short version = -1;
  stream.ReadShort(version, "Stream version");
  if (version < 0 || version > 2) KyrOrxnull(__FILE__, __LINE__);
  SetStreamVersion(version);
  // Versions 0 and 1 are accepted but no lists are read for them, and logo_ and supports_ keep
  // what they held. From version 2 on, the logo list comes before the support list, as in Stream.
  if (version >= 2) {
    KyrFeatureImages::UnStreamCellManifoldList(stream, logo_);
    KyrFeatureImages::UnStreamCellManifoldList(stream, supports_);
  }
  stream.CloseReadStreamHeader(mark);
}

// Makes a new attribute whose lists hold the manifolds that the clone manager gives for the
// original ones. The attribute's own configuration is preferred, and the manager's is used when it
// has none. The cached size and height are not handed over, so the clone starts without
// measurements.
KyrManifoldAttribute* KyrLogoManifoldAttribute::Clone(KyrCloneManager& manager) {
  KyrSoftwareConfiguration* configuration =
      configuration_ ? configuration_ : manager.GetSoftwareConfiguration();
  // The null test must stay first, since the level is asked of the configuration. With no
  // configuration, or a level below the threshold, the clone has no lists and no configuration.
  if (!configuration || configuration->GetOrxLevel(kSupportLevel) <
                            KyrOrxVersionLevel_LogoRecognition_SelectSupportFromSkin)
    return new KyrLogoManifoldAttribute;
  KyrListPtrKyrCellManifold logo, supports;
  // Empty lists are not passed to the clone manager; the local list is already empty.
  if (logo_.Size() != 0) logo = KyrFeatureImages::CloneCellManifolds(manager, logo_);
  if (supports_.Size() != 0) supports = KyrFeatureImages::CloneCellManifolds(manager, supports_);
  return new KyrLogoManifoldAttribute(configuration, logo, supports);
}

void KyrLogoManifoldAttribute::GetColor(int& red, int& green, int& blue) {
  red = 14;
  green = 13;
  blue = 10;
}

bool KyrLogoManifoldAttribute::AreSpecificDatasImagesEqualToParents(KyrCellManifoldGroupCarrier*) {
  KYR_NOT_YET_BUILT("KyrLogoManifoldAttribute::AreSpecificDatasImagesEqualToParents");
}

long KyrLogoManifoldAttribute::CreateImageAttribute(KyrListPtrKyrCellManifoldGroup&,
                                                    KyrCellManifoldGroup*, KyrCellManifoldsManager*,
                                                    KyrManifoldAttribute*&) {
  KYR_NOT_YET_BUILT("KyrLogoManifoldAttribute::CreateImageAttribute");
}

void KyrLogoManifoldAttribute::Dump(KyrOrxOutput& out) const {
  KyrManifoldAttribute::Dump(out);
  out << " |->Logo Attributes: \n";
  out << "\n      Logo Manifolds - tags: ";
  for (KyrCellManifold* manifold : logo_) WriteManifold(out, manifold);
  out << "\n      Support Manifolds of Logo - Nb Support = " << supports_.Size() << " - tags: ";
  // The count above is the full one, while the loop below stops at 10. With 12 supports it prints
  // 12, then this warning, then supports 1 to 10.
  if (supports_.Size() > 10) out << " Warning : display only " << 10 << "supports.";
  // These lists are indexed from 1, so the last valid index is Size() itself.
  for (int i = 1; i <= supports_.Size() && i <= 10; ++i) WriteManifold(out, supports_[i]);
}

// Compares the kind of attribute and, from the threshold level on, the number of supports. Which
// manifolds are in the lists is not compared, and neither is the logo list: two attributes with 3
// supports each are equivalent, while 3 against 2 is a mismatch that is written to the output. The
// factory is required but serves only for the null test.
bool KyrLogoManifoldAttribute::IsEquivalentTo(const KyrManifoldAttribute& other,
                                              KyrGeoFactory* factory) {
  if (!factory) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  // The conversion method is not const, hence the cast; the other attribute is only read here.
  auto* logo = const_cast<KyrManifoldAttribute&>(other).GetAsLogoManifoldAttribute();
  if (!logo) {
    KyrOrxOutput::GetOut() << "Bodies Mapping Error : Attribute is not a KyrLogoManifoldAttribute"
                           << "\n";
    return false;
  }
  KyrSoftwareConfiguration* configuration = configuration_ ? configuration_ : logo->configuration_;
  // Below this level Clone drops the lists, so a difference in their sizes would say nothing and
  // the attributes count as equivalent.
  if (!configuration || configuration->GetOrxLevel(kSupportLevel) <
                            KyrOrxVersionLevel_LogoRecognition_SelectSupportFromSkin)
    return true;
  if (supports_.Size() != logo->supports_.Size()) {
    KyrOrxOutput::GetOut()
        << "Bodies Mapping Error : Number of support faces in KyrLogoManifoldAttribute do not map"
        << "\n";
    return false;
  }
  return true;
}

bool KyrLogoManifoldAttribute::HaveSameType(KyrManifoldAttribute& other) {
  return other.GetAsLogoManifoldAttribute() != nullptr;
}

KyrCellManifoldGroupNavigator* KyrLogoManifoldAttribute::CreateGroupNavigator(
    KyrLiveBody* liveBody, KyrTopData*, KyrCellManifoldGroup* group) {
  return KyrCreateCellManifoldLogoNavigator(liveBody, group);
}

bool KyrLogoManifoldAttribute::CompareFaceLists(const KyrListPtrKyrFace&,
                                                const KyrListPtrKyrFace&) {
  KYR_NOT_YET_BUILT("KyrLogoManifoldAttribute::CompareFaceLists");
}

short KyrLogoManifoldAttribute::CompareCells(KyrCell*, KyrCell*) {
  KYR_NOT_YET_BUILT("KyrLogoManifoldAttribute::CompareCells");
}

// Both values come from one computation; a failed one leaves both 0 and runs again next time.
double KyrLogoManifoldAttribute::GetSize(KyrLiveBody* liveBody) {
  // One nonzero value is enough to show that the pair was computed: with size 0 and height 2, this
  // answers 0 without computing again.
  if (size_ != 0.0 || height_ != 0.0) return size_;
  ComputeSizeAndHeight(liveBody);
  return size_;
}

double KyrLogoManifoldAttribute::GetHeight(KyrLiveBody* liveBody) {
  if (size_ != 0.0 || height_ != 0.0) return height_;
  ComputeSizeAndHeight(liveBody);
  return height_;
}

void KyrLogoManifoldAttribute::ComputeSizeAndHeight(KyrLiveBody*) {
  // Repeats the getters' test, so a direct call does not recompute a pair that is already there.
  if (size_ != 0.0 || height_ != 0.0) return;
  KYR_NOT_YET_BUILT("KyrGMLiveLogoUtilities::GetCandidateSizeAndHeight");
}
