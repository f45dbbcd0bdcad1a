/*
 * Holds the content of one check diagnosis (checked topology, associated object, message, flags
 * and an optional curve or surface parameter) and takes it through writing, reading back and
 * comparing. WriteOutput puts the fields in a stream, ReadReferenceOutput takes them out in the
 * same order and maps the objects through the scale manager, and ValidateOutput compares this
 * diagnosis with a reference one. Objects are held as implementations and turned into interfaces
 * on request. GetType() decides the kind of parameter, 11 for a curve and 12 for a surface, and
 * dataType_ must agree with it when one is stored. Cells are compared by lending them to temporary
 * bodies, which must be undone in a fixed order.
 */
#include "KyrCheckDiagnosis_Embed.h"

#include <cstdio>
#include <memory>
#include <string>

#include "KyrBodiesMapping.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCheckStreamText.h"
#include "KyrCrvParam.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrExtOrxReplay.h"
#include "KyrGeoFactory.h"
#include "KyrGeometry.h"
#include "KyrGeometryPack.h"
#include "KyrIOrxObject.h"
#include "KyrListTypes.h"
#include "KyrOrxNoxScaleManager.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrSurParam.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopology.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqTopology.h"

namespace {
// First field of a record. ReadReferenceOutput accepts this number and answers 0 for another, so a
// change in the order or kind of the fields written needs a new number.
constexpr short kRecordVersion = 1;
constexpr unsigned kPointCode = 0x4000002;
constexpr unsigned kCurveCode = 0x3000002;
constexpr unsigned kSurfaceCode = 0x6000002;

// Answers null both for a null topology and for one whose interface is not a KyrTopology, so
// callers have a single case to test.
KyrTopology* InterfaceOf(const KyrVqTopology* topology) {
  return topology ? dynamic_cast<KyrTopology*>(topology->GetInterface()) : nullptr;
}

// A usable object of a reference record: present and of the root geometric type.
bool IsUsable(const KyrIOrxObject* object) { return object && object->IsImplementationOfType(1); }
}  // namespace

// The message id is the index into this table: id 14 gives "Loop is not closed". Records store the
// id and not the text, so inserting or moving an entry would change the message of records already
// written. With these 34 entries, kLastMessage must not exceed 33.
const char* const KyrCheckDiagnosis_Embed::_ErrorMessages[34] = {
    "Location is undefined",
    "Orientation is undefined",
    "Invalid loop position",
    "Invalid loop orientation",
    "Incoherent edge orientation in shell",
    "Incoherent edge orientation in face",
    "No external loop",
    "No geometry associated to topology",
    "Surface is invalid",
    "Cutting element remaining",
    "Element is corrupted",
    "Intermediate boolean data remaining",
    "Class is empty",
    "Incomplete geometry under class",
    "Loop is not closed",
    "Gap greater than the resolution",
    "Edge is inside the vertex",
    "The topology is locally flattened",
    "The face is invalid",
    "Geometric length smaller than resolution",
    "Invalid Loop Decomposition",
    "Invalid edge orientation",
    "Wire not done",
    "The Edge Domain is hermetised",
    "Curve is invalid",
    "No external shell",
    "Invalid shell position",
    "Invalid shell orientation",
    "Shell has composite",
    "Curve has invalid curvature",
    "Surface has invalid curvature",
    "Shell is self-intersecting",
    "Edge Has Invalid Topological Length",
    "Wire is self-intersecting",
};

// The implementation behind `associated` is kept, not the interface passed in; operator== relies
// on this when it compares implementation pointers. A null object is allowed, and a null specific
// message becomes an empty one.
KyrCheckDiagnosis_Embed::KyrCheckDiagnosis_Embed(KyrIOrxObject* associated, unsigned char mustThrow,
                                                 unsigned char mustDump,
                                                 KyrCheckDiagnosis::MessageId id,
                                                 const char* specificMessage)
    : associatedObject_(associated ? associated->GetBoundImplementation() : nullptr),
      messageId_(id),
      specificMessage_(specificMessage ? specificMessage : ""),
      mustDump_(mustDump),
      mustThrow_(mustThrow) {}

