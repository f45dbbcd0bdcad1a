// The stream records of the manifold implementation classes: their streamability by level, and
// for each class its linked objects then its fields, as the readers take them back.
//
// Common form: WriteLinkedObjectsCount with the count, then one linked object per reference,
// group by group in the record's order; then the labelled fields. Readers check the kind of each
// linked object with KyrOrxValidObject (a wrong kind is reported to the null-report function,
// reads as null and is dropped where the setters drop nulls; the record is read on) and take the
// groups back by the counts the fields carry.

#include <cmath>
#include <string>

#include "KyrBoneChamferOrx.h"
#include "KyrBoneFilletOrx.h"
#include "KyrButtonManifoldOrx.h"
#include "KyrCell.h"
#include "KyrCellManifoldGroupOrx.h"
#include "KyrCellManifoldOrx.h"
#include "KyrConeManifoldOrx.h"
#include "KyrContextualManifoldGroupOrx.h"
#include "KyrCylinderManifoldOrx.h"
#include "KyrDatumManifoldOrx.h"
#include "KyrDraftManifoldOrx.h"
#include "KyrError.h"
#include "KyrGeoObIntError.h"
#include "KyrHGeometryOrx.h"
#include "KyrHierarchicalManifoldGroupOrx.h"
#include "KyrJointChamferOrx.h"
#include "KyrJointFilletOrx.h"
#include "KyrManifoldGroupOrx.h"
#include "KyrMathAxis.h"
#include "KyrMathLine.h"
#include "KyrMathPlane.h"
#include "KyrMathPoint.h"
#include "KyrMathStreamValues.h"
#include "KyrMathVector.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamError.h"
#include "KyrOrxStreamFormatLevels.h"
#include "KyrOrxValidObject.h"
#include "KyrOrxnull.h"
#include "KyrPlaneManifoldOrx.h"
#include "KyrRawColl.h"
#include "KyrSphereManifoldOrx.h"
#include "KyrSubdivisionManifoldOrx.h"
#include "KyrTopGeometryUtilities.h"
#include "KyrTorusManifoldOrx.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrManifoldAttribute.h"
#include "live/KyrManifoldGroups.h"

namespace {
constexpr unsigned kCellManifoldType = 0x1100003u;
constexpr unsigned kDeclarativeType = 0x1610004u;
constexpr unsigned kCellManifoldGroupType = 0x1620004u;
constexpr unsigned kCellType = 0x8010004u;
constexpr unsigned kShellType = 0x8123005u;
constexpr unsigned kSubdivisionMeshType = 0xf100003u;

bool StreamableFrom(int first, int level, unsigned char& flag) {
  const bool streamable = level >= first;
  flag = streamable ? 1 : 0;
  return streamable;
}

template <class T>
KyrOrxObject* ImplOf(T* object) {
  return object ? object->GetImpl() : nullptr;
}

// Writes each object of `objects` as a linked object labelled `label`.
template <class List>
void WriteLinks(KyrOrxStream& stream, const List& objects, const char* label) {
  for (int i = 1; i <= objects.Size(); ++i) stream.WriteObject(ImplOf(objects[i]), label);
}

// A linked object of a record being read, checked as the kind `code`: the object when it is of
// that kind, null for a null link. A link to an object of another kind is damage that the
// platform's check answers with null alone: it is reported here, and reads as null.
KyrIOrxObject* CheckedLink(KyrIOrxObject* object, unsigned code) {
  if (!object) return nullptr;
  KyrIOrxObject* valid = KyrOrxValidObject(object, code);
  if (!valid) KyrOrxnull(__FILE__, __LINE__);
  return valid;
}

// The linked objects of a record being read, taken group by group in order, each checked as the
// kind its group holds.
class LinkCursor {
 public:
  explicit LinkCursor(KyrListPtrKyrIOrxObject& linked) : linked_(linked) {}
  // The next `count` linked objects checked as `code` and cast to `T` (null for a wrong kind or
  // a null link); fewer when the record holds fewer.
  template <class T, class List>
  void Take(int count, unsigned code, List& into) {
    for (int i = 0; i < count && next_ <= linked_.Size(); ++i, ++next_)
      into.Append(dynamic_cast<T*>(CheckedLink(linked_[next_], code)));
  }
  // The next linked object checked as `code` (null for none).
  KyrIOrxObject* TakeOne(unsigned code) {
    if (next_ > linked_.Size()) return nullptr;
    return CheckedLink(linked_[next_++], code);
  }
  int Left() const { return linked_.Size() - next_ + 1; }

