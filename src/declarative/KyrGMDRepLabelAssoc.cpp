/*
 * Holds two lists of label pointers, parents and children, with a type that says what happened
 * between them, and compares, prints, copies and streams them. The lists are private copies but
 * the labels are shared, so whoever made the labels must keep them alive as long as the
 * association uses them. The exception is an association from UnStream: it has ownsLabels_ set,
 * and its destructor or an assignment to it frees the labels. Stream and UnStream must keep the
 * same field order.
 */
#include "KyrGMDRepLabelAssoc.h"

#include <cstdint>

#include "KyrDRepLabelOrx.h"
#include "KyrError.h"
#include "KyrMathStream.h"
#include "KyrOrxOutput.h"
#include "KyrtfoCreateInvalidInternalDataError.h"

KYR_DEFINE_POOL(KyrGMDRepLabelAssoc, kyrorxPoolTEMP, 3)

namespace {
std::unique_ptr<KyrListPtrKyrDRepLabel> CopyOf(const KyrListPtrKyrDRepLabel* list) {
  // A null list stays null, so a copy keeps the difference between a missing list and an empty
  // one.
  return list ? std::make_unique<KyrListPtrKyrDRepLabel>(*list) : nullptr;
}

// Whether every label of `mine` has an equal label in `theirs`.
bool Included(const KyrListPtrKyrDRepLabel& mine, const KyrListPtrKyrDRepLabel* theirs) {
  // Order and repetition do not count: (A, A) is included in (A), and (A) in (A, B), but (A, B) is
  // not included in (A). An empty list is included in any other, even a null one.
  for (KyrDRepLabel* label : mine) {
    if (!label) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
    bool found = false;
    if (theirs)
      for (KyrDRepLabel* other : *theirs) {
        if (!other) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
        if (label->IsEqual(other)) {
          found = true;
          break;
        }
      }
    if (!found) return false;
  }
  return true;
}

void WriteLabels(KyrMathStream& stream, const KyrListPtrKyrDRepLabel* labels) {
  // A missing list is written as count 0, so it comes back from ReadLabels as an empty one.
  stream.WriteLong(labels ? labels->Size() : 0, "");
  if (labels)
    for (KyrDRepLabel* label : *labels) label->Stream(stream);
}

void ReadLabels(KyrMathStream& stream, KyrListPtrKyrDRepLabel& labels) {
  int32_t count = 0;
  stream.ReadLong(count, "");
  for (int32_t i = 0; i < count; ++i) {
    auto* label = new KyrDRepLabelOrx;
    labels.Append(label);  // kept before reading, so that a failed read still frees it
    label->UnStream(stream);
  }
}

void DumpLabels(KyrOrxOutput& out, const KyrListPtrKyrDRepLabel* labels, const char* one,
                const char* several) {
  const int count = labels ? labels->Size() : 0;
  // No label at all also takes the singular heading.
  out << (count < 2 ? one : several);
  if (labels)
    for (KyrDRepLabel* label : *labels)
      if (label) label->Dump(out);
  out << "\n";
}
}  // namespace

KyrGMDRepLabelAssoc::KyrGMDRepLabelAssoc(const KyrListPtrKyrDRepLabel& parents,
                                         const KyrListPtrKyrDRepLabel& children,
                                         KyrDRepLabelAssocType type)
    : parents_(CopyOf(&parents)), children_(CopyOf(&children)), type_(type) {}

KyrGMDRepLabelAssoc::KyrGMDRepLabelAssoc(const KyrGMDRepLabelAssoc& other)
    : KyrDRepLabelAssoc(other),
      parents_(CopyOf(other.parents_.get())),
      children_(CopyOf(other.children_.get())),
      type_(other.type_) {}