// Releases the parameter copy. The checked topology and the associated object are referred to and
// are not deleted here.
KyrCheckDiagnosis_Embed::~KyrCheckDiagnosis_Embed() { iCleanupAssociatedData(); }

KyrTopology* KyrCheckDiagnosis_Embed::GetCheckedTopo() const { return InterfaceOf(checkedTopo_); }

// Keeps the implementation of the topology; GetCheckedTopo goes back to the interface at each
// call.
void KyrCheckDiagnosis_Embed::SetCheckedTopo(KyrTopology* topology) {
  checkedTopo_ = KyrOrxTopologyImpl::GetImplementVqTopology(topology);
}

// The id may be whatever short ReadReferenceOutput found in a record, so the range is tested
// before the table is indexed. Null means no general text, which Dump checks before writing.
const char* KyrCheckDiagnosis_Embed::GetMessage() const {
  if (messageId_ < 0 || messageId_ > KyrCheckDiagnosis::kLastMessage) return nullptr;
  return _ErrorMessages[messageId_];
}

void KyrCheckDiagnosis_Embed::SetSpecificMessage(const char* text) {
  specificMessage_ = KyrUnicodeString(text ? text : "");
}

// Works from dataType_ rather than GetType(), because during destruction GetType() would answer
// this class's own 1 whatever the derived type was.
void KyrCheckDiagnosis_Embed::iCleanupAssociatedData() {
  if (!associatedData_) return;
  // The data type says which copy was made; a record whose type was changed afterwards still
  // frees what it made (both parameter classes are trivially destructible).
  if (dataType_ == 12)
    delete static_cast<KyrSurParam*>(associatedData_);
  else
    delete static_cast<KyrCrvParam*>(associatedData_);
  // Makes a second call do nothing, as when the destructor follows an earlier cleanup.
  associatedData_ = nullptr;
}

// Stores a copy of the parameter, so the caller keeps `data` and may pass the address of a local,
// as ReadReferenceOutput does. A null `data` just clears the held parameter. `data` must not point
// to the held copy, which is freed before `data` is read.
void KyrCheckDiagnosis_Embed::SetAssociatedData(void* data) {
  iCleanupAssociatedData();
  if (!data) return;
  // dataType_ is what later selects the class to delete, while GetType() selects the class to
  // write and compare; the two have to agree before a copy is made.
  if (GetType() != dataType_) KyrOrxnull(__FILE__, __LINE__);
  if (dataType_ == 11)
    associatedData_ = new KyrCrvParam(*static_cast<const KyrCrvParam*>(data));
  else if (dataType_ == 12)
    associatedData_ = new KyrSurParam(*static_cast<const KyrSurParam*>(data));
  else
    KyrOrxnull(__FILE__, __LINE__);
}

// The stream call takes a list, so a single reference travels as a list of one. The label must be
// the one ReadObjectReference uses for the same field.
void KyrCheckDiagnosis_Embed::WriteObjectReference(KyrOrxStream& stream, KyrIOrxObject* object,
                                                   const char* label) {
  KyrListPtrKyrIOrxObject objects;
  objects.Append(object);
  stream.GetImpl()->WriteListOfLinkedObjects(objects, label, 0);
}

// Counterpart of WriteObjectReference. Positions in the list start at 1, and a list of zero or
// several objects gives null, which the caller reports through IsUsable.
KyrIOrxObject* KyrCheckDiagnosis_Embed::ReadObjectReference(KyrOrxStream& stream,
                                                            const char* label) {
  KyrListPtrKyrIOrxObject objects;
  stream.GetImpl()->ReadListOfLinkedObjects(objects, label, 0);
  return objects.Size() == 1 ? objects[1] : nullptr;
}