 private:
  KyrListPtrKyrIOrxObject& linked_;
  int next_ = 1;
};

// A count read from a record; a negative count is damage, not an empty list.
int32_t ReadCount(KyrOrxStream& stream, const char* label) {
  int32_t count = 0;
  stream.ReadLong(count, label);
  if (count < 0) stream.GetImpl()->FailInRecord(KyrOrxStreamError::kCountOutOfRange, "count");
  return count;
}

// The direction of a record normalised: unit vectors unchanged, a null vector (1, 0, 0), any
// other divided by its length.
KyrMathVector NormalisedRead(const KyrMathVector& v) {
  const double square = v.GetX() * v.GetX() + v.GetY() * v.GetY() + v.GetZ() * v.GetZ();
  if (square == 1.0) return v;
  if (square == 0.0) return KyrMathVector(1.0, 0.0, 0.0);
  const double length = std::sqrt(square);
  return KyrMathVector(v.GetX() / length, v.GetY() / length, v.GetZ() / length);
}

// Writes a list of shorts one field each.
void WriteShorts(KyrOrxStream& stream, const KyrListValShort* values) {
  if (!values) return;
  for (int i = 1; i <= values->Size(); ++i) stream.WriteShort((*values)[i], "");
}

// Reads `count` shorts; null when the count is 0.
KyrListValShort* ReadShorts(KyrOrxStream& stream, int32_t count) {
  if (count <= 0) return nullptr;
  auto* values = new KyrListValShort;
  for (int32_t i = 0; i < count; ++i) {
    short value = 0;
    stream.ReadShort(value, "");
    values->Append(value);
  }
  return values;
}

// An attribute identifier of a group record: present (1) with its class and domain names, or
// absent (0).
void WriteAttrId(KyrOrxStream& stream, const KyrOrxAttrId* id) {
  const KyrOrxAttributeDef* definition = id ? id->GetDefinition() : nullptr;
  stream.WriteUChar(definition ? 1 : 0, "");
  if (!definition) return;
  stream.WriteString(definition->name, "");
  stream.WriteString(definition->domain, "");
}

// Reads an identifier written by WriteAttrId: whether one was present, and its names.
bool ReadAttrIdNames(KyrOrxStream& stream, std::string& name, std::string& domain) {
  unsigned char present = 0;
  stream.ReadUChar(present, "");
  if (present > 1) stream.GetImpl()->FailInRecord(KyrOrxStreamError::kKindMismatch, "identifier");
  if (!present) return false;
  stream.ReadString(name, "");
  stream.ReadString(domain, "");
  return true;
}

// The represented cell manifolds of a declarative record: the first `count` linked objects.
void ReadRepresented(KyrDeclarativeManifoldOrx& manifold, LinkCursor& links, int count) {
  KyrListPtrKyrCellManifold represented;
  links.Take<KyrCellManifold>(count, kCellManifoldType, represented);
  manifold.SetRepresentedCellManifolds(represented);
}

// The supports of sides 0 .. n-1 of a contextual record: counts `counts`, each list added with
// its side when it is not empty.
void ReadSupports(KyrContextualManifoldOrx& manifold, LinkCursor& links, const int32_t* counts,
                  int n) {
  for (int side = 0; side < n; ++side) {
    KyrListPtrKyrCellManifold supports;
    links.Take<KyrCellManifold>(counts[side], kCellManifoldType, supports);
    if (supports.Size() > 0) manifold.AppendContextManifolds(side, supports);
  }
}

// The represented list of a declarative record that writes only R references.
void WriteRepresentedOnly(const KyrDeclarativeManifoldOrx& manifold, KyrOrxStream& stream) {
  KyrListPtrKyrCellManifold represented;
  manifold.GetRepresentedCellManifolds(represented);
  stream.WriteLinkedObjectsCount(represented.Size());
  WriteLinks(stream, represented, "Rep");
}

// Reads back a record written by WriteRepresentedOnly: every linked object is represented.
void ReadRepresentedOnly(KyrDeclarativeManifoldOrx& manifold, KyrListPtrKyrIOrxObject& linked) {
  LinkCursor links(linked);
  ReadRepresented(manifold, links, linked.Size());
}

// The represented list and the supports of sides 0 .. n-1 of a contextual record, as its writer
// takes them: first all the linked objects, then (maybe after other fields) their counts.
class SupportLinks {
 public:
  static constexpr int kMostSides = 3;
  SupportLinks(const KyrContextualManifoldOrx& manifold, int n) : n_(n) {
    manifold.GetRepresentedCellManifolds(represented_);
    for (int side = 0; side < n_; ++side) manifold.GetContextManifoldsOfSide(side, sides_[side]);
  }
  // The count of linked objects, then the represented ones and the supports side by side.
  void WriteLinked(KyrOrxStream& stream) const {
    int count = represented_.Size();
    for (int side = 0; side < n_; ++side) count += sides_[side].Size();
    stream.WriteLinkedObjectsCount(count);
    WriteLinks(stream, represented_, "Rep");
    for (int side = 0; side < n_; ++side) WriteLinks(stream, sides_[side], "Support");
  }
  // The count of represented ones, then that of each side.
  void WriteCounts(KyrOrxStream& stream) const {
    stream.WriteLong(represented_.Size(), "");
    for (int side = 0; side < n_; ++side) stream.WriteLong(sides_[side].Size(), "");
  }

 private:
  int n_;
  KyrListPtrKyrCellManifold represented_, sides_[kMostSides];
};

// Reads back what SupportLinks wrote for `n` sides: the count of represented ones and the
// represented ones, then the counts of the sides and their supports.
void ReadRepresentedAndSupports(KyrContextualManifoldOrx& manifold, LinkCursor& links,
                                KyrOrxStream& stream, int n) {
  ReadRepresented(manifold, links, ReadCount(stream, ""));
  int32_t counts[SupportLinks::kMostSides] = {};
  for (int side = 0; side < n; ++side) counts[side] = ReadCount(stream, "");
  ReadSupports(manifold, links, counts, n);
}
}  // namespace

