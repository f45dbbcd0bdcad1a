/*
 * Decides whether a face of the first body and a face of the second are to be intersected, from
 * face tables that either admit only their faces or exclude them. The setters fill the tables
 * through SetFaces, IsToIntersect reads them through Passes, and IntegrateDuplication swaps copied
 * faces in the first body's tables. SetInto replays the restrictions on another object through its
 * setters, while Write and Read carry them as flags and four face lists. The bodies must be set
 * before faces are given, because SetFaces picks a table by comparing the body with the two stored
 * ones.
 */
#include "KyrIntersectFilteringTools.h"

#include <memory>
#include <new>

#include "KyrBody.h"
#include "KyrCellHashTable.h"
#include "KyrFace.h"
#include "KyrIOrxObject.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamImpl.h"
#include "KyrOrxnull.h"
#include "KyrSubdInternalError.h"
#include "KyrVqSmartBodyDuplicator.h"
#include "KyrVqTopology.h"
#include "TopoDebugTools.h"

namespace {

[[noreturn]] void InternalError() { KyrSubdBlockThrowInternalError(0x2000d); }

// A face passes the tables of its body: in the "only" table, or out of the "not" table.
bool Passes(KyrFace* face, const KyrOrxHashTable* only, const KyrOrxHashTable* never) {
  // The existence of a table decides, not its size: an existing "only" table without faces refuses
  // every face, and without either table every face passes.
  if (only && never) InternalError();
  if (only) return only->Locate(face) != nullptr;
  if (never) return never->Locate(face) == nullptr;
  return true;
}

bool HoldsFaces(const KyrOrxHashTable* table) { return table && table->Size() > 0; }

}  // namespace

KyrIntersectFilteringTools::KyrIntersectFilteringTools(KyrBody* first, KyrBody* second) {
  SetBodies(first, second);
}

KyrIntersectFilteringTools::~KyrIntersectFilteringTools() {
  delete only1_;
  delete only2_;
  delete not1_;
  delete not2_;
  body1_ = nullptr;
  body2_ = nullptr;
}

// The nothrow form covers only the allocation of the object itself; equal bodies still raise the
// internal error from the constructor.
KyrIntersectFilteringTools* KyrCreateIntersectFilteringTools(KyrBody* first, KyrBody* second) {
  return new (std::nothrow) KyrIntersectFilteringTools(first, second);
}

void KyrIntersectFilteringTools::SetBodies(KyrBody* first, KyrBody* second) {
  // Two null bodies are equal as well, so they are refused too. Tables that already exist stay as
  // they are and count for whichever body now has their position.
  if (first == second) InternalError();
  body1_ = first;
  body2_ = second;
}

void KyrIntersectFilteringTools::SetFaces(KyrBody* body, KyrListPtrKyrFace& faces, bool only) {
  if (faces.Size() == 0 || !body || (body != body1_ && body != body2_)) return;
  const bool first = body == body1_;
  // `table` is a reference to the member itself, so the allocation below lands in the object;
  // `other` is the opposite kind for the same body, needed only for the check.
  KyrOrxHashTable*& table = only ? (first ? only1_ : only2_) : (first ? not1_ : not2_);
  KyrOrxHashTable* other = only ? (first ? not1_ : not2_) : (first ? only1_ : only2_);
  if (other) InternalError();
  // Sized to one and a half times the first list, so 10 faces ask for 15 entries. A later call of
  // the same kind adds its faces to this table instead of replacing it.
  if (!table) table = new KyrOrxHashTable((3 * faces.Size()) / 2);
  for (KyrFace* face : faces)
    if (face) table->Insert(face);
}

void KyrIntersectFilteringTools::SetFacesOnlyToIntersect(KyrBody* body, KyrListPtrKyrFace& faces) {
  SetFaces(body, faces, true);
}

void KyrIntersectFilteringTools::SetFacesNotToIntersect(KyrBody* body, KyrListPtrKyrFace& faces) {
  SetFaces(body, faces, false);
}

