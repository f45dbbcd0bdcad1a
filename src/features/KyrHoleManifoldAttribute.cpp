/*
 * Describes a recognized hole: it adds a hole type, intermediate faces and a cached extra depth to
 * the direction, prototypes and manifold lists held by the extrusion attribute. The hole type
 * steers nearly everything here, from the parameter queries to the printed text and the comparison
 * of two holes. The stream version decides which fields are written and read, and also which faces
 * count as intermediate. Copies come about in two ways, by Clone through a clone manager and by an
 * image built through a journal. Parameter queries clear their outputs first and report a wrong
 * hole type by a nonzero code.
 */
#include "KyrHoleManifoldAttribute.h"

#include "KyrFeatureAttributeKind.h"
#include "KyrCellManifoldHoleNavigator.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFeatureImages.h"
#include "KyrGMTessformUtilities.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrPlane.h"
#include "KyrPrototypeExtrusion.h"
#include "KyrTopObjInternalError.h"
#include "KyrtfoCreateInvalidInternalDataError.h"

KYR_DEFINE_FEATURE_ATTRIBUTE_KIND(KyrHoleManifoldAttribute,
                                  KyrExtrusionManifoldAttribute::KyrOrxAttrIdSecureInit(),
                                  KyrExtrusionManifoldAttribute::GetId())

namespace {
constexpr const char* kName = "KyrHoleManifoldAttribute";
// Where long has 64 bits this value is positive, so a caller must compare the result with 0 and
// not test its sign.
constexpr long kFailure = 0x80004005L;
}  // namespace

KyrHoleManifoldAttribute::KyrHoleManifoldAttribute(
    KyrSoftwareConfiguration* configuration, const KyrMathVector& direction,
    const KyrListPtrKyrCellManifold& extrusions, const KyrListPtrKyrCellManifold& supports,
    const KyrListPtrKyrCellManifold& ends, const KyrListPtrKyrCellManifold& exits, KyrHoleType type)
    : KyrExtrusionManifoldAttribute(configuration, direction, extrusions, supports, ends, exits,
                                    kName),
      holeType_(type) {}

KyrHoleManifoldAttribute::KyrHoleManifoldAttribute(KyrSoftwareConfiguration* configuration,
                                                   const KyrMathVector& direction,
                                                   const KyrListPtrKyrFace& extrusions,
                                                   const KyrListPtrKyrFace& supports,
                                                   const KyrListPtrKyrFace& ends,
                                                   const KyrListPtrKyrFace& exits, KyrHoleType type)
    : KyrExtrusionManifoldAttribute(configuration, direction, extrusions, supports, ends, exits,
                                    kName),
      holeType_(type) {}

// The form that takes over prototypes, which can carry transition manifolds, and keeps support and
// end dress-ups apart from the supports and ends. CreateImageThroughJournal builds its result with
// it.
KyrHoleManifoldAttribute::KyrHoleManifoldAttribute(
    KyrSoftwareConfiguration* configuration, const KyrMathVector& direction,
    const KyrListPtrKyrPrototypeExtrusion& prototypes, const KyrListPtrKyrCellManifold& supports,
    const KyrListPtrKyrCellManifold& supportDressUps, const KyrListPtrKyrCellManifold& ends,
    const KyrListPtrKyrCellManifold& endDressUps, const KyrListPtrKyrCellManifold& exits,
    KyrHoleType type)
    : KyrExtrusionManifoldAttribute(configuration, direction, prototypes, supports, supportDressUps,
                                    ends, endDressUps, exits, kName),
      holeType_(type) {}

// Clone starts from this bare form and fills in the fields afterwards.
KyrHoleManifoldAttribute::KyrHoleManifoldAttribute() : KyrExtrusionManifoldAttribute(kName) {}

KyrHoleManifoldAttribute::~KyrHoleManifoldAttribute() = default;

const KyrOrxAttrId& KyrHoleManifoldAttribute::GetOrxAttrId() const { return GetId(); }
const KyrOrxAttributeDef* KyrHoleManifoldAttribute::GetAttributeDefinition() const {
  return GetAttributeDef();
}