// ---- Declarative base.

void KyrDeclarativeManifoldOrx::GetRepresentedCellManifolds(
    KyrListPtrKyrCellManifold& manifolds) const {
  GetCellManifolds(manifolds);
}

void KyrDeclarativeManifoldOrx::SetRepresentedCellManifolds(
    const KyrListPtrKyrCellManifold& manifolds) {
  SetCellManifolds(manifolds);
}

// ---- Cell manifold: its non-null cells.

bool KyrCellManifoldOrx::_IsStreamable(int level, unsigned char& flag) const {
  return StreamableFrom(kKyrOrxStreamLevelLiveBody, level, flag);
}

void KyrCellManifoldOrx::Stream(KyrOrxStream& stream) const {
  int count = 0;
  for (int i = 0; i < count_; ++i)
    if (cells_[i]) ++count;
  stream.WriteLinkedObjectsCount(count);
  for (int i = 0; i < count_; ++i)
    if (cells_[i]) stream.WriteObject(cells_[i]->GetImpl(), "Cell");
}

void KyrCellManifoldOrx::UnStream(KyrOrxStream&, KyrListPtrKyrIOrxObject& linked) {
  LinkCursor links(linked);
  KyrListPtrKyrCell cells;
  links.Take<KyrCell>(linked.Size(), kCellType, cells);
  KyrListPtrKyrCell kept;
  for (KyrCell* cell : cells)
    if (cell) kept.Append(cell);
  SetCells(kept);
}

// ---- Datum: its non-null represented cell manifolds.

bool KyrDatumManifoldOrx::_IsStreamable(int level, unsigned char& flag) const {
  return StreamableFrom(kKyrOrxStreamLevelLiveBody, level, flag);
}

void KyrDatumManifoldOrx::Stream(KyrOrxStream& stream) const {
  KyrListPtrKyrCellManifold represented, kept;
  GetRepresentedCellManifolds(represented);
  for (KyrCellManifold* manifold : represented)
    if (manifold) kept.Append(manifold);
  stream.WriteLinkedObjectsCount(kept.Size());
  WriteLinks(stream, kept, "Rep");
}

void KyrDatumManifoldOrx::UnStream(KyrOrxStream&, KyrListPtrKyrIOrxObject& linked) {
  ReadRepresentedOnly(*this, linked);
  SetDebugColorOnCells();
}

// ---- Canonical kinds.

bool KyrPlaneManifoldOrx::_IsStreamable(int level, unsigned char& flag) const {
  return StreamableFrom(kKyrOrxStreamLevelCanonicalManifolds, level, flag);
}

void KyrPlaneManifoldOrx::Stream(KyrOrxStream& stream) const {
  WriteRepresentedOnly(*this, stream);
  if (stream.GetLevel() >= kKyrOrxStreamLevelManifoldGroups) {
    KyrWriteMathPoint(stream, origin_, "Origin");
    KyrWriteMathVector(stream, normal_, "Normal");
  } else {
    KyrWriteMathPlane(stream, KyrMathPlane(origin_, KyrMathDirection(normal_)), "Plane");
  }
}

void KyrPlaneManifoldOrx::UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) {
  ReadRepresentedOnly(*this, linked);
  if (stream.GetLevel() >= kKyrOrxStreamLevelManifoldGroups) {
    KyrReadMathPoint(stream, origin_, "Origin");
    KyrReadMathVector(stream, normal_, "Normal");
  } else {
    KyrMathPlane plane;
    KyrReadMathPlane(stream, plane, "Plane");
    SetFromMathPlane(plane);
  }
  SetDebugColorOnCells();
}

bool KyrCylinderManifoldOrx::_IsStreamable(int level, unsigned char& flag) const {
  return StreamableFrom(kKyrOrxStreamLevelCanonicalManifolds, level, flag);
}

void KyrCylinderManifoldOrx::Stream(KyrOrxStream& stream) const {
  WriteRepresentedOnly(*this, stream);
  if (stream.GetLevel() >= kKyrOrxStreamLevelManifoldGroups) {
    KyrWriteMathPoint(stream, axis_.GetOrigin(), "Origin");
    KyrWriteMathVector(stream, axis_.GetDirection().GetVector(), "Direction");
  } else {
    KyrMathAxis axis;
    BuildAxisFromLine(axis_, axis);
    KyrWriteMathAxis(stream, axis, "Axis");
  }
  stream.WriteDouble(radius_, "Radius");
}

void KyrCylinderManifoldOrx::UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) {
  ReadRepresentedOnly(*this, linked);
  if (stream.GetLevel() >= kKyrOrxStreamLevelManifoldGroups) {
    KyrMathPoint origin;
    KyrMathVector direction;
    KyrReadMathPoint(stream, origin, "Origin");
    KyrReadMathVector(stream, direction, "Direction");
    stream.ReadDouble(radius_, "Radius");
    axis_.Set(origin, KyrMathDirection(direction));
  } else {
    KyrMathAxis axis;
    double radius = 0.0;
    KyrReadMathAxis(stream, axis, "Axis");
    stream.ReadDouble(radius, "Radius");
    SetAxis(KyrMathLine(axis.GetOrigin(), axis.GetThirdDirection()));
    SetRadius(radius);
  }
  SetDebugColorOnCells();
}

