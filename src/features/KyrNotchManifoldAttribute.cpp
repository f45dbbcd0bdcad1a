/*
 * Specialises the extrusion attribute for notches by adding a type, an end wall type and lazily
 * computed depth, length and width. Direction and manifold lists stay with the base class, so
 * streaming, cloning and printing combine a base call with the notch's own fields. Length and
 * width share one computed flag and depth has another; a value may be used only when its flag is
 * set. Images are built by passing the four manifold lists through a journal.
 */
#include "KyrNotchManifoldAttribute.h"

#include "KyrFeatureAttributeKind.h"
#include "KyrCellManifoldNotchNavigator.h"
#include "KyrError.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrTopOpIntError.h"
#include "KyrtfoCreateInvalidInternalDataError.h"

// The last argument is the extrusion attribute's id, in line with the C++ base class, where an
// attribute placed directly under the root gives the root id.
KYR_DEFINE_FEATURE_ATTRIBUTE_KIND(KyrNotchManifoldAttribute,
                                  KyrExtrusionManifoldAttribute::KyrOrxAttrIdSecureInit(),
                                  KyrExtrusionManifoldAttribute::GetId())

namespace {
constexpr const char* kName = "KyrNotchManifoldAttribute";
}  // namespace

KyrNotchManifoldAttribute::KyrNotchManifoldAttribute(KyrSoftwareConfiguration* configuration,
                                                     const KyrMathVector& direction,
                                                     const KyrListPtrKyrCellManifold& extrusions,
                                                     const KyrListPtrKyrCellManifold& supports,
                                                     const KyrListPtrKyrCellManifold& ends,
                                                     const KyrListPtrKyrCellManifold& exits)
    : KyrExtrusionManifoldAttribute(configuration, direction, extrusions, supports, ends, exits,
                                    kName) {}

KyrNotchManifoldAttribute::KyrNotchManifoldAttribute(KyrSoftwareConfiguration* configuration,
                                                     const KyrMathVector& direction,
                                                     const KyrListPtrKyrFace& extrusions,
                                                     const KyrListPtrKyrFace& supports,
                                                     const KyrListPtrKyrFace& ends,
                                                     const KyrListPtrKyrFace& exits)
    : KyrExtrusionManifoldAttribute(configuration, direction, extrusions, supports, ends, exits,
                                    kName) {}

KyrNotchManifoldAttribute::KyrNotchManifoldAttribute() : KyrExtrusionManifoldAttribute(kName) {}

KyrNotchManifoldAttribute::~KyrNotchManifoldAttribute() = default;

const KyrOrxAttrId& KyrNotchManifoldAttribute::GetOrxAttrId() const { return GetId(); }
const KyrOrxAttributeDef* KyrNotchManifoldAttribute::GetAttributeDefinition() const {
  return GetAttributeDef();
}

void KyrNotchManifoldAttribute::Stream(KyrOrxStream& stream) const {
  KyrExtrusionManifoldAttribute::Stream(stream);
  // The reader opens the block only above version 4: an attribute read from an older record is
  // written back without it.
  if (streamVersion_ <= 4) return;
  // The order, type and then end wall type, is the one UnStream reads.
  stream.OpenWriteStreamHeader(1);
  stream.WriteShort(static_cast<short>(type_), "");
  stream.WriteShort(static_cast<short>(endWallType_), "");
  stream.CloseWriteStreamHeader();
}

void KyrNotchManifoldAttribute::UnStream(KyrOrxStream& stream) {
  // The base record was written first and must be read first; the version tests below come after
  // it for that reason.
  KyrExtrusionManifoldAttribute::UnStream(stream);
  if (streamVersion_ <= 4) return;
  KyrStreamHeaderMark mark = stream.OpenReadStreamHeader(1);
  short type = 0;
  stream.ReadShort(type, "");
  type_ = type;
  // The end wall type is read only from version 13 on. A version 9 record gives the type alone and
  // leaves endWallType_ as it was; a version 4 record has already returned above and gives
  // neither.
  if (streamVersion_ >= 13) {
    short endWall = 0;
    stream.ReadShort(endWall, "");
    endWallType_ = endWall;
  }
  stream.CloseReadStreamHeader(mark);
}