// The layout depends on the version and must match UnStream step by step. Below 3 nothing follows
// the base data. Versions 3 to 5 write a header and a face list, and from 6 on the hole type
// stands before that list. At version 4, for example, no type is written, while at version 6 a
// short comes first.
void KyrHoleManifoldAttribute::Stream(KyrOrxStream& stream) const {
  KyrExtrusionManifoldAttribute::Stream(stream);
  if (streamVersion_ < 3) return;
  stream.OpenWriteStreamHeader(1);
  if (streamVersion_ >= 6) stream.WriteShort(static_cast<short>(holeType_), "");
  // The list is written empty, but its place has to stay, as UnStream reads a face list at this
  // point for every version from 3 on.
  StreamFaceList(stream, KyrListPtrKyrFace());
  stream.CloseWriteStreamHeader();
}

// Reads in the order Stream writes. The base part has to come first because it precedes the hole's
// own header in the stream. For versions below 6 no type is read and holeType_ keeps the value it
// had.
void KyrHoleManifoldAttribute::UnStream(KyrOrxStream& stream) {
  KyrExtrusionManifoldAttribute::UnStream(stream);
  if (streamVersion_ < 3) return;
  // The mark ties the closing call to this header, so both have to stay in the same pass through
  // the function.
  KyrStreamHeaderMark mark = stream.OpenReadStreamHeader(1);
  if (streamVersion_ >= 6) {
    short type = 0;
    stream.ReadShort(type, "");
    holeType_ = static_cast<KyrHoleType>(type);
  }
  UnStreamFaceList(stream, intermediateFaces_);
  stream.CloseReadStreamHeader(mark);
}

// The hole's own fields are copied here and CloneData fills in the inherited ones, so a new field
// of this class has to be added by hand. The faces go through the manager because the clone must
// refer to cloned faces, not to those of the source.
KyrManifoldAttribute* KyrHoleManifoldAttribute::Clone(KyrCloneManager& manager) {
  auto* clone = new KyrHoleManifoldAttribute;
  if (!clone) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  clone->holeType_ = holeType_;
  clone->additionalDepth_ = additionalDepth_;
  // Depth and flag belong together: with the flag set, GetAdditionalDepth returns the copied
  // number without computing anything.
  clone->additionalDepthComputed_ = additionalDepthComputed_;
  clone->intermediateFaces_ = KyrFeatureImages::CloneFaces(manager, intermediateFaces_);
  CloneData(manager, *clone);
  return clone;
}

// The result is 0 whenever the call returns; a failure to build the image leaves as an exception.
// The two group arguments play no part, as only the manager's journal is needed.
long KyrHoleManifoldAttribute::CreateImageAttribute(KyrListPtrKyrCellManifoldGroup&,
                                                    KyrCellManifoldGroup*,
                                                    KyrCellManifoldsManager* manager,
                                                    KyrManifoldAttribute*& result) {
  result = CreateImageThroughJournal(JournalOf(manager));
  return 0;
}

// Direction and hole type are taken over unchanged, while the prototypes and the five manifold
// lists are first mapped through the journal. The cached depth is not handed on to the image.
KyrHoleManifoldAttribute* KyrHoleManifoldAttribute::CreateImageThroughJournal(
    KyrOrxJournalList* journal) const {
  KyrListPtrKyrPrototypeExtrusion prototypes;
  KyrListPtrKyrCellManifold supports, supportDressUps, ends, endDressUps, exits;
  ImageThroughJournal(journal, prototypes, supports, supportDressUps, ends, endDressUps, exits);
  auto* image = new KyrHoleManifoldAttribute(configuration_, direction_, prototypes, supports,
                                             supportDressUps, ends, endDressUps, exits, holeType_);
  if (!image) {
    // The constructor has not taken the prototypes in this case, so they still belong to this
    // function and must be deleted before the throw.
    for (KyrPrototypeExtrusion* prototype : prototypes) delete prototype;
    KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  }
  return image;
}

// The stored list is consulted only while the attribute has no prototypes; otherwise
// GetIntermediateFaces answers from the first prototype and ignores it.
void KyrHoleManifoldAttribute::SetIntermediateFaces(const KyrListPtrKyrFace& faces) {
  intermediateFaces_ = faces;
}