bool KyrSphereManifoldOrx::_IsStreamable(int level, unsigned char& flag) const {
  return StreamableFrom(kKyrOrxStreamLevelCanonicalManifolds, level, flag);
}

void KyrSphereManifoldOrx::Stream(KyrOrxStream& stream) const {
  WriteRepresentedOnly(*this, stream);
  if (stream.GetLevel() >= kKyrOrxStreamLevelManifoldGroups) {
    KyrWriteMathPoint(stream, center_, "Center");
  } else {
    KyrMathAxis axis;
    axis.Set(center_, KyrMathVector(1.0, 0.0, 0.0), KyrMathVector(0.0, 1.0, 0.0),
             KyrMathVector(0.0, 0.0, 1.0));
    KyrWriteMathAxis(stream, axis, "Axis");
  }
  stream.WriteDouble(radius_, "Radius");
}

void KyrSphereManifoldOrx::UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) {
  ReadRepresentedOnly(*this, linked);
  double radius = 0.0;
  if (stream.GetLevel() >= kKyrOrxStreamLevelManifoldGroups) {
    KyrMathPoint center;
    KyrReadMathPoint(stream, center, "Center");
    SetCenter(center);
  } else {
    KyrMathAxis axis;
    KyrReadMathAxis(stream, axis, "Axis");
    SetCenter(axis.GetOrigin());
  }
  stream.ReadDouble(radius, "Radius");
  SetRadius(radius);
  SetDebugColorOnCells();
}

bool KyrConeManifoldOrx::_IsStreamable(int level, unsigned char& flag) const {
  return StreamableFrom(kKyrOrxStreamLevelLiveBody, level, flag);
}

void KyrConeManifoldOrx::Stream(KyrOrxStream& stream) const {
  WriteRepresentedOnly(*this, stream);
  KyrWriteMathPoint(stream, summit_, "Summit");
  KyrWriteMathVector(stream, direction_, "AxisDirection");
  stream.WriteDouble(angle_, "Angle");
}

void KyrConeManifoldOrx::UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) {
  ReadRepresentedOnly(*this, linked);
  KyrReadMathPoint(stream, summit_, "Summit");
  KyrReadMathVector(stream, direction_, "AxisDirection");
  stream.ReadDouble(angle_, "Angle");
  SetDebugColorOnCells();
}

bool KyrTorusManifoldOrx::_IsStreamable(int level, unsigned char& flag) const {
  return StreamableFrom(kKyrOrxStreamLevelLiveBody, level, flag);
}

void KyrTorusManifoldOrx::Stream(KyrOrxStream& stream) const {
  WriteRepresentedOnly(*this, stream);
  KyrWriteMathPoint(stream, center_, "Center");
  KyrWriteMathVector(stream, direction_, "AxisDirection");
  stream.WriteDouble(majorRadius_, "MajorRadius");
  stream.WriteDouble(minorRadius_, "MinorRadius");
}

void KyrTorusManifoldOrx::UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) {
  ReadRepresentedOnly(*this, linked);
  KyrReadMathPoint(stream, center_, "Center");
  KyrReadMathVector(stream, direction_, "AxisDirection");
  stream.ReadDouble(majorRadius_, "MajorRadius");
  stream.ReadDouble(minorRadius_, "MinorRadius");
  SetDebugColorOnCells();
}

// ---- Subdivision manifold: represented set, mesh, and from 1316 the shell (maybe null).

bool KyrSubdivisionManifoldOrx::_IsStreamable(int level, unsigned char& flag) const {
  return StreamableFrom(kKyrOrxStreamLevelLiveBody, level, flag);
}

void KyrSubdivisionManifoldOrx::Stream(KyrOrxStream& stream) const {
  KyrListPtrKyrCellManifold represented;
  GetRepresentedCellManifolds(represented);
  const bool withShell = stream.GetLevel() >= kKyrOrxStreamLevelManifoldGroups;
  stream.WriteLinkedObjectsCount(represented.Size() + 1 + (withShell ? 1 : 0));
  WriteLinks(stream, represented, "Rep");
  stream.WriteObject(mesh_, "SubdivMesh");
  if (withShell) stream.WriteObject(shell_, "SubdivShell");
}

void KyrSubdivisionManifoldOrx::UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) {
  int last = linked.Size();
  KyrIOrxObject* shell = nullptr;
  if (stream.GetLevel() >= kKyrOrxStreamLevelManifoldGroups && last >= 1) {
    shell = CheckedLink(linked[last], kShellType);
    --last;
  }
  KyrIOrxObject* mesh = last >= 1 ? CheckedLink(linked[last], kSubdivisionMeshType) : nullptr;
  if (last >= 1) --last;
  LinkCursor links(linked);
  ReadRepresented(*this, links, last);
  SetSubdivMesh(ImplOf(mesh));
  if (shell) SetSubdivShell(ImplOf(shell));
}

