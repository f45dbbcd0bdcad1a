/*
 * Keeps two lists of cell manifolds, drafted and lateral, and carries them through cloning,
 * journal mapping and streaming. Small helpers turn manifolds into tags and back, find their
 * factory, and compare angles and directions within a tolerance. The common-angle and
 * common-direction queries take the tolerance from that factory, gather the leading drafts behind
 * the drafted list and compare each with the first one that can be read. The edge query instead
 * goes from both lists to faces, then borders, then connected chains. Write and Read must keep the
 * same field order, after the base class's own record.
 */
#include "KyrThinWallDraftSideManifoldAttribute.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "KyrCellManifoldGroupCarrier.h"
#include "KyrCellManifoldsManager.h"
#include "KyrError.h"
#include "KyrDraftManifold.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrMathConstants.h"
#include "KyrGeoFactory.h"
#include "KyrMathDirection.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"

KYR_DEFINE_FEATURE_ATTRIBUTE_KIND(KyrThinWallDraftSideManifoldAttribute,
                                  KyrVolatileDraftGroupManifoldAttribute::KyrOrxAttrIdSecureInit(),
                                  KyrVolatileDraftGroupManifoldAttribute::GetId())

namespace {
constexpr const char* kName = "KyrThinWallDraftSideManifoldAttribute";

// Gives 0 both for a null manifold and for one without an implementation object, so 0 stands for
// "no manifold" in the record and ReadList skips it.
uint32_t TagOf(KyrCellManifold* manifold) {
  KyrOrxObject* impl = manifold ? manifold->GetImpl() : nullptr;
  return impl ? static_cast<uint32_t>(impl->GetTag()) : 0;
}

// The count includes entries that are written as tag 0, so it matches the number of tags that
// follow. The lists are indexed from 1, hence the loop bounds.
void WriteList(KyrOrxStream& stream, const KyrListPtrKyrCellManifold& list) {
  stream.WriteLong(list.Size(), "");
  for (int i = 1; i <= list.Size(); ++i) stream.WriteULong(TagOf(list[i]), "");
}

// Replaces the contents of the list. Every tag is consumed from the stream even when its entry is
// then dropped, which keeps the next field aligned. With a count of 3 and tags 12, 0, 15, three
// tags are read and at most two manifolds are appended, so a list can come back shorter than it
// was written.
void ReadList(KyrOrxStream& stream, KyrListPtrKyrCellManifold& list) {
  list.RemoveAll(1);
  int32_t count = 0;
  stream.ReadLong(count, "");
  for (int32_t i = 0; i < count; ++i) {
    uint32_t tag = 0;
    stream.ReadULong(tag, "");
    if (tag == 0) continue;
    KyrOrxObject* object = stream.GetImpl()->ExtFindObjectFromTag(static_cast<int>(tag));
    // A tag may name an object of another kind; the cast then gives null and the entry is left
    // out.
    KyrCellManifold* manifold =
        object ? dynamic_cast<KyrCellManifold*>(object->GetInterface()) : nullptr;
    if (manifold) list.Append(manifold);
  }
}

// Entries that are null, have no implementation object or sit in a container that is not a factory
// are passed over; the first factory found wins.
KyrGeoFactory* FactoryOf(const KyrListPtrKyrCellManifold& list) {
  for (int i = 1; i <= list.Size(); ++i) {
    KyrOrxObject* impl = list[i] ? list[i]->GetImpl() : nullptr;
    if (auto* factory = impl ? dynamic_cast<KyrGeoFactory*>(impl->GetContainer()) : nullptr)
      return factory;
  }
  return nullptr;
}

void DumpList(KyrOrxOutput& out, const char* title, const KyrListPtrKyrCellManifold& list) {
  out << title << "\n";
  for (int i = 1; i <= list.Size(); ++i)
    if (list[i]) out << "    " << static_cast<int>(TagOf(list[i])) << "\n";
}

// Whether the cell manifolds of `list` are their own images through `journal`: the list, its
// images and their intersection have the same number of elements.
bool AreTheirOwnImages(const KyrListPtrKyrCellManifold& list, KyrOrxJournalList* journal) {
  KyrListPtrKyrCellManifold images;
  KyrGMTessformUtilities::GetImageCellManifold(list, journal, images, 0);
  int common = 0;
  for (KyrCellManifold* manifold : list)
    if (images.Locate(manifold) != 0) ++common;
  // Both sizes are needed. For the list A, B the images B, A give 2 common and pass, since order
  // plays no part; the images A, B, C also give 2 common but fail on their size of 3. An empty
  // list passes only when its images are empty too.
  return list.Size() == common && images.Size() == common;
}
}  // namespace