// The answer replaces whatever the caller's list held. Prototypes take precedence over the stored
// list, and only the first one is asked, for the transition faces of both its ends. A null first
// prototype contributes nothing and does not fall back to the stored list.
void KyrHoleManifoldAttribute::GetIntermediateFaces(KyrListPtrKyrFace& faces) {
  faces.RemoveAll();
  if (prototypes_.Size() > 0) {
    KyrPrototypeExtrusion* first = prototypes_[1];
    if (!first) {
      KyrOrxnull(__FILE__, __LINE__);
    } else {
      KyrListPtrKyrCellManifold transitions;
      KyrListPtrKyrFace own;
      first->GetTransitionManifolds1(transitions);
      KyrFeatureImages::FacesOf(transitions, own);
      faces.Append(own);
      first->GetTransitionManifolds2(transitions);
      KyrFeatureImages::FacesOf(transitions, own);
      faces.Append(own);
    }
  } else {
    faces.Append(intermediateFaces_);
  }
  // The version test keeps the answer for older data as it was. A countersunk hole at version 10
  // gives only the faces gathered above, and at version 11 those of its support dress-ups are
  // added. This applies with and without prototypes.
  if (streamVersion_ >= 11 && holeType_ == CounterSink) {
    KyrListPtrKyrFace own;
    KyrFeatureImages::FacesOf(supportDressUps_, own);
    faces.Append(own);
  }
}

long KyrHoleManifoldAttribute::GetSimpleHoleParameters(double& diameter) {
  diameter = 0.0;
  if (holeType_ != Simple) return kFailure;
  try {
    diameter = 2.0 * GetRadius();
  } catch (KyrError& error) {
    // This one kind of error is passed on to the caller. Any other is flushed and becomes a
    // failure code, with the diameter still 0 because the assignment did not take place.
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    return kFailure;
  }
  return 0;
}

long KyrHoleManifoldAttribute::GetTaperedHoleParameters(double& diameter, double& angle) {
  // Cleared before the type test, so a caller who ignores the failure code reads zeros and not
  // leftovers.
  diameter = angle = 0.0;
  if (holeType_ != Tapered) return kFailure;
  KYR_NOT_YET_BUILT("KyrHoleManifoldAttribute::GetTaperedHoleParameters (the cone)");
}

long KyrHoleManifoldAttribute::GetCountersunkHoleParameters(double& primaryDiameter,
                                                            double& countersinkAngle) {
  primaryDiameter = countersinkAngle = 0.0;
  if (holeType_ != CounterSink) return kFailure;
  KYR_NOT_YET_BUILT("KyrHoleManifoldAttribute::GetCountersunkHoleParameters (the countersink)");
}

long KyrHoleManifoldAttribute::GetCounterboredHoleParameters(double& primaryDiameter,
                                                             double& counterboreDiameter) {
  primaryDiameter = counterboreDiameter = 0.0;
  // A hole of another type is only reported: the diameters are still computed.
  if (holeType_ != CounterBored) KyrOrxnull(__FILE__, __LINE__);
  KYR_NOT_YET_BUILT("KyrHoleManifoldAttribute::GetCounterboredHoleParameters (the two steps)");
}

long KyrHoleManifoldAttribute::GetCounterdrilledHoleParameters(double& primaryDiameter,
                                                               double& counterdrillDiameter,
                                                               double& angle) {
  primaryDiameter = counterdrillDiameter = angle = 0.0;
  if (holeType_ != CounterDrilled) return kFailure;
  KYR_NOT_YET_BUILT("KyrHoleManifoldAttribute::GetCounterdrilledHoleParameters (the two steps)");
}

long KyrHoleManifoldAttribute::GetHoleSignature(KyrListValKyrFeaturePiece&, const KyrLiveBody&) {
  KYR_NOT_YET_BUILT("KyrHoleManifoldAttribute::GetHoleSignature");
}