// ---- Bone chamfer.

bool KyrBoneChamferOrx::_IsStreamable(int level, unsigned char& flag) const {
  return StreamableFrom(kKyrOrxStreamLevelBoneChamfer, level, flag);
}

void KyrBoneChamferOrx::Stream(KyrOrxStream& stream) const {
  const SupportLinks supports(*this, 2);
  supports.WriteLinked(stream);
  supports.WriteCounts(stream);
  stream.WriteLong(static_cast<int32_t>(type_), "ChamferType");
  stream.WriteDouble(leftValue_, "LeftValue");
  stream.WriteDouble(rightValue_, "RightValue");
}

void KyrBoneChamferOrx::UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) {
  LinkCursor links(linked);
  ReadRepresentedAndSupports(*this, links, stream, 2);
  SetDebugColorOnCells();
  int32_t type = 0;
  stream.ReadLong(type, "ChamferType");
  type_ = static_cast<KyrLiveTypeChamfer>(type);
  stream.ReadDouble(leftValue_, "LeftValue");
  stream.ReadDouble(rightValue_, "RightValue");
}

// ---- Bone fillet.

bool KyrBoneFilletOrx::_IsStreamable(int level, unsigned char& flag) const {
  return StreamableFrom(kKyrOrxStreamLevelLiveBody, level, flag);
}

void KyrBoneFilletOrx::Stream(KyrOrxStream& stream) const {
  const SupportLinks supports(*this, 2);
  supports.WriteLinked(stream);
  supports.WriteCounts(stream);
  stream.WriteDouble(radius_, "");
  if (stream.GetLevel() < kKyrOrxStreamLevelHGeometry) return;
  stream.WriteShort(1, "");
  stream.WriteShort(static_cast<short>(filletType_), "");
  stream.WriteShort(static_cast<short>(radiusType_), "");
  stream.WriteShort(static_cast<short>(sectionType_), "");
  stream.WriteDouble(shapeParameter_, "");
}

// The block of the fillet types may end early (older writers of the block): the values not
// read keep those the fillet has.
void KyrBoneFilletOrx::UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) {
  LinkCursor links(linked);
  ReadRepresentedAndSupports(*this, links, stream, 2);
  stream.ReadDouble(radius_, "");
  if (stream.GetLevel() < kKyrOrxStreamLevelHGeometry) {
    filletType_ = KyrFilletTypeBitangent;
    radiusType_ = 0;
    sectionType_ = 0;
    shapeParameter_ = 0.5;
  } else {
    short version = 0;
    stream.ReadShort(version, "");
    if (version != 1) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
    short value = 0;
    stream.ReadShort(value, "");
    filletType_ = value;
    if (stream.GetNumberOfBytesToRead() > 0) {
      stream.ReadShort(value, "");
      radiusType_ = value;
      stream.ReadShort(value, "");
      sectionType_ = value;
      stream.ReadDouble(shapeParameter_, "");
    }
    if (stream.GetNumberOfBytesToRead() > 0) {
      KyrOrxOutput::GetOut() << "Error --- BoneFillet::Unstream" << "\n";
      stream.GetImpl()->SkipRemainingFieldsToRead();
    }
  }
  SetDebugColorOnCells();
}

// ---- Button.

bool KyrButtonManifoldOrx::_IsStreamable(int level, unsigned char& flag) const {
  return StreamableFrom(kKyrOrxStreamLevelButton, level, flag);
}

void KyrButtonManifoldOrx::Stream(KyrOrxStream& stream) const {
  const SupportLinks supports(*this, 1);
  supports.WriteLinked(stream);
  stream.WriteShort(1, "");
  supports.WriteCounts(stream);
  KyrWriteMathPoint(stream, sphereCenter_, "SphereCenter");
  stream.WriteDouble(sphereRadius_, "SphereRadius");
  stream.WriteShort(static_cast<short>(buttonType_), "ButtonType");
  stream.WriteShort(static_cast<short>(buttonSide_), "ButtonSide");
  KyrWriteMathPoint(stream, edgeCenter_, "EdgeCenter");
  stream.WriteDouble(edgeRadius_, "EdgeRadius");
  KyrWriteMathPlane(stream, edgePlane_, "EdgePlane");
}

void KyrButtonManifoldOrx::UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) {
  LinkCursor links(linked);
  short version = 0;
  stream.ReadShort(version, "");
  ReadRepresentedAndSupports(*this, links, stream, 1);
  KyrReadMathPoint(stream, sphereCenter_, "SphereCenter");
  stream.ReadDouble(sphereRadius_, "SphereRadius");
  short value = 0;
  stream.ReadShort(value, "ButtonType");
  buttonType_ = value;
  stream.ReadShort(value, "ButtonSide");
  buttonSide_ = value;
  KyrReadMathPoint(stream, edgeCenter_, "EdgeCenter");
  stream.ReadDouble(edgeRadius_, "EdgeRadius");
  KyrReadMathPlane(stream, edgePlane_, "EdgePlane");
  SetDebugColorOnCells();
}

