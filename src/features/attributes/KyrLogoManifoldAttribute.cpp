/*
 * Keeps the cell manifolds of a logo and of its support together, and carries them through
 * writing, cloning and the making of image attributes. The software configuration gates part of
 * the work: below the support-selection level, or without a configuration, a clone comes out empty
 * and two logos compare as equivalent without a look at their supports. The attribute holds its
 * own reference to that configuration, which constructor, assignment and destructor keep balanced.
 * Size and height are measured together from the faces of both lists on request, and the pair 0, 0
 * stands for not measured yet.
 */
#include "KyrLogoManifoldAttribute.h"

#include "KyrCellManifoldGroupCarrier.h"
#include "KyrCellManifoldLogoNavigator.h"
#include "KyrCellManifoldsManager.h"
#include "KyrCloneManager.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFeatureAttributeKind.h"
#include "KyrFeatureCellComparison.h"
#include "KyrFeatureImages.h"
#include "KyrGMLiveLogoUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrMatchLists.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldGroups.h"

// The parenthesised argument is one expression: the comma evaluates GetRootId() first and yields
// kRootMarker. The root kind is the parent of the logo kind.
KYR_DEFINE_FEATURE_ATTRIBUTE_KIND(KyrLogoManifoldAttribute,
                                  (KyrManifoldAttribute::GetRootId(), KyrOrxAttrId::kRootMarker),
                                  KyrManifoldAttribute::GetRootId())

namespace {
constexpr const char* kName = "KyrLogoManifoldAttribute";
// Clone and IsEquivalentTo both look up this level and must go on testing the same one, or a clone
// could drop supports that the comparison still counts.
constexpr const char* kSupportLevel = "LogoRecognition_SelectSupportFromSkin";

void WriteManifold(KyrOrxOutput& out, KyrCellManifold* manifold) {
  out << KyrFeatureImages::TagOf(manifold) << " (Faces:";
  KyrListPtrKyrFace faces;
  // A null manifold still gets its tag entry, followed by an empty face list.
  if (manifold) {
    KyrListPtrKyrCellManifold one;
    one.Append(manifold);
    KyrFeatureImages::FacesOf(one, faces);
  }
  // The first face gets no separator: two faces tagged 12 and 15 come out as "(Faces:12 15)".
  const char* separator = "";
  for (KyrFace* face : faces) {
    out << separator << KyrFeatureImages::TagOf(face);
    separator = " ";
  }
  out << ")  ";
}
}  // namespace

KyrLogoManifoldAttribute::KyrLogoManifoldAttribute(KyrSoftwareConfiguration* configuration,
                                                   const KyrListPtrKyrCellManifold& logo,
                                                   const KyrListPtrKyrCellManifold& supports)
    : KyrManifoldAttribute(kName),
      logo_(logo),
      supports_(supports),
      configuration_(configuration) {
  // Paired with the Release in the destructor. Clones and images are built through this
  // constructor too, so each of them takes a reference of its own.
  if (configuration_) configuration_->AddRef();
}

KyrLogoManifoldAttribute::KyrLogoManifoldAttribute() : KyrManifoldAttribute(kName) {}

// The members start from their defaults, so the assignment finds a null configuration_ and has
// nothing to release.
KyrLogoManifoldAttribute::KyrLogoManifoldAttribute(const KyrLogoManifoldAttribute& other)
    : KyrManifoldAttribute(kName) {
  *this = other;
}

KyrLogoManifoldAttribute& KyrLogoManifoldAttribute::operator=(
    const KyrLogoManifoldAttribute& other) {
  streamVersion_ = other.streamVersion_;
  logo_ = other.logo_;
  supports_ = other.supports_;
  // Taken before the own one goes, so that assigning a logo to itself keeps it.
  if (other.configuration_) other.configuration_->AddRef();
  if (configuration_) configuration_->Release();
  configuration_ = other.configuration_;
  size_ = other.size_;
  height_ = other.height_;
  return *this;
}

KyrLogoManifoldAttribute::~KyrLogoManifoldAttribute() {
  if (configuration_) configuration_->Release();
}

const KyrOrxAttrId& KyrLogoManifoldAttribute::GetOrxAttrId() const { return GetId(); }
const KyrOrxAttributeDef* KyrLogoManifoldAttribute::GetAttributeDefinition() const {
  return GetAttributeDef();
}

void KyrLogoManifoldAttribute::Stream(KyrOrxStream& stream) const {
  stream.OpenWriteStreamHeader(1);
  // The version goes first because UnStream decides from it whether to read the two lists. Their
  // order, logo before supports, must stay the same on both sides.
  stream.WriteShort(streamVersion_, "Stream version");
  KyrFeatureImages::StreamCellManifoldList(stream, logo_);
  KyrFeatureImages::StreamCellManifoldList(stream, supports_);
  stream.CloseWriteStreamHeader();
}