void KyrCheckDiagnosis_Embed::WriteOutput(KyrOrxStream& stream) { WriteOutput(stream, 1); }

// The order of the fields is the record layout: ReadReferenceOutput reads them in exactly this
// sequence, so both methods must change together. An optional item is preceded by a boolean
// telling the reader whether to expect it. With `withAssociatedObject` 0 the record says that
// there is no associated object, even if one is held.
void KyrCheckDiagnosis_Embed::WriteOutput(KyrOrxStream& stream,
                                          unsigned char withAssociatedObject) {
  stream.OpenWriteStreamHeader(1);
  stream.WriteShort(kRecordVersion, "iVersion");
  KyrTopology* checked = GetCheckedTopo();
  stream.WriteBoolean(checked != nullptr, "CheckedTopoDefined");
  if (checked) WriteObjectReference(stream, checked, "CheckedTopo");
  stream.WriteShort(static_cast<short>(messageId_), "MessageId");
  KyrCheckStreamText::Write(stream, GetSpecificMessage(), "SpecificMessage");
  stream.WriteBoolean(mustDump_ != 0, "MustDump");
  stream.WriteBoolean(mustThrow_ != 0, "MustThrow");
  KyrIOrxObject* associated = withAssociatedObject ? GetAssociatedObject() : nullptr;
  stream.WriteBoolean(associated != nullptr, "AssociatedObjectDefined");
  if (associated) WriteObjectReference(stream, associated, "AssociatedObject");
  const unsigned type = GetType();
  stream.WriteShort(static_cast<short>(type), "Type");
  stream.WriteBoolean(IsInvalid() != 0, "IsInvalid");
  bool crv = associatedData_ && type == 11;
  bool sur = associatedData_ && type == 12;
  // Held data can be written as a curve or a surface parameter; data under another type has no
  // field in the record and is reported.
  if (associatedData_ && !crv && !sur) KyrOrxnull(__FILE__, __LINE__);
  stream.WriteBoolean(crv, "AssociatedCrvParamDefined");
  stream.WriteBoolean(sur, "AssociatedSurParamDefined");
  if (crv)
    stream.WriteDouble(static_cast<KyrCrvParam*>(associatedData_)->GetParam(),
                       "AssociatedCrvParam");
  if (sur) {
    const auto* param = static_cast<KyrSurParam*>(associatedData_);
    stream.WriteDouble(param->GetU(), "AssociatedSurParam");
    stream.WriteDouble(param->GetV(), "AssociatedSurParam");
  }
  stream.CloseWriteStreamHeader();
}