// Builds an empty notch, copies the notch's own fields here and leaves the extrusion part to
// CloneData, which works with the clone manager.
KyrManifoldAttribute* KyrNotchManifoldAttribute::Clone(KyrCloneManager& manager) {
  auto* clone = new KyrNotchManifoldAttribute;
  if (!clone) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  clone->type_ = type_;
  clone->endWallType_ = endWallType_;
  // Length and width are copied only together with their flag, so the clone never shows as
  // computed what the original had not computed. Depth follows the same rule under its own flag.
  if (widthLengthComputed_) {
    clone->widthLengthComputed_ = true;
    clone->length_ = length_;
    clone->width_ = width_;
  }
  if (depthComputed_) {
    clone->depthComputed_ = true;
    clone->depth_ = depth_;
  }
  CloneData(manager, *clone);
  return clone;
}

long KyrNotchManifoldAttribute::CreateImageAttribute(KyrListPtrKyrCellManifoldGroup&,
                                                     KyrCellManifoldGroup*,
                                                     KyrCellManifoldsManager* manager,
                                                     KyrManifoldAttribute*& result) {
  // An image is made only from an attribute with exactly one prototype; 0 or 2 of them raise the
  // error, and result is left untouched.
  if (prototypes_.Size() != 1) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  result = CreateImageThroughJournal(JournalOf(manager));
  return 0;
}

// Maps the four manifold lists through the journal and builds a new notch from them with the same
// configuration and direction. The cached depth, length and width are not passed on. The caller
// receives the new object.
KyrNotchManifoldAttribute* KyrNotchManifoldAttribute::CreateImageThroughJournal(
    KyrOrxJournalList* journal) const {
  KyrListPtrKyrCellManifold extrusions, supports, ends, exits;
  ImageThroughJournal(journal, extrusions, supports, ends, exits);
  auto* image =
      new KyrNotchManifoldAttribute(configuration_, direction_, extrusions, supports, ends, exits);
  if (!image) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  return image;
}

void KyrNotchManifoldAttribute::Dump(KyrOrxOutput& out) const {
  KyrExtrusionManifoldAttribute::Dump(out);
  static const char* const kTypes[] = {"Unknown", "Notch non debouchant", "Notch debouchant"};
  // The range test protects the table index: type 1 prints "Notch non debouchant", and a value
  // outside 0 to 2 prints no type line.
  if (type_ >= 0 && type_ <= 2) out << "\n      Type: " << kTypes[type_];
  // The getters may compute and store their values, so they are not const and this const method
  // has to cast. Printing can therefore change the cache and can throw whatever the getters throw.
  auto& self = const_cast<KyrNotchManifoldAttribute&>(*this);
  out << "\n      Depth:  " << self.GetDepth();
  out << "\n      Length: " << self.GetLength();
  out << "\n      Width:  " << self.GetWidth();
}

double KyrNotchManifoldAttribute::GetDepth() {
  if (!depthComputed_) KYR_NOT_YET_BUILT("KyrNotchManifoldAttribute::GetDepth");
  return depth_;
}

double KyrNotchManifoldAttribute::GetLength() {
  ComputeWidthLength();
  return length_;
}

double KyrNotchManifoldAttribute::GetWidth() {
  ComputeWidthLength();
  return width_;
}

// Fills length_ and width_ on first use for both getters, so asking for one also settles the
// other.
void KyrNotchManifoldAttribute::ComputeWidthLength() {
  if (widthLengthComputed_) return;
  ComputeWidthLength_v1();
  // Set only once the computation has returned. If it throws, the flag stays false and the next
  // call tries again.
  widthLengthComputed_ = true;
}

void KyrNotchManifoldAttribute::ComputeWidthLength_v1() {
  // Shared way out for input the computation does not accept; it throws, so nothing after a call
  // to it runs.
  auto refuse = []() {
    KYR_THROW(KyrTopOpIntError(51, "TopOpIntInvalidInput", "KyrTopologicalOperators"));
  };
  // Only end wall type 2 is accepted, and this is tested before the extrusion manifolds are
  // collected. An empty list of those is refused in the same way.
  if (endWallType_ != 2) refuse();
  KyrListPtrKyrCellManifold extrusions;
  GetExtrManifolds(extrusions);
  if (extrusions.Size() == 0) refuse();
  KYR_NOT_YET_BUILT("KyrNotchManifoldAttribute::ComputeWidthLength_v1 (the walls' geometry)");
}

KyrCellManifoldGroupNavigator* KyrNotchManifoldAttribute::CreateGroupNavigator(
    KyrLiveBody* liveBody, KyrTopData*, KyrCellManifoldGroup* group) {
  return KyrCreateCellManifoldNotchNavigator(liveBody, group);
}