// Without end faces the hole is ClogLess. Otherwise the first end face alone decides, and a plane
// beneath it makes the bottom Flat. The outputs are set to ClogUnknown and 0 at the start, so the
// early return for a null bottom face still leaves defined values.
void KyrHoleManifoldAttribute::GetClogType(KyrHoleClogType& type, double& tipAngle) {
  type = ClogUnknown;
  tipAngle = 0.0;
  KyrListPtrKyrFace ends;
  GetEnds(ends);
  if (ends.Size() == 0) {
    type = ClogLess;
    return;
  }
  // The end faces give the bottom (the cell-manifold lists answer their faces).
  KyrFace* bottom = ends[1];
  if (!bottom || !configuration_) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  if (dynamic_cast<KyrPlane*>(KyrGMTessformUtilities::RetrieveUnderlyingSurface(bottom))) {
    type = Flat;
    return;
  }
  KYR_NOT_YET_BUILT("KyrHoleManifoldAttribute::GetClogType (conical and spherical bottoms)");
}

void KyrHoleManifoldAttribute::GetAxis(KyrMathLine&, bool& ambiguous) {
  // A stepped or countersunk type, or at least one end, is enough to tell the two directions of
  // the axis apart. A Simple hole with no ends gives true, and the same hole with one end gives
  // false.
  ambiguous = !(holeType_ == CounterBored || holeType_ == CounterSink ||
                holeType_ == CounterDrilled || ends_.Size() != 0);
  KYR_NOT_YET_BUILT("KyrHoleManifoldAttribute::GetAxis");
}

double KyrHoleManifoldAttribute::GetMaxDiameter() {
  KYR_NOT_YET_BUILT("KyrHoleManifoldAttribute::GetMaxDiameter");
}
double KyrHoleManifoldAttribute::GetMinDiameter() {
  KYR_NOT_YET_BUILT("KyrHoleManifoldAttribute::GetMinDiameter");
}
double KyrHoleManifoldAttribute::GetDepth() {
  KYR_NOT_YET_BUILT("KyrHoleManifoldAttribute::GetDepth");
}
void KyrHoleManifoldAttribute::GetConeDiameter(double&, double&) {
  KYR_NOT_YET_BUILT("KyrHoleManifoldAttribute::GetConeDiameter");
}
void KyrHoleManifoldAttribute::IsConicalFace(const KyrListPtrKyrFace&, bool&) {
  KYR_NOT_YET_BUILT("KyrHoleManifoldAttribute::IsConicalFace");
}
double KyrHoleManifoldAttribute::GetRadius() {
  KYR_NOT_YET_BUILT("KyrHoleManifoldAttribute::GetRadius");
}

double KyrHoleManifoldAttribute::GetAdditionalDepth() {
  // The flag marks the cache as filled, not the value, so a depth of 0 is also remembered. Nothing
  // in this class clears it again, so a change of hole type after the first call would not be
  // noticed.
  if (additionalDepthComputed_) return additionalDepth_;
  switch (holeType_) {
    case CounterBored:
    case CounterDrilled:
    case CounterSink:
    case Tapered:
      KYR_NOT_YET_BUILT("KyrHoleManifoldAttribute::GetAdditionalDepth (the steps' length)");
    default:
      break;
  }
  additionalDepthComputed_ = true;
  return additionalDepth_;
}