KyrThinWallDraftSideManifoldAttribute::KyrThinWallDraftSideManifoldAttribute()
    : KyrVolatileDraftGroupManifoldAttribute(kName) {}

KyrThinWallDraftSideManifoldAttribute::KyrThinWallDraftSideManifoldAttribute(
    const KyrListPtrKyrCellManifold& drafts, const KyrListPtrKyrCellManifold& laterals)
    : KyrVolatileDraftGroupManifoldAttribute(kName), drafts_(drafts), laterals_(laterals) {}

// Builds the base by name instead of by its copy constructor, which would give the object the base
// class's name. The assignment then brings over both versions and both lists.
KyrThinWallDraftSideManifoldAttribute::KyrThinWallDraftSideManifoldAttribute(
    const KyrThinWallDraftSideManifoldAttribute& other)
    : KyrVolatileDraftGroupManifoldAttribute(kName) {
  *this = other;
}

KyrThinWallDraftSideManifoldAttribute& KyrThinWallDraftSideManifoldAttribute::operator=(
    const KyrThinWallDraftSideManifoldAttribute& other) {
  KyrVolatileDraftGroupManifoldAttribute::operator=(other);
  thinWallVersion_ = other.thinWallVersion_;
  drafts_ = other.drafts_;
  laterals_ = other.laterals_;
  return *this;
}

KyrThinWallDraftSideManifoldAttribute::~KyrThinWallDraftSideManifoldAttribute() {
  drafts_.RemoveAll(1);
  laterals_.RemoveAll(1);
}

// Only the lists are handed on. Both version numbers start again at 1 in the clone, even when this
// attribute was read with version 0; the copy constructor keeps them.
KyrManifoldAttribute* KyrThinWallDraftSideManifoldAttribute::Clone(KyrCloneManager&) {
  return new KyrThinWallDraftSideManifoldAttribute(drafts_, laterals_);
}

void KyrThinWallDraftSideManifoldAttribute::GetColor(int& red, int& green, int& blue) {
  red = 15;
  green = 13;
  blue = 0;
}

bool KyrThinWallDraftSideManifoldAttribute::AreSpecificDatasImagesEqualToParents(
    KyrCellManifoldGroupCarrier* carrier) {
  if (!carrier) return false;
  // A carrier without a journal raises an error rather than answering false, because without one
  // the images cannot be determined.
  if (!carrier->GetCellManifoldJournal())
    KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  KyrOrxJournalList* journal = carrier->GetCellManifoldJournal();
  return AreTheirOwnImages(drafts_, journal) && AreTheirOwnImages(laterals_, journal);
}

// Maps each list separately, so drafted images stay drafted and lateral images stay lateral. The
// carried groups and the image group are not used, and empty image lists still produce an
// attribute.
long KyrThinWallDraftSideManifoldAttribute::CreateImageAttribute(KyrListPtrKyrCellManifoldGroup&,
                                                                 KyrCellManifoldGroup*,
                                                                 KyrCellManifoldsManager* manager,
                                                                 KyrManifoldAttribute*& result) {
  if (!manager || !manager->GetJournal())
    KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  KyrListPtrKyrCellManifold drafts, laterals;
  KyrGMTessformUtilities::GetImageCellManifold(drafts_, manager->GetJournal(), drafts, 0);
  KyrGMTessformUtilities::GetImageCellManifold(laterals_, manager->GetJournal(), laterals, 0);
  result = new KyrThinWallDraftSideManifoldAttribute(drafts, laterals);
  if (!result) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  return 0;
}

// Compares kinds only: the shared check calls back into HaveSameType below, and the contents of
// the two lists play no part in the answer.
bool KyrThinWallDraftSideManifoldAttribute::IsEquivalentTo(const KyrManifoldAttribute& other,
                                                           KyrGeoFactory* factory) {
  return IsEquivalentKind(other, factory, "KyrThinWallDraftSideManifoldAttribute");
}