// Fills this diagnosis from a record made by WriteOutput. Objects and parameters are first read
// into locals, then scaled, and only then stored in the members, so that the parameters and the
// geometry they belong to end up at the same scale.
unsigned char KyrCheckDiagnosis_Embed::ReadReferenceOutput(KyrOrxStream& stream,
                                                           KyrRawCollint& versions) {
  const KyrStreamHeaderMark mark = stream.OpenReadStreamHeader(1);
  short version = -1;
  stream.ReadShort(version, "iVersion");
  // Recorded before the test below, so the caller learns the version even when the record is
  // refused.
  versions.Append(version);
  if (version != kRecordVersion) return 0;

  bool defined = false;
  KyrIOrxObject* checked = nullptr;
  stream.ReadBoolean(defined, "CheckedTopoDefined");
  if (defined) {
    checked = ReadObjectReference(stream, "CheckedTopo");
    if (!IsUsable(checked)) KyrOrxnull(__FILE__, __LINE__);
  }
  short id = -1;
  stream.ReadShort(id, "MessageId");
  messageId_ = static_cast<KyrCheckDiagnosis::MessageId>(static_cast<int>(id));
  specificMessage_ = KyrUnicodeString(KyrCheckStreamText::Read(stream, "SpecificMessage").c_str());
  bool flag = false;
  stream.ReadBoolean(flag, "MustDump");
  mustDump_ = flag ? 1 : 0;
  stream.ReadBoolean(flag, "MustThrow");
  mustThrow_ = flag ? 1 : 0;
  KyrIOrxObject* associated = nullptr;
  stream.ReadBoolean(defined, "AssociatedObjectDefined");
  if (defined) {
    associated = ReadObjectReference(stream, "AssociatedObject");
    if (!IsUsable(associated)) KyrOrxnull(__FILE__, __LINE__);
  }
  short type = 0;
  stream.ReadShort(type, "Type");
  // WriteOutput narrowed the type to a short. Going through unsigned short restores values up to
  // 65535: 40000 is written as -25536 and comes back as 40000, where a direct cast would give a
  // huge unsigned value.
  dataType_ = static_cast<unsigned>(static_cast<unsigned short>(type));
  bool invalid = false;
  // Read to keep the position in the stream; the value is not stored, since IsInvalid() is
  // answered by the class and not by a field.
  stream.ReadBoolean(invalid, "IsInvalid");
  bool crvDefined = false, surDefined = false;
  stream.ReadBoolean(crvDefined, "AssociatedCrvParamDefined");
  stream.ReadBoolean(surDefined, "AssociatedSurParamDefined");
  KyrCrvParam crv;
  KyrSurParam sur;
  if (crvDefined) {
    // A curve parameter has a meaning on a curve only, so the record must also have given an
    // associated object of that type. The surface case below keeps the same rule.
    if (!associated || !associated->IsImplementationOfType(kCurveCode))
      KyrOrxnull(__FILE__, __LINE__);
    double w = 0.0;
    stream.ReadDouble(w, "AssociatedCrvParam");
    crv.SetParam(w);
  }
  if (surDefined) {
    if (!associated || !associated->IsImplementationOfType(kSurfaceCode))
      KyrOrxnull(__FILE__, __LINE__);
    double u = 0.0, v = 0.0;
    stream.ReadDouble(u, "AssociatedSurParam");
    stream.ReadDouble(v, "AssociatedSurParam");
    sur = KyrSurParam(u, v);
  }

  // Parameters follow the scale of the test scenario: w -> r w, (u, v) -> (r u, r v).
  if (KyrOrxNoxScaleManager* manager = KyrCreateNoxScaleManager()) {
    // With a ratio of 10, w = 0.5 becomes 5 and (2, 3) becomes (20, 30). When the record has no
    // parameter the defaults are scaled too, but the two flags keep them from being stored.
    const double ratio = manager->GetScaleRatio();
    delete manager;
    crv.SetParam(ratio * crv.GetParam());
    sur = KyrSurParam(ratio * sur.GetU(), ratio * sur.GetV());
  }

  if (checked) {
    // The member must refer to the image in the scaled factory, not to the object the stream gave,
    // because later comparisons are made against that image.
    KyrIOrxObject* scaled = ScaleGeometry(checked);
    checkedTopo_ = KyrOrxTopologyImpl::GetImplementVqTopology(dynamic_cast<KyrTopology*>(scaled));
  } else {
    checkedTopo_ = nullptr;
  }
  if (associated) {
    KyrIOrxObject* scaled = ScaleGeometry(associated);
    if (!scaled) KyrOrxnull(__FILE__, __LINE__);
    associatedObject_ = scaled ? scaled->GetBoundImplementation() : nullptr;
  } else {
    associatedObject_ = nullptr;
  }
  // Must come after dataType_ has been read and after the scaling: SetAssociatedData checks the
  // former and copies the local as it stands.
  if (crvDefined) SetAssociatedData(&crv);
  if (surDefined) {
    // Follows the steps of SetAssociatedData for a surface parameter: free the held copy, check
    // the type, then copy.
    iCleanupAssociatedData();
    if (GetType() != dataType_) KyrOrxnull(__FILE__, __LINE__);
    if (dataType_ == 12)
      associatedData_ = new KyrSurParam(sur);
    else
      KyrOrxnull(__FILE__, __LINE__);
  }
  stream.CloseReadStreamHeader(mark);
  return 1;
}