void KyrHoleManifoldAttribute::Dump(KyrOrxOutput& out) const {
  KyrExtrusionManifoldAttribute::Dump(out);
  // Indexed by the hole type, so the order must follow the enumeration from Unknown to Tapered.
  // The range test below keeps other values, which UnStream can bring in from a stream, away from
  // the array.
  static const char* const kTypes[] = {"Unknown",        "Simple",  "CounterBored", "CounterSink",
                                       "CounterDrilled", "General", "Tapered"};
  if (holeType_ >= Unknown && holeType_ <= Tapered)
    out << "\n      Hole Type: " << kTypes[holeType_];
  else
    out << "\n      Hole Type: UNDEFINED";
  // The queries are not const, hence the cast. Their return codes are not looked at: a query that
  // reports failure has left zeros, and those are printed.
  auto& self = const_cast<KyrHoleManifoldAttribute&>(*this);
  double a = 0.0, b = 0.0, c = 0.0;
  // Turns radians into degrees for printing, so a countersink angle of 1.5708 appears as about 90
  // deg.
  constexpr double kDegrees = 180.0 / 3.14159265358979323846;
  switch (holeType_) {
    case Simple:
      self.GetSimpleHoleParameters(a);
      out << "\n      Diameter: " << a;
      break;
    case Tapered:
      self.GetTaperedHoleParameters(a, b);
      out << "\n      Diameter: " << a << ", Tapered Angle: " << b;
      break;
    case CounterBored:
      self.GetCounterboredHoleParameters(a, b);
      out << "\n      Primary Diameter: " << a << ", Counterbore Diameter: " << b;
      break;
    case CounterSink:
      self.GetCountersunkHoleParameters(a, b);
      out << "\n      Primary Diameter: " << a << ", Countersink Angle: " << b * kDegrees << " deg";
      break;
    case CounterDrilled:
      self.GetCounterdrilledHoleParameters(a, b, c);
      out << "\n      Primary Diameter: " << a << ", Counterdrill Diameter=" << b
          << ", Counterdrill Angle=" << c * kDegrees << " deg";
      break;
    case General:
      out << "\n      Min Diameter: " << self.GetMinDiameter()
          << ", Max Diameter=" << self.GetMaxDiameter();
      break;
    default:
      break;
  }
  KyrHoleClogType clog = ClogUnknown;
  double tip = 0.0;
  self.GetClogType(clog, tip);
  switch (clog) {
    case ClogUnknown:
      out << "\n      Clog Type: Unknown";
      break;
    case ClogLess:
      out << "\n      Clog Type: Clog-less";
      break;
    case Flat:
      out << "\n      Clog Type: Flat";
      break;
    case Conical:
      out << "\n      Clog Type: Conical"
          << "\n      Tip Angle: " << tip * kDegrees << " deg"
          << "\n";
      break;
    case Spherical:
      out << "\n      Clog Type: Spherical";
      break;
  }
}

// The base comparison comes first, then the hole's own data from cheap to costly. The hole types
// must agree before anything else is compared, since the switch looks at one type on behalf of
// both holes.
bool KyrHoleManifoldAttribute::IsEquivalentTo(const KyrManifoldAttribute& otherAttribute,
                                              KyrGeoFactory* factoryArgument) {
  if (!KyrExtrusionManifoldAttribute::IsEquivalentTo(otherAttribute, factoryArgument)) return false;
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  if (!GetFactory()) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  auto* other = const_cast<KyrManifoldAttribute&>(otherAttribute).GetAsHoleManifoldAttribute();
  // Writes the reason and yields false, so a mismatch can be reported and returned in one
  // statement.
  auto fail = [&](const char* what) {
    out << "Bodies Mapping Error : " << what << "\n";
    return false;
  };
  // An attribute of another kind gives null here, which must be caught before the first use of
  // other.
  if (!other) return fail("Attribute is not a KyrHoleManifoldAttribute");
  if (holeType_ != other->holeType_) return fail("mismatch in hole type");
  switch (holeType_) {
    case Simple:
    case CounterBored:
    case CounterSink:
    case CounterDrilled:
      KYR_NOT_YET_BUILT("KyrHoleManifoldAttribute::IsEquivalentTo (the parameters)");
    default:
      break;
  }
  KyrListPtrKyrFace mine, theirs;
  GetIntermediateFaces(mine);
  other->GetIntermediateFaces(theirs);
  if (!CompareFaceLists(mine, theirs, true)) return false;
  KyrHoleClogType clog = ClogUnknown, otherClog = ClogUnknown;
  double tip = 0.0, otherTip = 0.0;
  GetClogType(clog, tip);
  other->GetClogType(otherClog, otherTip);
  if (clog != otherClog) return fail("mismatch in clog type");
  if (clog == Conical)
    KYR_NOT_YET_BUILT("KyrHoleManifoldAttribute::IsEquivalentTo (the tip angle)");
  return true;
}

KyrCellManifoldGroupNavigator* KyrHoleManifoldAttribute::CreateGroupNavigator(
    KyrLiveBody* liveBody, KyrTopData*, KyrCellManifoldGroup* group) {
  return KyrCreateCellManifoldHoleNavigator(liveBody, group);
}