// Goes through the volatile getter first because the thin-wall side getter is declared on that
// class. A plain volatile attribute passes the first step, but its side getter returns null, so
// the answer is false.
bool KyrThinWallDraftSideManifoldAttribute::HaveSameType(KyrManifoldAttribute& other) {
  KyrVolatileDraftGroupManifoldAttribute* asVolatile =
      other.GetAsVolatileDraftGroupManifoldAttribute();
  return asVolatile && asVolatile->GetAsThinWallDraftSideManifoldAttribute();
}

void KyrThinWallDraftSideManifoldAttribute::Dump(KyrOrxOutput& out) const {
  KyrManifoldAttribute::Dump(out);
  out << "\n" << "|-> KyrThinWallDraftSideManifoldAttribute" << "\n";
  DumpList(out, "  _ListOfDraftCMs = ", drafts_);
  DumpList(out, "  _ListOfLateralCMs = ", laterals_);
  double angle = 0.0;
  // Angles are held in radians and also shown in degrees: 0.05 is printed with about 2.86deg.
  if (HasCommonDraftAngle(&angle))
    out << "  CommonDraftAngle = " << angle << " (" << angle * 57.29577951308232 << "deg)"
        << "\n";
  KyrMathDirection direction(1, 0, 0);
  if (HasCommonPullingDir(&direction))
    out << "  CommonPullingDir = (" << direction.GetX() << ", " << direction.GetY() << ", "
        << direction.GetZ() << ")" << "\n";
}

KyrGeoFactory* KyrThinWallDraftSideManifoldAttribute::GetFactory() const {
  if (KyrGeoFactory* factory = FactoryOf(drafts_)) return factory;
  return FactoryOf(laterals_);
}

namespace {

// The draft manifolds met walking `manifolds` in order, up to the first null entry or the first
// manifold that is not a draft.
void LeadingDrafts(const KyrListPtrKyrDeclarativeManifold& manifolds,
                   KyrListPtrOf<KyrDraftManifold>& drafts) {
  for (KyrDeclarativeManifold* manifold : manifolds) {
    KyrDraftManifold* draft = manifold ? manifold->GetAsDraftManifold() : nullptr;
    if (!draft) return;
    drafts.Append(draft);
  }
}

// Uses atan2 of the cross product's length and the dot product, giving a value from 0 to pi
// without normalising the inputs and staying accurate near both ends, where an arc cosine loses
// precision. For (1, 0, 0) and (0, 2, 0) it is atan2(2, 0), pi / 2. A zero vector yields 0, which
// SameLine accepts as parallel.
double AngleOf(const KyrMathVector& a, const KyrMathVector& b) {
  if (a.Norm() == 0.0 || b.Norm() == 0.0) return 0.0;
  return std::atan2(a.Cross(b).Norm(), a.Dot(b));
}

// The unit vector of `v`; (1, 0, 0) for a zero vector.
KyrMathVector UnitOr(const KyrMathVector& v) {
  const double norm = v.Norm();
  return norm == 0.0 ? KyrMathVector(1, 0, 0) : v * (1.0 / norm);
}

// Compares magnitudes, so 0.05 and -0.05 count as the same angle. The allowance is a relative
// share of the larger magnitude plus the absolute angle tolerance, which still leaves some margin
// when both angles are near zero.
bool SameAngle(double a, double b, double angleTolerance) {
  const double relative = KyrGetDefaultTolerance().GetEpsgForRelativeTest();
  return std::fabs(std::fabs(a) - std::fabs(b)) <=
         std::max(std::fabs(a), std::fabs(b)) * relative + angleTolerance;
}

// Opposite vectors count as the same line: (0, 0, 1) and (0, 0, -1) are pi apart, and the second
// test accepts them for a positive tolerance.
bool SameLine(const KyrMathVector& a, const KyrMathVector& b, double angleTolerance) {
  const double angle = AngleOf(a, b);
  return angle <= angleTolerance || std::fabs(angle - KyrPI) < angleTolerance;
}

// Callers must test `read` before relying on the vector, which starts as zero.
KyrMathVector DirectionOf(KyrDraftManifold* draft, bool& read) {
  double d[3] = {0, 0, 0};
  read = draft->GetPullingDirection(d);
  return KyrMathVector(d[0], d[1], d[2]);
}

}  // namespace

