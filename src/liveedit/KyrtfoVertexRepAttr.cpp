/*
 * Hangs a visibility and a symbol on a vertex as a platform attribute and makes the class known to
 * the attribute system. The initialiser at the end secures the identifier at load, handing over
 * the creation function and the definition pointer. The static and the virtual-style accessors
 * answer that same identifier object.
 */
#include "KyrtfoVertexRepAttr.h"

#include "KyrVertex.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"

namespace {
// Built on the first call, so code that runs during another file's static initialisation can
// already ask for it.
KyrOrxAttrId& Id() {
  static KyrOrxAttrId* id = new KyrOrxAttrId;  // kept until the process ends
  return *id;
}
const KyrOrxAttributeDef* gDefinition = nullptr;
short gMarker = 0;
}  // namespace

KyrtfoVertexRepAttr::KyrtfoVertexRepAttr() : KyrOrxAttribute("KyrtfoVertexRepAttr") {}

// The cell's implementation holds the attribute (it takes its own reference); the maker's
// reference is given up, so the attribute lives as long as the cell keeps it.
KyrtfoVertexRepAttr::KyrtfoVertexRepAttr(KyrVertex& cell, unsigned visible, unsigned symbol)
    : KyrOrxAttribute("KyrtfoVertexRepAttr"), visible_(visible), symbol_(symbol) {
  // The maker's reference is released only after the cell has taken its own; the other order could
  // destroy the attribute while it is being added.
  if (KyrOrxObject* impl = cell.GetImpl(0)) {
    impl->AddAttribute(this);
    Release();
  }
}

// Copies the two values but not the attachment: the copy hangs on no cell.
KyrtfoVertexRepAttr::KyrtfoVertexRepAttr(const KyrtfoVertexRepAttr& other)
    : KyrOrxAttribute("KyrtfoVertexRepAttr"), visible_(other.visible_), symbol_(other.symbol_) {}

KyrtfoVertexRepAttr& KyrtfoVertexRepAttr::operator=(const KyrtfoVertexRepAttr& other) {
  visible_ = other.visible_;
  symbol_ = other.symbol_;
  return *this;
}

KyrtfoVertexRepAttr::~KyrtfoVertexRepAttr() = default;

short KyrtfoVertexRepAttr::KyrOrxAttrIdSecureInit() {
  // A non-zero marker means the work is done or under way. It is set before SecureInit, so a
  // repeated call returns here.
  if (gMarker != 0) return gMarker;
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrtfoVertexRepAttr", "Orx_DRep", KyrOrxAttrId::Root("KyrOrxAttribute"), 1,
                  &KyrtfoVertexRepAttr::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrtfoVertexRepAttr::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrtfoVertexRepAttr::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrtfoVertexRepAttr::CreateAttribute() { return new KyrtfoVertexRepAttr; }

const KyrOrxAttrId& KyrtfoVertexRepAttr::GetOrxAttrId() const { return Id(); }

void KyrtfoVertexRepAttr::Dump(KyrOrxOutput& out) const {
  out << "========================" << "\n" << "|   KyrtfoVertexRepAttr  |" << "\n"
      << "========================" << "\n" << "Visible : " << visible_ << "\n";
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad = KyrtfoVertexRepAttr::KyrOrxAttrIdSecureInit();
}  // namespace