// The persistent tag wins when there is one: persistent 12 and tag 57 give 12, persistent 0 and
// tag 57 give 57. A null object gives 0. ValidateOutput compares these tags because the two
// diagnoses may refer to different objects in memory.
int KyrCheckDiagnosis_Embed::StreamTagOf(const KyrOrxObject* object) {
  if (!object) return 0;
  const int persistent = object->GetPersistentTag();
  return persistent != 0 ? persistent : object->GetTag();
}

// Answers the image of `geometry` after scaling, or `geometry` itself when the manager has no
// scaled factory. A null geometry or the lack of a manager gives null. A failure of the scaling is
// thrown to the caller.
KyrIOrxObject* KyrCheckDiagnosis_Embed::ScaleGeometry(KyrIOrxObject* geometry) {
  if (!geometry) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrOrxNoxScaleManager* manager = KyrCreateNoxScaleManager();
  if (!manager) return nullptr;
  KyrOrxObject* impl = geometry->GetBoundImplementation();
  KyrGeoFactory* factory = impl ? impl->GetFactory() : nullptr;
  manager->SetFactory(factory);
  KyrError* error = nullptr;
  manager->ApplyScale(error);
  if (error) {
    // The error is copied to the stack so that both heap objects can be deleted before the throw
    // leaves the method.
    KyrError copy(*error);
    delete error;
    delete manager;
    KYR_THROW(copy);
  }
  KyrGeoFactory* scaled = manager->GetScaledFactory();
  if (!scaled) {
    delete manager;
    return geometry;
  }
  // The image has to be asked for while the manager still exists; it is deleted right after.
  KyrIOrxObject* image = manager->ReadImage(geometry);
  delete manager;
  if (scaled == factory) return image;
  // The replay goes on in the scaled factory: the replay extension of the geometry's factory
  // moves to the scaled factory's container. Records are read at the level they were written,
  // so there is no unstream version to force.
  if (KyrExtOrxReplay* replay = factory ? KyrExtOrxReplay::GetExtOrxReplay(factory) : nullptr) {
    // Detached from the old factory before it is attached to the new one, so the replay is never
    // registered with both.
    KyrExtOrxReplay::SetExtOrxReplay(factory, nullptr);
    KyrExtOrxReplay::SetExtOrxReplay(scaled, replay);
  }
  return image;
}

unsigned char KyrCheckDiagnosis_Embed::ValidateOutput(const KyrCheckDiagnosis* reference,
                                                      KyrSoftwareConfiguration* configuration,
                                                      const KyrRawCollint& versions) {
  return ValidateOutput(reference, configuration, 1, versions);
}

// The reference sets what is demanded: a checked topology, associated object or parameter that it
// lacks is not compared, even if this diagnosis has one. The message id and the specific message
// must match in every case. Answers 1 for a match and 0 otherwise.
unsigned char KyrCheckDiagnosis_Embed::ValidateOutput(const KyrCheckDiagnosis* reference,
                                                      KyrSoftwareConfiguration* configuration,
                                                      unsigned char withGeometry,
                                                      const KyrRawCollint& /*versions*/) {
  if (!reference) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  if (KyrTopology* refChecked = reference->GetCheckedTopo()) {
    const KyrOrxObject* refImpl = refChecked->GetBoundImplementation();
    if (!checkedTopo_ || !refImpl || StreamTagOf(checkedTopo_) != StreamTagOf(refImpl)) return 0;
  }
  if (messageId_ != reference->GetMessageId()) return 0;
  // Compared as strings because the texts are held by two diagnoses, so their addresses would
  // differ even when the contents are equal.
  if (std::string(GetSpecificMessage()) != std::string(reference->GetSpecificMessage())) return 0;
  if (withGeometry && !ValidateAssociatedGeometry(GetAssociatedObject(),
                                                  reference->GetAssociatedObject(), configuration))
    return 0;
  void* refData = reference->GetAssociatedData();
  if (!refData) return 1;
  if (!associatedData_) return 0;
  const unsigned type = GetType();
  if (type != reference->GetType()) return 0;
  // Parameters must be exactly equal, with no tolerance, unlike the associated geometry, which is
  // compared within five resolutions.
  if (type == 11)
    return static_cast<KyrCrvParam*>(associatedData_)->GetParam() ==
                   static_cast<KyrCrvParam*>(refData)->GetParam()
               ? 1
               : 0;
  if (type == 12) {
    const auto* own = static_cast<KyrSurParam*>(associatedData_);
    const auto* ref = static_cast<KyrSurParam*>(refData);
    return own->GetU() == ref->GetU() && own->GetV() == ref->GetV() ? 1 : 0;
  }
  return 1;
}