// The first draft with a readable angle becomes the reference. Unreadable drafts before it are
// skipped, but one after it makes the answer 0. The answer is also 0 when no factory is found, as
// with two empty lists, because the tolerance comes from it.
short KyrThinWallDraftSideManifoldAttribute::HasCommonDraftAngle(double* angle) const {
  KyrGeoFactory* factory = GetFactory();
  if (!factory) return 0;
  const double tolerance = factory->GetTolerance().GetAngleTolerance();
  KyrListPtrKyrDeclarativeManifold manifolds;
  KyrGMTessformUtilities::GetDeclManifolds(drafts_, manifolds);
  KyrListPtrOf<KyrDraftManifold> drafts;
  LeadingDrafts(manifolds, drafts);
  KyrDraftManifold* reference = nullptr;
  double running = 0.0;
  short answer = 0;
  for (KyrDraftManifold* draft : drafts) {
    if (!reference) {
      double value = 0.0;
      if (draft->GetDraftAngle(value)) {
        reference = draft;
        running = value;
        answer = 1;
      }
      continue;
    }
    double a = 0.0, b = 0.0;
    if (!reference->GetDraftAngle(a) || !draft->GetDraftAngle(b)) return 0;
    // Tests against the reference, not the running value, so small accepted differences cannot add
    // up along the list.
    if (!SameAngle(a, b, tolerance)) return 0;
    // Averages pairwise, so the latest draft weighs half. If the tolerance accepts 0.10, 0.12 and
    // 0.14, the value goes from 0.10 to 0.11 and then to 0.125.
    running = (b + running) / 2.0;
  }
  // On an answer of 0 the caller's `angle` is left untouched.
  if (answer == 1 && angle) *angle = running;
  return answer;
}

short KyrThinWallDraftSideManifoldAttribute::HasCommonPullingDir(
    KyrMathDirection* direction) const {
  // Set before the early returns, so the caller gets a defined direction even when the answer is
  // 0.
  if (direction) *direction = KyrMathDirection(1, 0, 0);
  KyrGeoFactory* factory = GetFactory();
  if (!factory) return 0;
  const double tolerance = factory->GetTolerance().GetAngleTolerance();
  KyrListPtrKyrDeclarativeManifold manifolds;
  KyrGMTessformUtilities::GetDeclManifolds(drafts_, manifolds);
  KyrListPtrOf<KyrDraftManifold> drafts;
  LeadingDrafts(manifolds, drafts);
  KyrDraftManifold* reference = nullptr;
  KyrMathVector running;
  short answer = 0;
  for (KyrDraftManifold* draft : drafts) {
    bool read = false;
    if (!reference) {
      const KyrMathVector d = DirectionOf(draft, read);
      if (read) {
        reference = draft;
        running = d;
        answer = 1;
      }
      continue;
    }
    bool readReference = false;
    const KyrMathVector r = DirectionOf(reference, readReference);
    KyrMathVector d = DirectionOf(draft, read);
    if (!readReference || !read || !SameLine(r, d, tolerance)) return 0;
    // Turns an opposed direction round before adding it. With running (0, 0, 1) and d (0, 0, -1)
    // the sum becomes (0, 0, 2) and its unit vector (0, 0, 1); without the turn the two would
    // cancel and UnitOr would fall back to (1, 0, 0).
    if (AngleOf(d, running) > KyrPI / 2.0) d = d * -1.0;
    running = UnitOr(running + d);
  }
  // Normalises again because with a single readable draft `running` is still the vector as read.
  if (answer == 1 && direction) *direction = KyrMathDirection(UnitOr(running));
  return answer;
}

