/*
 * Keeps the two faces of an intersection diagnosis and the objects where they meet, and writes,
 * reads, compares and prints them on top of the intersection base record. The meeting objects have
 * two sources, the single associated object of the base or the list objects_, and
 * GetAssociatedObjects merges them into one answer that writing and validation both use. The base
 * is therefore told to leave the associated object out. Reading puts the objects into the list,
 * whichever source they were written from.
 */
#include "KyrFaceFaceIntersectionCheckDiagnosis_Embed.h"

#include <string>
#include <vector>

#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFaceFaceIntersectionCheckDiagnosis.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrShell.h"
#include "KyrSubdInternalError.h"
#include "KyrVqDomain.h"
#include "KyrVqFace.h"

namespace {
// Null comes back for a null face and also when the interface is not a KyrFace.
KyrFace* FaceItf(const KyrVqFace* face) {
  return face ? dynamic_cast<KyrFace*>(face->GetInterface()) : nullptr;
}

// Tag 0 stands for a missing object, which lets Dump print a record without faces or shells.
int TagOf(const KyrOrxObject* object) { return object ? object->GetPersistentTag() : 0; }
}  // namespace

KyrFaceFaceIntersectionCheckDiagnosis_Embed::KyrFaceFaceIntersectionCheckDiagnosis_Embed() =
    default;

KyrFaceFaceIntersectionCheckDiagnosis_Embed::KyrFaceFaceIntersectionCheckDiagnosis_Embed(
    KyrCheckDiagnosisLocation location, KyrFace* first, KyrFace* second, KyrShell* firstShell,
    KyrShell* secondShell, KyrTopology* topology, const KyrListPtrKyrOrxObject* objects)
    : KyrIntersectionCheckDiagnosis_Embed(location, firstShell, secondShell, topology),
      firstFace_(KyrOrxTopologyImpl::GetImplementVqFace(first)),
      secondFace_(KyrOrxTopologyImpl::GetImplementVqFace(second)) {
  if (objects) {
    objects_ = std::make_unique<KyrListPtrKyrOrxObject>();
    // The list is indexed from 1 to Size() inclusive. The record fills a list of its own, so later
    // changes to the caller's list do not reach it.
    for (int i = 1; i <= objects->Size(); ++i) objects_->Append((*objects)[i]);
  }
}

KyrFaceFaceIntersectionCheckDiagnosis_Embed::~KyrFaceFaceIntersectionCheckDiagnosis_Embed() =
    default;

void KyrFaceFaceIntersectionCheckDiagnosis_Embed::GetIntersectedCells(KyrCell*& first,
                                                                      KyrCell*& second) const {
  first = FaceItf(firstFace_);
  second = FaceItf(secondFace_);
}

int KyrFaceFaceIntersectionCheckDiagnosis_Embed::GetAssociatedObjects(
    KyrListPtrKyrOrxObject& objects) const {
  // The single object takes precedence, and the list is not looked at when there is one. Entries
  // are added after those the caller's list already holds, and the answer counts only the added
  // ones: a list of 2 given 3 objects ends with 5, and the answer is 3.
  if (KyrOrxObject* single = GetAssociatedObjectPtr()) {
    objects.Append(single);
    return 1;
  }
  if (!objects_) return 0;
  for (int i = 1; i <= objects_->Size(); ++i) objects.Append((*objects_)[i]);
  return objects_->Size();
}

KyrIOrxObject* KyrFaceFaceIntersectionCheckDiagnosis_Embed::GetAssociatedObject() const {
  // The code in this file reads the stored object through GetAssociatedObjectPtr, which is not
  // virtual and so never ends up here.
  KYR_THROW(KyrSubdInternalError(0x2000d));
}

void KyrFaceFaceIntersectionCheckDiagnosis_Embed::WriteOutput(KyrOrxStream& stream) {
  // The 0 keeps the associated object out of the base part; it is written below among the numbered
  // objects instead.
  KyrIntersectionCheckDiagnosis_Embed::WriteOutput(stream, 0);
  const bool both = firstFace_ && secondFace_;
  WritePartHeader(stream, both, "BothIntersectedFacesDefined");
  if (both) {
    WriteObjectReference(stream, FaceItf(firstFace_), "IntersectedFaces0");
    WriteObjectReference(stream, FaceItf(secondFace_), "IntersectedFaces1");
  }
  // A record built with a single topology writes a count of 1 and the label "AssociatedObject1",
  // just as a list of one would.
  KyrListPtrKyrOrxObject objects;
  const int count = GetAssociatedObjects(objects);
  stream.WriteLong(count, "NbAssociatedObjects");
  for (int i = 1; i <= count; ++i) {
    const std::string label = "AssociatedObject" + std::to_string(i);
    WriteObjectReference(stream, objects[i] ? objects[i]->GetInterface() : nullptr, label.c_str());
  }
  stream.CloseWriteStreamHeader();
}