void KyrIntersectFilteringTools::SetContactFacesForUnion(KyrBody* body, KyrListPtrKyrFace& faces) {
  if (!body) return;
  // Every face must be a face of the body, else nothing is set.
  std::unique_ptr<KyrCellHashTable> ofBody(body->GetAllCells(2));
  // The whole list is checked before the first face is marked, so a null or foreign face leaves no
  // partial marking behind.
  for (KyrFace* face : faces)
    if (!ofBody || !face || !ofBody->Locate(face)) return;
  // The key is drawn once and then reused, so contact faces given in separate calls, for either
  // body, carry the same attribute.
  if (contactKey_ == 0) contactKey_ = static_cast<uint32_t>(KyrGiveUniqueAttributeKey());
  if (body == body1_) contactOnBody1_ = 1;
  if (body == body2_) contactOnBody2_ = 1;
  const int64_t mark = 1;
  // The length 8 is the size in bytes of the int64_t mark, so the two must change together.
  for (KyrFace* face : faces) face->PutAttribute(static_cast<int>(contactKey_), &mark, 8);
}

bool KyrIntersectFilteringTools::IsToIntersect(KyrFace* first, KyrFace* second) {
  // The order of the arguments matters: `first` is looked up only in the first body's tables and
  // `second` only in the second's. Both tests run before they are combined, so contradictory
  // tables of the second body raise the error even when the first face is already refused.
  const bool firstPasses = Passes(first, only1_, not1_);
  const bool secondPasses = Passes(second, only2_, not2_);
  return firstPasses && secondPasses;
}

bool KyrIntersectFilteringTools::IsThereFiltering() const {
  // Tables count only when they hold a face, whereas the contact key and the function count by
  // being set, although IsToIntersect consults neither.
  return contactKey_ != 0 || function_ || HoldsFaces(only1_) || HoldsFaces(only2_) ||
         HoldsFaces(not1_) || HoldsFaces(not2_);
}

void KyrIntersectFilteringTools::IntegrateDuplication(KyrVqSmartBodyDuplicator* duplicator) {
  // Only the first body's tables are updated here, so without them even a null duplicator goes
  // unreported.
  if (!only1_ && !not1_) return;
  if (!duplicator) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrListPtrOf<KyrVqTopology> touched;
  duplicator->GetTouchedCells(touched);
  for (KyrVqTopology* cell : touched) {
    KyrVqTopology* image = cell ? duplicator->FindNext(cell) : nullptr;
    if (!cell || !image) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    // A cell that is its own image was not replaced, so its entry can stay.
    if (image == cell) continue;
    KyrIOrxObject* before = cell->GetInterface();
    // The removal doubles as the membership test: a copy is inserted only into a table that held
    // the original. When the image has no public object, the original leaves the table without a
    // replacement.
    KyrIOrxObject* after = image->GetInterface();
    // The copy takes the place of the face in the first body's table.
    for (KyrOrxHashTable* table : {only1_, not1_})
      if (table && table->Remove(static_cast<KyrFace*>(before)) && after)
        table->Insert(static_cast<KyrFace*>(after));
  }
}

void KyrIntersectFilteringTools::SetInto(KyrIntersectFilteringTools*& target) {
  // A target that already exists keeps its own bodies, and its SetFaces ignores a list whose body
  // it does not know. It also keeps faces it already had, so the result is a merge, and a table of
  // the opposite kind for the same body is the internal error.
  if (!target) {
    target = KyrCreateIntersectFilteringTools(body1_, body2_);
    if (!target) return;
  }
  // A null function is not passed on, so one already set in the target survives.
  if (function_) target->SetIntersectingFunction(function_);
  auto facesOf = [](const KyrOrxHashTable* table) {
    KyrListPtrKyrFace faces;
    for (int i = 0; table && i < table->Size(); ++i)
      if (void* face = table->Get(i)) faces.Append(static_cast<KyrFace*>(face));
    return faces;
  };
  const struct {
    KyrOrxHashTable* table;
    KyrBody* body;
    bool only;
  } tables[] = {{only1_, body1_, true},
                {only2_, body2_, true},
                {not1_, body1_, false},
                {not2_, body2_, false}};
  for (const auto& entry : tables) {
    // Empty and missing tables are skipped, so they create no table in the target.
    if (!HoldsFaces(entry.table)) continue;
    KyrListPtrKyrFace faces = facesOf(entry.table);
    if (entry.only) {
      if (contactKey_ == 1) target->SetContactFacesForUnion(entry.body, faces);
      target->SetFacesOnlyToIntersect(entry.body, faces);
    } else {
      target->SetFacesNotToIntersect(entry.body, faces);
    }
  }
}