namespace {
// A body made in `factory` to hold `cell` alone, in one domain of the cell's dimension, so that
// two cells compare as two bodies. Using the cell there moves its upward links into the
// temporary body's context; when this goes, the cell leaves the domain, the body leaves the
// factory, and the cell is activated again in the body whose context it was in before.
class TemporaryCellBody {
 public:
  // Each step runs only if the one before it gave an object, and the members record how far it
  // got, so Release can undo a partial construction. The previous body is read first, because
  // adding the cell to the domain moves the upward links it is found through.
  TemporaryCellBody(KyrGeoFactory* factory, KyrCell* cell, short dimension)
      : factory_(factory), cell_(cell) {
    if (!factory_) return;
    if (KyrVqTopology* impl = KyrOrxTopologyImpl::GetImplementVqTopology(cell_))
      previous_ = impl->GetUpwardLinksBody();
    body_ = factory_->CreateBody(1, "TemporaryCellBody");
    if (!body_) return;
    domain_ = body_->CreateDomain(dimension, 3, 3);
    if (!domain_) return;
    body_->AddDomain(domain_, 3);
    KyrVqTopology* impl = KyrOrxTopologyImpl::GetImplementVqTopology(domain_);
    vqDomain_ = impl ? impl->CastToDomain(dimension, 3) : nullptr;
    if (vqDomain_) vqDomain_->AddCell(cell_, 1);
  }
  /// Released by Release on the normal path; when a failure unwinds past it, released here
  /// without letting a second failure out of the destructor.
  ~TemporaryCellBody() {
    try {
      Release();
    } catch (...) {
      KyrTopObjInternalError::RethrowIfNotYetBuilt();
    }
  }
  /// The cell leaves the domain before the body leaves the factory: removing a body whose
  /// domain still uses a cell of another body would reach that cell's upward links and fail
  /// (InvalidUpwardModelisation).
  void Release() {
    // Clearing body_ before the work makes the destructor's call do nothing after an explicit
    // Release, and also after a Release that failed halfway.
    KyrBody* body = body_;
    body_ = nullptr;
    if (!body) return;
    if (vqDomain_) vqDomain_->RemoveCell(cell_, 0);
    if (domain_) body->RemoveDomain(domain_, 1);
    factory_->Remove(body->GetBoundImplementation());
    // Skipped when the cell had no body context before, or when that body is itself being removed
    // and must not be activated again.
    if (previous_ && !previous_->IsBeingRemoved())
      KyrVqForceActivate(dynamic_cast<KyrBody*>(previous_->GetInterface()), cell_);
  }
  TemporaryCellBody(const TemporaryCellBody&) = delete;
  TemporaryCellBody& operator=(const TemporaryCellBody&) = delete;

  // Null unless the construction reached the domain that takes the cell, so a half-built body is
  // never handed to the mapping.
  KyrBody* Body() const { return vqDomain_ ? body_ : nullptr; }

 private:
  KyrGeoFactory* factory_ = nullptr;
  KyrCell* cell_ = nullptr;
  KyrBody* body_ = nullptr;
  KyrDomain* domain_ = nullptr;
  KyrVqDomain* vqDomain_ = nullptr;
  KyrVqBody* previous_ = nullptr;
};
}  // namespace