unsigned char KyrFaceFaceIntersectionCheckDiagnosis_Embed::ReadReferenceOutput(
    KyrOrxStream& stream, KyrRawCollint& versions) {
  if (!KyrIntersectionCheckDiagnosis_Embed::ReadReferenceOutput(stream, versions)) return 0;
  KyrStreamHeaderMark mark{};
  bool both = false;
  if (!ReadPartHeader(stream, versions, "BothIntersectedFacesDefined", mark, both)) return 0;
  // The faces are held in locals until the rest of this part has been read, so a failure further
  // on leaves the face members and the list as they were.
  KyrIOrxObject* first = nullptr;
  KyrIOrxObject* second = nullptr;
  if (both) {
    first = ReadPartObject(stream, "IntersectedFaces0");
    if (!first) return 0;
    second = ReadPartObject(stream, "IntersectedFaces1");
    if (!second) return 0;
  }
  int32_t count = 0;
  stream.ReadLong(count, "NbAssociatedObjects");
  // Every reference takes bytes of the record: a count beyond the bytes left is damage.
  if (count < 0 || static_cast<uint32_t>(count) > stream.GetNumberOfBytesToRead()) {
    // A negative count is tested first, which keeps the cast to unsigned exact. A count of 50 with
    // 20 bytes left stops here, before the loop starts.
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  std::vector<KyrOrxObject*> read;
  for (int32_t i = 1; i <= count; ++i) {
    const std::string label = "AssociatedObject" + std::to_string(i);
    KyrIOrxObject* object = ReadPartObject(stream, label.c_str());
    if (!object) return 0;
    read.push_back(object->GetBoundImplementation());
  }
  if (both) {
    firstFace_ = KyrOrxTopologyImpl::GetImplementVqFace(first);
    secondFace_ = KyrOrxTopologyImpl::GetImplementVqFace(second);
  }
  // The list is created only when there is something to add. With nothing read objects_ may stay
  // null, and the loop below then does not run.
  if (!read.empty() && !objects_) objects_ = std::make_unique<KyrListPtrKyrOrxObject>();
  for (KyrOrxObject* object : read) objects_->Append(object);
  stream.CloseReadStreamHeader(mark);
  return 1;
}

unsigned char KyrFaceFaceIntersectionCheckDiagnosis_Embed::ValidateOutput(
    const KyrCheckDiagnosis* reference, KyrSoftwareConfiguration* configuration,
    const KyrRawCollint& versions) {
  const auto* ref = dynamic_cast<const KyrFaceFaceIntersectionCheckDiagnosis*>(reference);
  // ref is null for a reference of another class, so the flag must make this call answer 0 before
  // ref is used. The 0 leaves geometry out of the base comparison, as the objects are compared
  // below.
  if (!ValidatePartReference(reference, ref && reference->IsATypeOf(4), configuration, 0,
                             versions))
    return 0;
  KyrListPtrKyrOrxObject own, theirs;
  const int ownCount = GetAssociatedObjects(own);
  const int refCount = ref->GetAssociatedObjects(theirs);
  // Equal counts, together with using each reference object once, mean that no reference object is
  // left over when every own object has found a partner.
  if (ownCount != refCount) return 0;
  // Each own object is matched with the first reference object not matched yet that it
  // validates against.
  std::vector<bool> matched(static_cast<std::size_t>(refCount), false);
  // Own objects A, B against reference B, A: A fails on the first and takes the second, then B
  // takes the first, and the answer is 1. Own A, A against A, B gives 0, because the second A
  // finds its only partner taken.
  for (int i = 1; i <= ownCount; ++i) {
    bool found = false;
    for (int j = 1; j <= refCount && !found; ++j) {
      if (matched[static_cast<std::size_t>(j - 1)]) continue;
      KyrIOrxObject* mine = own[i] ? own[i]->GetInterface() : nullptr;
      KyrIOrxObject* other = theirs[j] ? theirs[j]->GetInterface() : nullptr;
      if (ValidateAssociatedGeometry(mine, other, configuration)) {
        matched[static_cast<std::size_t>(j - 1)] = true;
        found = true;
      }
    }
    if (!found) return 0;
  }
  return 1;
}

void KyrFaceFaceIntersectionCheckDiagnosis_Embed::Dump(KyrOrxOutput& out) const {
  out << GetCheckDiagnosisLocationAsString();
  if (const KyrOrxObject* single = GetAssociatedObjectPtr()) {
    DumpAssociatedCell(out, single);
  } else if (objects_ && objects_->Size() > 0) {
    out << " (";
    // Each entry gets the prefix "E", whatever its type. Tags 7 and 9 print as " (E7 E9 )", with a
    // blank before the closing bracket.
    for (int i = 1; i <= objects_->Size(); ++i) out << "E" << TagOf((*objects_)[i]) << " ";
    out << ")";
  }
  // A missing face or shell prints with tag 0, for example "Face 0 (Shell 0)".
  out << " between Face " << TagOf(firstFace_) << " (Shell " << TagOf(GetFirstDomain()) << ")"
      << " and Face " << TagOf(secondFace_) << " (Shell " << TagOf(GetSecondDomain()) << ")"
      << KyrOrxEndl;
}

const char* KyrFaceFaceIntersectionCheckDiagnosis_Embed::ClassName() const {
  return "KyrFaceFaceIntersectionCheckDiagnosis";
}

// This number goes into the stream as the record's "Type", so changing it changes what is written.
unsigned KyrFaceFaceIntersectionCheckDiagnosis_Embed::GetType() const { return 4; }

// Type 3 is refused, so an edge-edge validation does not accept a face-face record as its
// reference.
unsigned char KyrFaceFaceIntersectionCheckDiagnosis_Embed::IsATypeOf(unsigned type) const {
  return type == 1 || type == 2 || type == 4;
}