void KyrLogoManifoldAttribute::UnStream(KyrOrxStream& stream) {
  KyrStreamHeaderMark mark = stream.OpenReadStreamHeader(1);
  short version = -1;
  stream.ReadShort(version, "Stream version");
  if (version < 0 || version > 2) KyrOrxnull(__FILE__, __LINE__);
  SetStreamVersion(version);
  // For version 0 or 1 both lists stay as they were, empty in a newly built attribute, and the
  // header is closed straight after the version.
  if (version >= 2) {
    KyrFeatureImages::UnStreamCellManifoldList(stream, logo_);
    KyrFeatureImages::UnStreamCellManifoldList(stream, supports_);
  }
  stream.CloseReadStreamHeader(mark);
}

KyrManifoldAttribute* KyrLogoManifoldAttribute::CreateImageManifoldAttribute(
    KyrLiveBody*, const KyrListPtrKyrManifoldAttribute&) {
  return nullptr;
}

KyrManifoldAttribute* KyrLogoManifoldAttribute::Clone(KyrCloneManager& manager) {
  // An own configuration wins over the manager's. The one chosen here decides the level and is
  // also handed to the clone.
  KyrSoftwareConfiguration* configuration =
      configuration_ ? configuration_ : manager.GetSoftwareConfiguration();
  if (!configuration || configuration->GetOrxLevel(kSupportLevel) <
                            KyrOrxVersionLevel_LogoRecognition_SelectSupportFromSkin)
    return new KyrLogoManifoldAttribute;
  KyrListPtrKyrCellManifold logo, supports;
  if (logo_.Size() != 0) logo = KyrFeatureImages::CloneCellManifolds(manager, logo_);
  if (supports_.Size() != 0) supports = KyrFeatureImages::CloneCellManifolds(manager, supports_);
  // Size and height are not passed on, so the clone measures them again when asked.
  return new KyrLogoManifoldAttribute(configuration, logo, supports);
}

void KyrLogoManifoldAttribute::GetColor(int& red, int& green, int& blue) {
  red = 14;
  green = 13;
  blue = 10;
}

// Tells whether the supports came through the operation unchanged: their images through the
// carrier's journal must be the same manifolds, in whatever order. With supports A and B, images B
// and A give common 2 and true, while A and C give common 1 and false.
bool KyrLogoManifoldAttribute::AreSpecificDatasImagesEqualToParents(
    KyrCellManifoldGroupCarrier* carrier) {
  if (!carrier) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  KyrListPtrKyrCellManifold images;
  KyrGMTessformUtilities::GetImageCellManifold(supports_, carrier->GetCellManifoldJournal(), images,
                                               0);
  int common = 0;
  for (KyrCellManifold* manifold : supports_)
    if (images.Locate(manifold) > 0) ++common;
  // The image count is tested as well because common counts only the parents found again: support
  // A with images A and C has common 1 but two images, so the answer is false.
  return supports_.Size() == images.Size() && supports_.Size() == common;
}

// Builds the attribute of the image group. The logo manifolds are read from the leaves of that
// group, while the supports are followed from supports_ through the manager's journal.
long KyrLogoManifoldAttribute::CreateImageAttribute(KyrListPtrKyrCellManifoldGroup&,
                                                    KyrCellManifoldGroup* image,
                                                    KyrCellManifoldsManager* manager,
                                                    KyrManifoldAttribute*& result) {
  KyrListPtrKyrCellManifold logo;
  // A null image group gives an empty logo list; a null manager leaves the journal null and ends
  // in the throw below.
  if (image) image->GetLeaves(logo);
  KyrOrxJournalList* journal = manager ? manager->GetCellManifoldJournal() : nullptr;
  if (!journal) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  KyrListPtrKyrCellManifold supports;
  KyrGMTessformUtilities::GetImageCellManifold(supports_, journal, supports, 0);
  // The new attribute starts with size and height at 0, so the image is measured afresh instead of
  // inheriting the values of its parent.
  result = new KyrLogoManifoldAttribute(configuration_, logo, supports);
  if (!result) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  return 0;
}

void KyrLogoManifoldAttribute::Dump(KyrOrxOutput& out) const {
  KyrManifoldAttribute::Dump(out);
  out << " |->Logo Attributes: \n";
  out << "\n      Logo Manifolds - tags: ";
  for (KyrCellManifold* manifold : logo_) WriteManifold(out, manifold);
  out << "\n      Support Manifolds of Logo - Nb Support = " << supports_.Size() << " - tags: ";
  // With 12 supports the count shows 12, the warning appears and supports 1 to 10 are written; the
  // list is indexed from 1.
  if (supports_.Size() > 10) out << " Warning : display only " << 10 << "supports.";
  for (int i = 1; i <= supports_.Size() && i <= 10; ++i) WriteManifold(out, supports_[i]);
}