// ---- Draft.

bool KyrDraftManifoldOrx::_IsStreamable(int level, unsigned char& flag) const {
  return StreamableFrom(kKyrOrxStreamLevelDraft, level, flag);
}

void KyrDraftManifoldOrx::Stream(KyrOrxStream& stream) const {
  const SupportLinks supports(*this, 3);
  supports.WriteLinked(stream);
  supports.WriteCounts(stream);
  const int count = directions_ && angles_ ? count_ : 0;
  stream.WriteLong(count, "NumDir");
  stream.WriteShort(static_cast<short>(type_), "DraftType");
  stream.WriteShort(static_cast<short>(geomMode_), "DraftMode");
  for (int i = 0; i < count; ++i) {
    const double* d = directions_[i];
    KyrWriteMathVector(stream, d ? KyrMathVector(d[0], d[1], d[2]) : KyrMathVector(),
                       "PullingDir");
  }
  for (int i = 0; i < count; ++i) stream.WriteDouble(angles_[i], "Angle");
  if (stream.GetLevel() >= kKyrOrxStreamLevelPullBehavior)
    stream.WriteShort(static_cast<short>(behavior_), "PullDirBehavior");
  if (stream.GetLevel() < kKyrOrxStreamLevelDraftRemoval) return;
  stream.WriteBoolean(removeDraft_, "RemoveDraftData");
  KyrWriteMathVector(stream,
                     KyrMathVector(removeDirection_[0], removeDirection_[1], removeDirection_[2]),
                     "RemoveDraftPullDirection");
  stream.WriteDouble(removeAngle_, "RemoveDraftAngle");
}

void KyrDraftManifoldOrx::UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) {
  LinkCursor links(linked);
  ReadRepresentedAndSupports(*this, links, stream, 3);
  SetDebugColorOnCells();
  const int32_t count = ReadCount(stream, "NumDir");
  short value = 0;
  stream.ReadShort(value, "DraftType");
  type_ = value;
  stream.ReadShort(value, "DraftMode");
  geomMode_ = value;
  FreeDirections();
  // Each direction takes 27 bytes and each angle 9: a count beyond the record is damage.
  if (static_cast<uint64_t>(count) * 36 > stream.GetNumberOfBytesToRead())
    stream.GetImpl()->FailInRecord(KyrOrxStreamError::kCountOutOfRange, "NumDir");
  count_ = count;
  if (count >= 1) {
    directions_ = new double*[count];
    angles_ = new double[count];
    for (int32_t i = 0; i < count; ++i) {
      KyrMathVector v;
      KyrReadMathVector(stream, v, "PullingDir");
      const KyrMathVector unit = NormalisedRead(v);
      directions_[i] = new double[3]{unit.GetX(), unit.GetY(), unit.GetZ()};
    }
    for (int32_t i = 0; i < count; ++i) stream.ReadDouble(angles_[i], "Angle");
  }
  behavior_ = 0;
  if (stream.GetLevel() >= kKyrOrxStreamLevelPullBehavior) {
    stream.ReadShort(value, "PullDirBehavior");
    behavior_ = value;
  }
  if (stream.GetLevel() >= kKyrOrxStreamLevelDraftRemoval) {
    stream.ReadBoolean(removeDraft_, "RemoveDraftData");
    KyrMathVector v;
    KyrReadMathVector(stream, v, "RemoveDraftPullDirection");
    const KyrMathVector unit = NormalisedRead(v);
    removeDirection_[0] = unit.GetX();
    removeDirection_[1] = unit.GetY();
    removeDirection_[2] = unit.GetZ();
    stream.ReadDouble(removeAngle_, "RemoveDraftAngle");
  }
}

// ---- Joint chamfer and joint fillet: represented, connected with their sides.

namespace {
template <class Joint>
void StreamJoint(const Joint& joint, KyrOrxStream& stream, bool withSides) {
  KyrListPtrKyrCellManifold represented, connected;
  KyrRawCollint sides;
  joint.GetRepresentedCellManifolds(represented);
  const_cast<Joint&>(joint).KyrContextualManifoldOrx::GetContextManifolds(connected, nullptr);
  joint.GetContextSides(sides);
  stream.WriteLinkedObjectsCount(represented.Size() + connected.Size());
  WriteLinks(stream, represented, "Rep");
  WriteLinks(stream, connected, "Connected CellManifold");
  stream.WriteLong(represented.Size(), "");
  stream.WriteLong(connected.Size(), "");
  if (!withSides) return;
  for (int i = 1; i <= sides.Size(); ++i) stream.WriteLong(sides[i], "");
}

// Both joints check every linked object as a cell manifold: a link of another kind is
// reported and gives a null entry, which the represented list drops.
template <class Joint>
void UnStreamJoint(Joint& joint, KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked,
                   bool withSides) {
  KyrListPtrKyrCellManifold represented, connected;
  // The linked objects first .. last (as far as there are).
  const auto take = [&](int32_t first, int32_t last, KyrListPtrKyrCellManifold& into) {
    for (int32_t i = first; i <= last && i <= linked.Size(); ++i)
      into.Append(dynamic_cast<KyrCellManifold*>(CheckedLink(linked[i], kCellManifoldType)));
  };
  const int32_t r = ReadCount(stream, "");
  take(1, r, represented);
  const int32_t c = ReadCount(stream, "");
  take(r + 1, r + c, connected);
  KyrRawCollint sides;
  for (int32_t i = 0; i < c; ++i) {
    int32_t side = 1;
    if (withSides) stream.ReadLong(side, "");
    sides.Append(side);
  }
  joint.Init(represented, connected, sides, true);
}
}  // namespace