void KyrThinWallDraftSideManifoldAttribute::CompareDraftData(KyrGeoFactory* factory,
                                                             KyrDeclarativeManifold* first,
                                                             KyrDeclarativeManifold* second,
                                                             short* sameAngle, double* angle,
                                                             short* sameDirection,
                                                             KyrMathDirection* direction) {
  // The outputs get their "not the same" values first, so each later exit leaves them defined.
  if (sameAngle) *sameAngle = 0;
  if (angle) *angle = 0.0;
  if (sameDirection) *sameDirection = 0;
  if (direction) *direction = KyrMathDirection(1, 0, 0);
  // Unlike the two queries above, a null factory does not end the comparison; the default
  // tolerance takes its place.
  const double tolerance =
      (factory ? factory->GetTolerance() : KyrGetDefaultTolerance()).GetAngleTolerance();
  KyrDraftManifold* one = first ? first->GetAsDraftManifold() : nullptr;
  KyrDraftManifold* two = second ? second->GetAsDraftManifold() : nullptr;
  if (!one || !two) return;
  // The angle is worked out only when `sameAngle` is asked for; with `angle` alone, the caller
  // gets 0. The direction depends on `sameDirection` in the same way.
  if (sameAngle) {
    double a = 0.0, b = 0.0;
    if (one->GetDraftAngle(a) && two->GetDraftAngle(b) && SameAngle(a, b, tolerance)) {
      *sameAngle = 1;
      // Averages magnitudes to match SameAngle, so 0.05 and -0.05 give 0.05.
      if (angle) *angle = (std::fabs(a) + std::fabs(b)) / 2.0;
    }
  }
  if (sameDirection) {
    bool read1 = false, read2 = false;
    const KyrMathVector d1 = DirectionOf(one, read1);
    KyrMathVector d2 = DirectionOf(two, read2);
    if (read1 && read2 && SameLine(d1, d2, tolerance)) {
      *sameDirection = 1;
      // Aligns the second direction with the first, so the result keeps the sense of the first.
      if (AngleOf(d1, d2) > KyrPI / 2.0) d2 = d2 * -1.0;
      if (direction) *direction = KyrMathDirection(UnitOr(d1 + d2));
    }
  }
}

long KyrThinWallDraftSideManifoldAttribute::ComputeListsOfDraftLateralConnections(
    KyrBody* body, KyrListPtrListPOfKyrEdge& chains) {
  chains.RemoveAll();
  KyrListPtrKyrFace draftFaces, lateralFaces;
  KyrGMTessformUtilities::GetFaces(drafts_, draftFaces);
  KyrGMTessformUtilities::GetFaces(laterals_, lateralFaces);
  draftFaces.RemoveDuplicates();
  lateralFaces.RemoveDuplicates();
  KyrListPtrKyrEdge draftBorders, lateralBorders, common;
  KyrGMTessformUtilities::GetBorders(draftFaces, draftBorders, nullptr, 0, nullptr);
  KyrGMTessformUtilities::GetBorders(lateralFaces, lateralBorders, nullptr, 0, nullptr);
  // Keeps the edges found on both borders, in the order of the drafted border: e1, e2, e3 against
  // e3, e4, e2 gives e2, e3.
  for (int i = 1; i <= draftBorders.Size(); ++i)
    if (lateralBorders.Locate(draftBorders[i]) != 0) common.Append(draftBorders[i]);
  // The body is dereferenced just below, so a null one has to leave here.
  if (common.Size() == 0 || !body) return static_cast<long>(0x80004005L);
  KyrGMTessformUtilities::GetGroupsOfConnexEdges(common, *body, chains);
  return chains.Size() > 0 ? 0 : static_cast<long>(0x80004005L);
}

// Called between the opening and closing of the stream header by the base class's Stream, so it
// must not open one itself.
void KyrThinWallDraftSideManifoldAttribute::Write(KyrOrxStream& stream) const {
  KyrVolatileDraftGroupManifoldAttribute::Write(stream);
  stream.WriteShort(thinWallVersion_, "_TWDSStreamVersion");
  WriteList(stream, drafts_);
  WriteList(stream, laterals_);
}

void KyrThinWallDraftSideManifoldAttribute::Read(KyrOrxStream& stream) {
  KyrVolatileDraftGroupManifoldAttribute::Read(stream);
  short version = -1;
  stream.ReadShort(version, "_TWDSStreamVersion");
  // The unsigned cast catches negative versions with the one test: -1 becomes 65535. After the
  // report, reading goes on and the version is kept.
  if (static_cast<unsigned short>(version) > 1) KyrOrxnull(__FILE__, __LINE__);
  thinWallVersion_ = version;
  ReadList(stream, drafts_);
  ReadList(stream, laterals_);
}