bool KyrLogoManifoldAttribute::IsEquivalentTo(const KyrManifoldAttribute& other,
                                              KyrGeoFactory* factory) {
  if (!factory) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  // The cast only serves the accessor, which is not const. A null result means an attribute of
  // another kind.
  auto* logo = const_cast<KyrManifoldAttribute&>(other).GetAsLogoManifoldAttribute();
  if (!logo) {
    KyrOrxOutput::GetOut() << "Bodies Mapping Error : Attribute is not a KyrLogoManifoldAttribute"
                           << "\n";
    return false;
  }
  // The other logo's configuration stands in when this one has none. With neither, or below the
  // level, being a logo is enough.
  KyrSoftwareConfiguration* configuration = configuration_ ? configuration_ : logo->configuration_;
  if (!configuration || configuration->GetOrxLevel(kSupportLevel) <
                            KyrOrxVersionLevel_LogoRecognition_SelectSupportFromSkin)
    return true;
  if (supports_.Size() != logo->supports_.Size()) {
    KyrOrxOutput::GetOut()
        << "Bodies Mapping Error : Number of support faces in KyrLogoManifoldAttribute do not map"
        << "\n";
    return false;
  }
  // Equal support counts are enough for two logos to map.
  return true;
}

// Compares the kind only, without looking at supports or configuration.
bool KyrLogoManifoldAttribute::HaveSameType(KyrManifoldAttribute& other) {
  return other.GetAsLogoManifoldAttribute() != nullptr;
}

KyrCellManifoldGroupNavigator* KyrLogoManifoldAttribute::CreateGroupNavigator(
    KyrLiveBody* liveBody, KyrTopData*, KyrCellManifoldGroup* group) {
  return KyrCreateCellManifoldLogoNavigator(liveBody, group);
}

// Two faces match only when CompareCells returns exactly 1, and a null first face matches nothing.
// The output callback has an empty body, so it writes no message.
bool KyrLogoManifoldAttribute::CompareFaceLists(const KyrListPtrKyrFace& first,
                                                const KyrListPtrKyrFace& second) {
  return KyrMatchLists(
      first, second, [&](KyrFace* f, KyrFace* g) { return f && CompareCells(f, g) == 1; }, true,
      [](KyrOrxOutput&) {}, __FILE__, __LINE__);
}

short KyrLogoManifoldAttribute::CompareCells(KyrCell* first, KyrCell* second) {
  // The minimum distance runs with a configuration of the current level, made for it.
  auto* configuration = new KyrSoftwareConfiguration;
  short same = 0;
  // This method must give back the reference it got with the new configuration. The catch does so
  // when the comparison throws, then passes the exception on; the Release after the block serves
  // the normal path.
  try {
    same = KyrFeatureCellComparison::CompareCells(first, second, configuration);
  } catch (...) {
    configuration->Release();
    throw;
  }
  configuration->Release();
  return same;
}

// Both values come from one computation; a failed one leaves both 0 and runs again next time.
double KyrLogoManifoldAttribute::GetSize(KyrLiveBody* liveBody) {
  // One nonzero value marks both as measured: size 5 with height 0 is returned as it stands,
  // without a second run.
  if (size_ != 0.0 || height_ != 0.0) return size_;
  ComputeSizeAndHeight(liveBody);
  return size_;
}

double KyrLogoManifoldAttribute::GetHeight(KyrLiveBody* liveBody) {
  if (size_ != 0.0 || height_ != 0.0) return height_;
  ComputeSizeAndHeight(liveBody);
  return height_;
}

void KyrLogoManifoldAttribute::ComputeSizeAndHeight(KyrLiveBody* liveBody) {
  if (size_ != 0.0 || height_ != 0.0) return;
  KyrBody* body = liveBody ? liveBody->GetBody() : nullptr;
  if (!body) KyrOrxnull(__FILE__, __LINE__);
  KyrListPtrKyrFace logoFaces, supportFaces;
  KyrGMTessformUtilities::GetFaces(logo_, logoFaces);
  KyrGMTessformUtilities::GetFaces(supports_, supportFaces);
  // Locals take the results, so whatever a failed call leaves in them does not reach the members,
  // where a nonzero value would pass for a finished measure.
  double size = 0.0, height = 0.0;
  KyrGMLiveLogoUtilities utilities(configuration_);
  if (!utilities.GetCandidateSizeAndHeight(body, logoFaces, supportFaces, size, height)) {
    // A failed measure is tried again on the next request.
    size_ = height_ = 0.0;
    return;
  }
  size_ = size;
  height_ = height;
}