void KyrIntersectFilteringTools::Dump(KyrOrxOutput& output) {
  if (contactKey_ != 0)
    output
        << " - Use of the deprecated and highly not recommended interface SetContactFacesForUnion "
        << "\n";
  if (function_)
    output << " - Use of the non recorded interface SetIntersectingFunction "
           << "\n";
  const struct {
    KyrOrxHashTable* table;
    KyrBody* body;
    const char* header;
  } tables[] = {
      {only1_, body1_, " - List of Faces which will be the only ones intersected in the Body "},
      {only2_, body2_, " - List of Faces which will be the only ones intersected in the Body "},
      {not1_, body1_, " - List of Faces which will not be intersected "},
      {not2_, body2_, " - List of Faces which will not be intersected "},
  };
  for (const auto& entry : tables) {
    if (!HoldsFaces(entry.table)) continue;
    output << entry.header
           << (entry.body ? TopoDebugTools::SafeGetPersistentTag(entry.body->GetImpl()) : 0) << " :"
           << "\n";
    const int count = entry.table->Size();
    for (int i = 0; i < count; ++i) {
      auto* face = static_cast<KyrFace*>(entry.table->Get(i));
      output << "Face " << TopoDebugTools::SafeGetPersistentTag(face ? face->GetImpl() : nullptr);
      const bool last = i == count - 1;
      // Eleven tags go on a line and the last one always ends its line: with 12 faces, indices 0
      // to 10 fill the first line and index 11 stands alone on the second.
      if (last || i % 11 == 10)
        output << "\n";
      else
        output << ", ";
    }
  }
}

namespace {

// The answer of the intersecting function that a record stands for: the caller's function
// itself cannot be recorded.
KyrSubdIntersectionType RecordedIntersectingFunction(KyrFace*, KyrFace*) {
  return static_cast<KyrSubdIntersectionType>(0);
}

}  // namespace

void KyrIntersectFilteringTools::Write(KyrOrxStream& stream) {
  KyrOrxStreamImpl* impl = stream.GetImpl();
  if (!impl) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  impl->WriteShort(1, "iVersion");
  impl->WriteBoolean(contactKey_ != 0, "UsingAttr");
  impl->WriteBoolean(function_ != nullptr, "UsingIntFunc");
  // Four lists are written whatever tables exist, a missing one as an empty list. Read takes them
  // back by position, so both loops must keep the same order.
  for (KyrOrxHashTable* table : {only1_, only2_, not1_, not2_}) {
    KyrListPtrKyrIOrxObject faces;
    for (int i = 0; table && i < table->Size(); ++i)
      if (void* face = table->Get(i)) faces.Append(static_cast<KyrFace*>(face));
    impl->WriteListOfLinkedObjects(faces, "", 0);
  }
}

void KyrIntersectFilteringTools::Read(KyrOrxStream& stream) {
  KyrOrxStreamImpl* impl = stream.GetImpl();
  if (!impl) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // The start value is not an accepted version, so a read that leaves it unchanged ends in the
  // internal error.
  short version = -1;
  impl->ReadShort(version, "iVersion");
  if (version != 1) InternalError();
  bool usingAttribute = false;
  bool usingFunction = false;
  impl->ReadBoolean(usingAttribute, "UsingAttr");
  impl->ReadBoolean(usingFunction, "UsingIntFunc");
  // The record says only that an attribute was in use, not its key; 1 is a nonzero value that
  // keeps IsThereFiltering true and that SetInto tests for.
  if (usingAttribute) contactKey_ = 1;
  if (usingFunction) function_ = &RecordedIntersectingFunction;
  for (KyrOrxHashTable** table : {&only1_, &only2_, &not1_, &not2_}) {
    KyrListPtrKyrIOrxObject faces;
    impl->ReadListOfLinkedObjects(faces, "", 0);
    // An empty list must not create a table: an "only" table without faces would make Passes
    // refuse every face of that body.
    if (faces.Size() == 0) continue;
    if (!*table) *table = new KyrOrxHashTable((3 * faces.Size()) / 2);
    for (KyrIOrxObject* face : faces)
      if (face) (*table)->Insert(static_cast<KyrFace*>(face));
  }
}