bool KyrJointChamferOrx::_IsStreamable(int level, unsigned char& flag) const {
  return StreamableFrom(kKyrOrxStreamLevelJointChamfer, level, flag);
}

void KyrJointChamferOrx::Stream(KyrOrxStream& stream) const { StreamJoint(*this, stream, true); }

void KyrJointChamferOrx::UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) {
  UnStreamJoint(*this, stream, linked, true);
}

bool KyrJointFilletOrx::_IsStreamable(int level, unsigned char& flag) const {
  return StreamableFrom(kKyrOrxStreamLevelLiveBody, level, flag);
}

void KyrJointFilletOrx::Stream(KyrOrxStream& stream) const {
  StreamJoint(*this, stream, stream.GetLevel() >= kKyrOrxStreamLevelJointFilletSides);
}

void KyrJointFilletOrx::UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) {
  UnStreamJoint(*this, stream, linked, stream.GetLevel() >= kKyrOrxStreamLevelJointFilletSides);
}

// ---- H-geometry.

bool KyrHGeometryOrx::_IsStreamable(int level, unsigned char& flag) const {
  return StreamableFrom(kKyrOrxStreamLevelHGeometry, level, flag);
}

// ---- Cell-manifold group.

bool KyrCellManifoldGroupOrx::_IsStreamable(int level, unsigned char& flag) const {
  return StreamableFrom(kKyrOrxStreamLevelManifoldGroups, level, flag);
}

// The identifiers written are those of the group's attribute and layer as the group finds them.
// The platform keeps no attributes of classes that are not loaded (every attribute read is made
// by its class, and a section of an unknown class is refused), so there is nothing else to
// look for: a group that finds neither writes them as absent.
void KyrCellManifoldGroupOrx::Stream(KyrOrxStream& stream) const {
  auto* self = const_cast<KyrCellManifoldGroupOrx*>(this);
  KyrCellManifoldGroupLayer* layer = self->GetGroupLayer();
  const bool withContexts = layer && layer->AcceptsContexts() && contexts_;
  const int nL = leaves_.Size();
  const int nLS = leafTypes_ ? leafTypes_->Size() : 0;
  const int nS = sons_ ? sons_->Size() : 0;
  const int nC = withContexts ? contexts_->Size() : 0;
  const int nCS = withContexts && contextTypes_ ? contextTypes_->Size() : 0;
  stream.WriteLinkedObjectsCount(nL + nS + nC);
  WriteLinks(stream, leaves_, "Leaf");
  if (sons_) WriteLinks(stream, *sons_, "Son");
  if (withContexts) WriteLinks(stream, *contexts_, "LeafContext");
  stream.WriteLong(nL, "");
  stream.WriteLong(nLS, "");
  stream.WriteLong(nS, "");
  stream.WriteLong(nC, "");
  stream.WriteLong(nCS, "");
  WriteShorts(stream, leafTypes_);
  if (nCS > 0) WriteShorts(stream, contextTypes_);
  KyrManifoldAttribute* attribute = self->GetManifoldAttribute();
  WriteAttrId(stream, attribute ? &attribute->GetOrxAttrId() : nullptr);
  WriteAttrId(stream, layer ? &layer->GetOrxAttrId() : nullptr);
}

void KyrCellManifoldGroupOrx::UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) {
  const int32_t nL = ReadCount(stream, "");
  const int32_t nLS = ReadCount(stream, "");
  const int32_t nS = ReadCount(stream, "");
  const int32_t nC = ReadCount(stream, "");
  const int32_t nCS = ReadCount(stream, "");
  if (static_cast<int64_t>(nLS) + nCS > stream.GetNumberOfBytesToRead())
    stream.GetImpl()->FailInRecord(KyrOrxStreamError::kCountOutOfRange, "short values");
  KyrListValShort* leafTypes = ReadShorts(stream, nLS);
  KyrListValShort* contextTypes = ReadShorts(stream, nCS);
  LinkCursor links(linked);
  KyrListPtrKyrCellManifold leaves, contexts;
  KyrListPtrKyrCellManifoldGroup sons;
  links.Take<KyrCellManifold>(nL, kCellManifoldType, leaves);
  links.Take<KyrCellManifoldGroup>(nS, kCellManifoldGroupType, sons);
  links.Take<KyrCellManifold>(nC, kCellManifoldType, contexts);
  std::string name, domain;
  if (ReadAttrIdNames(stream, name, domain))
    SetManifoldAttributeKey(KyrOrxAttrId::FindAttrId(name.c_str(), domain.c_str()));
  if (ReadAttrIdNames(stream, name, domain)) {
    layerId_ = KyrOrxAttrId::FindAttrId(name.c_str(), domain.c_str());
    layer_ = nullptr;
  }
  KyrCellManifoldGroupLayer* layer = GetGroupLayer();
  SetContent(leaves, leafTypes, nS > 0 ? &sons : nullptr, nC > 0 ? &contexts : nullptr,
             contextTypes, layer);
  delete leafTypes;
  delete contextTypes;
}

