/*
 * Implements the registration, creation, copying and dumping shared by the edge and vertex
 * attributes, with Self supplying the class name and selecting a separate identifier record. The
 * two instantiations at the end generate the code, and the constants after them secure both
 * identifiers at load.
 */
#include "KyrtfoRepAttr.h"

#include "KyrOrxAttrId.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrtfoEdgeRepAttr.h"
#include "KyrtfoVertexRepAttr.h"

namespace {
// The identifier of one class, kept until the process ends.
struct KyrtfoRepAttrKind {
  KyrOrxAttrId* id = new KyrOrxAttrId;
  const KyrOrxAttributeDef* definition = nullptr;
  short marker = 0;
};

template <class Self>
KyrtfoRepAttrKind& TheKind() {
  // Each Self gets its own static, hence its own record. It is never deleted, so the identifier
  // remains usable while other statics are destroyed.
  static KyrtfoRepAttrKind* kind = new KyrtfoRepAttrKind;
  return *kind;
}
}  // namespace

template <class Self>
KyrtfoRepAttr<Self>::KyrtfoRepAttr() : KyrOrxAttribute(Self::kClassName) {}

template <class Self>
KyrtfoRepAttr<Self>::KyrtfoRepAttr(KyrOrxObject* cellImpl, unsigned first, unsigned second)
    : KyrOrxAttribute(Self::kClassName), first_(first), second_(second) {
  // The cell must take hold of the attribute before the maker's reference is released; in the
  // reverse order the attribute could be destroyed first.
  if (cellImpl) {
    cellImpl->AddAttribute(this);
    Release();
  }
}

// Copies the two values only: the copy hangs on no cell, even if the source does.
template <class Self>
KyrtfoRepAttr<Self>::KyrtfoRepAttr(const KyrtfoRepAttr& other)
    : KyrOrxAttribute(Self::kClassName), first_(other.first_), second_(other.second_) {}

template <class Self>
KyrtfoRepAttr<Self>& KyrtfoRepAttr<Self>::operator=(const KyrtfoRepAttr& other) {
  first_ = other.first_;
  second_ = other.second_;
  return *this;
}

template <class Self>
KyrtfoRepAttr<Self>::~KyrtfoRepAttr() = default;

template <class Self>
short KyrtfoRepAttr<Self>::KyrOrxAttrIdSecureInit() {
  KyrtfoRepAttrKind& kind = TheKind<Self>();
  if (kind.marker != 0) return kind.marker;
  // Stored before SecureInit runs, so a nested call would return at the test above instead of
  // securing twice.
  kind.marker = KyrOrxAttrId::kRootMarker;
  kind.id->SecureInit(Self::kClassName, "Orx_DRep", KyrOrxAttrId::Root("KyrOrxAttribute"), 1,
                      &KyrtfoRepAttr::CreateAttribute, 0, kind.definition);
  return kind.marker;
}

template <class Self>
const KyrOrxAttrId& KyrtfoRepAttr<Self>::GetId() {
  return *TheKind<Self>().id;
}

template <class Self>
const KyrOrxAttributeDef* KyrtfoRepAttr<Self>::GetAttributeDef() {
  return TheKind<Self>().definition;
}

template <class Self>
KyrOrxAttribute* KyrtfoRepAttr<Self>::CreateAttribute() {
  return new Self;
}

template <class Self>
const KyrOrxAttrId& KyrtfoRepAttr<Self>::GetOrxAttrId() const {
  return GetId();
}

template <class Self>
void KyrtfoRepAttr<Self>::DumpValues(KyrOrxOutput& out, const char* firstLabel,
                                     const char* secondLabel) const {
  out << "========================"
      << "\n"
      << "|   " << Self::kClassName << "  |"
      << "\n"
      << "========================"
      << "\n"
      << firstLabel << first_ << "\n";
  if (secondLabel) out << secondLabel << second_ << "\n";
}

// The member definitions are visible only here, so another Self needs its own instantiation, and a
// load-time call below to be secured at load.
template class KyrtfoRepAttr<KyrtfoEdgeRepAttr>;
template class KyrtfoRepAttr<KyrtfoVertexRepAttr>;

namespace {
[[maybe_unused]] const short gEdgeSecuredAtLoad = KyrtfoEdgeRepAttr::KyrOrxAttrIdSecureInit();
[[maybe_unused]] const short gVertexSecuredAtLoad = KyrtfoVertexRepAttr::KyrOrxAttrIdSecureInit();
}  // namespace