// Two associated objects match when the reference has none, or when both exist in factories and
// map as bodies or compare as geometry within five resolutions of the own object's factory.
unsigned char KyrCheckDiagnosis_Embed::ValidateAssociatedGeometry(
    KyrIOrxObject* own, KyrIOrxObject* reference, KyrSoftwareConfiguration* configuration) const {
  if (!reference) return 1;
  if (!own) return 0;
  KyrOrxObject* ownImpl = own->GetBoundImplementation();
  KyrOrxObject* refImpl = reference->GetBoundImplementation();
  KyrGeoFactory* ownFactory = ownImpl ? ownImpl->GetFactory() : nullptr;
  if (!ownFactory || !refImpl || !refImpl->GetFactory()) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  // The own object chooses the way of comparing: body, cell or geometry. The reference must then
  // be of the same kind, otherwise the answer is 0.
  if (ownImpl->IsATypeOf(KyrOrxTopologyImpl::kBodyCode)) {
    auto* ownBody = dynamic_cast<KyrBody*>(own);
    auto* refBody = dynamic_cast<KyrBody*>(reference);
    if (!refImpl->IsATypeOf(KyrOrxTopologyImpl::kBodyCode) || !ownBody || !refBody) return 0;
    KyrBodiesMapping* mapping = CreateBodiesMapping(refBody, ownBody, 0);
    if (!mapping) return 0;
    mapping->Run();
    int flag = 1;
    const int verdict = mapping->GetVerdict(flag);
    delete mapping;
    // Verdict 1 is the one that means a mismatch here; another value is accepted.
    return verdict == 1 ? 0 : 1;
  }
  if (ownImpl->IsATypeOf(KyrOrxTopologyImpl::kCellCode)) {
    auto* ownCell = dynamic_cast<KyrCell*>(own);
    auto* refCell = dynamic_cast<KyrCell*>(reference);
    auto* ownTopology = dynamic_cast<KyrVqTopology*>(ownImpl);
    auto* refTopology = dynamic_cast<KyrVqTopology*>(refImpl);
    if (!refImpl->IsATypeOf(KyrOrxTopologyImpl::kCellCode) || !ownCell || !refCell ||
        !ownTopology || !refTopology || ownTopology->GetDimension() != refTopology->GetDimension())
      return 0;
    // Both guards live in this scope, so a failure in the mapping still returns the two cells to
    // their former bodies. The mapping is declared after them and is therefore destroyed before
    // them while unwinding.
    TemporaryCellBody refBody(refImpl->GetFactory(), refCell, refTopology->GetDimension());
    TemporaryCellBody ownBody(ownFactory, ownCell, ownTopology->GetDimension());
    std::unique_ptr<KyrBodiesMapping> mapping(
        refBody.Body() && ownBody.Body() ? CreateBodiesMapping(refBody.Body(), ownBody.Body(), 0)
                                         : nullptr);
    // Starts at the mismatch value, so that a temporary body or a mapping that could not be made
    // gives 0.
    int verdict = 1;
    if (mapping) {
      mapping->Run();
      int flag = 1;
      verdict = mapping->GetVerdict(flag);
      // The mapping was created on the temporary bodies and has to go before they are released.
      mapping.reset();
    }
    // Undone in the reverse order of construction, the same order the destructors would follow.
    ownBody.Release();
    refBody.Release();
    return verdict == 1 ? 0 : 1;
  }
  KyrGeometryPack ownPack(configuration);
  KyrGeometryPack refPack(configuration);
  // Stops at the first code the own object answers to, so one geometry at most goes into each
  // pack. A curve against a surface answers 0 here without any comparison.
  for (unsigned code : {kPointCode, kCurveCode, kSurfaceCode}) {
    if (!ownImpl->IsATypeOf(code)) continue;
    if (!refImpl->IsATypeOf(code)) return 0;
    ownPack.Add(dynamic_cast<KyrGeometry*>(ownImpl));
    refPack.Add(dynamic_cast<KyrGeometry*>(refImpl));
    break;
  }
  const double resolution = ownFactory->GetResolution();
  // A resolution of 0.001 gives a tolerance of 0.005. Answers 1 and 2 of the comparison count as a
  // mismatch.
  const int answer = refPack.Compare(ownPack, 5 * resolution, resolution, nullptr, nullptr);
  return answer == 1 || answer == 2 ? 0 : 1;
}