// ---- Manifold groups.

void KyrManifoldGroupOrx::SetManifoldAttributeId(const KyrOrxAttrId* id) {
  if (attribute_) return;
  attributeId_ = id;
}

// The hierarchical group: its members and their short values.
void KyrHierarchicalManifoldGroupOrx::Stream(KyrOrxStream& stream) const {
  const KyrListPtrKyrDeclarativeManifold& members = Members();
  const KyrListValShort* types = MemberTypes();
  stream.WriteLinkedObjectsCount(members.Size());
  WriteLinks(stream, members, "Rep");
  stream.WriteLong(types ? types->Size() : 0, "");
  WriteShorts(stream, types);
}

void KyrHierarchicalManifoldGroupOrx::UnStream(KyrOrxStream& stream,
                                               KyrListPtrKyrIOrxObject& linked) {
  LinkCursor links(linked);
  KyrListPtrKyrDeclarativeManifold members;
  links.Take<KyrDeclarativeManifold>(linked.Size(), kDeclarativeType, members);
  const int32_t nS = ReadCount(stream, "");
  if (nS > static_cast<int64_t>(stream.GetNumberOfBytesToRead()))
    stream.GetImpl()->FailInRecord(KyrOrxStreamError::kCountOutOfRange, "short values");
  KyrListValShort* types = ReadShorts(stream, nS);
  SetMembers(members, types);
  delete types;
}

bool KyrHierarchicalManifoldGroupOrx::_IsStreamable(int level, unsigned char& flag) const {
  return StreamableFrom(kKyrOrxStreamLevelManifoldGroups, level, flag);
}

bool KyrContextualManifoldGroupOrx::_IsStreamable(int level, unsigned char& flag) const {
  return StreamableFrom(kKyrOrxStreamLevelManifoldGroups, level, flag);
}

void KyrContextualManifoldGroupOrx::Stream(KyrOrxStream& stream) const {
  const KyrListPtrKyrDeclarativeManifold& members = Members();
  const KyrListValShort* memberTypes = MemberTypes();
  stream.WriteLinkedObjectsCount(members.Size() + contexts_.Size());
  WriteLinks(stream, members, "Rep");
  WriteLinks(stream, contexts_, "Context");
  stream.WriteLong(members.Size(), "");
  stream.WriteLong(contexts_.Size(), "");
  stream.WriteLong(memberTypes ? memberTypes->Size() : 0, "");
  WriteShorts(stream, memberTypes);
  stream.WriteLong(contextTypes_ ? contextTypes_->Size() : 0, "");
  WriteShorts(stream, contextTypes_);
  KyrManifoldAttribute* attribute =
      const_cast<KyrContextualManifoldGroupOrx*>(this)->GetManifoldAttribute();
  WriteAttrId(stream, attribute ? &attribute->GetOrxAttrId() : nullptr);
}

// An attribute identifier that no class registered is the binding failure of the platform; the
// members and contexts read before it stay set.
void KyrContextualManifoldGroupOrx::UnStream(KyrOrxStream& stream,
                                             KyrListPtrKyrIOrxObject& linked) {
  const int32_t r = ReadCount(stream, "");
  const int32_t c = ReadCount(stream, "");
  const int32_t nRS = ReadCount(stream, "");
  if (nRS > static_cast<int64_t>(stream.GetNumberOfBytesToRead()))
    stream.GetImpl()->FailInRecord(KyrOrxStreamError::kCountOutOfRange, "short values");
  KyrListValShort* memberTypes = ReadShorts(stream, nRS);
  const int32_t nCS = ReadCount(stream, "");
  if (nCS > static_cast<int64_t>(stream.GetNumberOfBytesToRead())) {
    delete memberTypes;
    stream.GetImpl()->FailInRecord(KyrOrxStreamError::kCountOutOfRange, "short values");
  }
  KyrListValShort* contextTypes = ReadShorts(stream, nCS);
  LinkCursor links(linked);
  KyrListPtrKyrDeclarativeManifold members, contexts;
  links.Take<KyrDeclarativeManifold>(r, kDeclarativeType, members);
  links.Take<KyrDeclarativeManifold>(c, kDeclarativeType, contexts);
  SetMembers(members, memberTypes);
  SetContexts(contexts, contextTypes);
  delete memberTypes;
  delete contextTypes;
  std::string name, domain;
  if (!ReadAttrIdNames(stream, name, domain)) return;
  const KyrOrxAttrId* id = KyrOrxAttrId::FindAttrId(name.c_str(), domain.c_str());
  if (!id) {
    KyrGeoObIntError error(1, "GeoObIntBindingFailed", "KyrGeometricObjects");
    error.AddParameter(domain);
    error.AddParameter("KyrIDomainBinder");
    KYR_THROW(error);
  }
  SetManifoldAttributeId(id);
}