KyrGMDRepLabelAssoc& KyrGMDRepLabelAssoc::operator=(const KyrGMDRepLabelAssoc& other) {
  if (this == &other) return *this;
  if (ownsLabels_) {
    // Only UnStream sets ownsLabels_, and its association has both lists, so they are dereferenced
    // without a test.
    for (KyrDRepLabel* label : *parents_) delete label;
    for (KyrDRepLabel* label : *children_) delete label;
    // Cleared because the lists copied next hold labels that belong elsewhere, which the
    // destructor must not free.
    ownsLabels_ = false;
  }
  parents_ = CopyOf(other.parents_.get());
  children_ = CopyOf(other.children_.get());
  type_ = other.type_;
  return *this;
}

KyrGMDRepLabelAssoc::~KyrGMDRepLabelAssoc() {
  if (!ownsLabels_) return;
  if (parents_)
    for (KyrDRepLabel* label : *parents_) delete label;
  if (children_)
    for (KyrDRepLabel* label : *children_) delete label;
}

bool KyrGMDRepLabelAssoc::LocateParent(const KyrDRepLabel* label) const {
  // A null entry among the parents is skipped below, not raised as an error as it is in IsEqual.
  if (!label || !parents_) return false;
  // A client's label is another object than the one the association was made with: it is
  // found by its name.
  for (KyrDRepLabel* parent : *parents_)
    if (parent == label || (parent && parent->IsEqual(label))) return true;
  return false;
}

bool KyrGMDRepLabelAssoc::IsEqual(const KyrDRepLabelAssoc* other) const {
  if (!other) return false;
  if (!parents_) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  // The other association may be of another class, so its lists come through the virtual getters
  // rather than from its fields.
  KyrListPtrKyrDRepLabel theirs;
  other->GetParentDRepLabelList(theirs);
  if (!Included(*parents_, &theirs)) return false;
  // Tested before the children, so a different type gives false even when children_ is missing.
  if (other->GetType() != type_) return false;
  if (!children_) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  KyrListPtrKyrDRepLabel theirChildren;
  other->GetChildrenDRepLabelList(theirChildren);
  return Included(*children_, &theirChildren);
}

void KyrGMDRepLabelAssoc::Dump(KyrOrxOutput& out) const {
  static const char* const kTypes[] = {"Modification", "Absorption", "Subdivision", "Deletion"};
  out << "#  DRep Label Assoc  " << "\n";
  DumpLabels(out, parents_.get(), "Parent: ", "Parents: ");
  out << "Type: ";
  // The range test guards the table: UnStream casts whatever Short it read, and a value outside 0
  // to 3 prints no name.
  if (type_ >= 0 && type_ <= 3) out << kTypes[type_];
  out << "\n";
  DumpLabels(out, children_.get(), "Child: ", "Children: ");
}

void KyrGMDRepLabelAssoc::GetParentDRepLabelList(KyrListPtrKyrDRepLabel& labels) const {
  // Without a list of its own the association leaves the caller's list as it was, not emptied.
  if (parents_) labels = *parents_;
}

void KyrGMDRepLabelAssoc::GetChildrenDRepLabelList(KyrListPtrKyrDRepLabel& labels) const {
  if (children_) labels = *children_;
}

void KyrGMDRepLabelAssoc::Stream(KyrMathStream& stream) const {
  WriteLabels(stream, parents_.get());
  stream.WriteShort(static_cast<short>(type_), "");
  WriteLabels(stream, children_.get());
}

KyrGMDRepLabelAssoc* KyrGMDRepLabelAssoc::UnStream(KyrMathStream& stream) {
  KyrListPtrKyrDRepLabel parents, children;
  short type = 0;
  // Each label is in its list before it is read, so the handler can free everything made so far,
  // including the label whose read failed.
  try {
    ReadLabels(stream, parents);
    stream.ReadShort(type, "");
    ReadLabels(stream, children);
  } catch (...) {
    for (KyrDRepLabel* label : parents) delete label;
    for (KyrDRepLabel* label : children) delete label;
    throw;
  }
  // The local lists are only containers: the labels live on in the new association, which the next
  // line makes their owner.
  auto* made = new KyrGMDRepLabelAssoc(parents, children, static_cast<KyrDRepLabelAssocType>(type));
  made->ownsLabels_ = true;
  return made;
}