// Goes from the stored implementation back to the interface; null when there is no associated
// object.
KyrIOrxObject* KyrCheckDiagnosis_Embed::GetAssociatedObject() const {
  return associatedObject_ ? associatedObject_->GetInterface() : nullptr;
}

namespace {
// Forms "<class>[<tag>] : " in a 256-character buffer and writes it; answers its length.
int WritePrefix(KyrOrxOutput& out, const KyrOrxObject* object) {
  char buffer[256];
  int length =
      std::snprintf(buffer, sizeof buffer, "%s[%d] : ", object->IsA(), object->GetPersistentTag());
  if (length < 0) return 0;
  // snprintf answers the length the full text would have had. For a text of 300 characters the
  // buffer holds 255, and the length is cut to 255 so that Dump indents by what was really
  // written.
  if (length >= static_cast<int>(sizeof buffer)) length = static_cast<int>(sizeof buffer) - 1;
  out << buffer;
  return length;
}
}  // namespace

void KyrCheckDiagnosis_Embed::Dump(KyrOrxOutput& out) const {
  int prefix = 0;
  if (checkedTopo_) prefix = WritePrefix(out, checkedTopo_);
  if (associatedObject_) prefix = WritePrefix(out, associatedObject_);
  if (messageId_ != KyrCheckDiagnosis::kNoMessage)
    if (const char* text = GetMessage()) out << text << KyrOrxEndl;
  // Lines the specific message up under the general one: a single prefix "A[12] : " has eight
  // characters, so eight spaces are written first.
  for (int i = 0; i < prefix; ++i) out << ' ';
  out << GetSpecificMessage() << KyrOrxEndl;
}

const char* KyrCheckDiagnosis_Embed::ClassName() const { return "KyrCheckDiagnosis"; }

// With this answer no parameter can be stored: SetAssociatedData and the checks in
// ReadReferenceOutput need 11 or 12, which a derived diagnosis has to answer.
unsigned KyrCheckDiagnosis_Embed::GetType() const { return 1; }

unsigned char KyrCheckDiagnosis_Embed::IsATypeOf(unsigned type) const { return type == 1; }

// Validity belongs to the kind of diagnosis; a derived kind that makes the checked object invalid
// answers otherwise.
unsigned char KyrCheckDiagnosis_Embed::IsInvalid() const { return 0; }

// The type is compared first: the other queries are only asked of a diagnosis of the same type
// (a face-face diagnosis has no single associated object to give).
unsigned char KyrCheckDiagnosis_Embed::operator==(const KyrCheckDiagnosis& other) const {
  if (other.GetType() != GetType()) return 0;
  KyrIOrxObject* otherObject = other.GetAssociatedObject();
  const KyrOrxObject* otherImpl = otherObject ? otherObject->GetBoundImplementation() : nullptr;
  const KyrVqTopology* otherChecked =
      KyrOrxTopologyImpl::GetImplementVqTopology(other.GetCheckedTopo());
  // Objects are compared by identity, not by tag or shape as in ValidateOutput. The specific
  // message and the parameter take no part, so two diagnoses that differ in these alone are equal.
  return otherImpl == associatedObject_ && other.GetMessageId() == messageId_ &&
                 otherChecked == checkedTopo_ && other.MustDump() == mustDump_ &&
                 other.MustThrow() == mustThrow_ && other.IsInvalid() == IsInvalid()
             ? 1
             : 0;
}
