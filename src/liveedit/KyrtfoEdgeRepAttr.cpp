#include "KyrtfoEdgeRepAttr.h"

#include "KyrEdge.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"

namespace {
KyrOrxAttrId& Id() {
  static KyrOrxAttrId* id = new KyrOrxAttrId;  // kept until the process ends
  return *id;
}
const KyrOrxAttributeDef* gDefinition = nullptr;
short gMarker = 0;
}  // namespace

KyrtfoEdgeRepAttr::KyrtfoEdgeRepAttr() : KyrOrxAttribute("KyrtfoEdgeRepAttr") {}

// The cell's implementation holds the attribute (it takes its own reference); the maker's
// reference is given up, so the attribute lives as long as the cell keeps it.
KyrtfoEdgeRepAttr::KyrtfoEdgeRepAttr(KyrEdge& cell, unsigned thickness, unsigned lineType)
    : KyrOrxAttribute("KyrtfoEdgeRepAttr"), thickness_(thickness), lineType_(lineType) {
  if (KyrOrxObject* impl = cell.GetImpl(0)) {
    impl->AddAttribute(this);
    Release();
  }
}

KyrtfoEdgeRepAttr::KyrtfoEdgeRepAttr(const KyrtfoEdgeRepAttr& other)
    : KyrOrxAttribute("KyrtfoEdgeRepAttr"), thickness_(other.thickness_), lineType_(other.lineType_) {}

KyrtfoEdgeRepAttr& KyrtfoEdgeRepAttr::operator=(const KyrtfoEdgeRepAttr& other) {
  thickness_ = other.thickness_;
  lineType_ = other.lineType_;
  return *this;
}

KyrtfoEdgeRepAttr::~KyrtfoEdgeRepAttr() = default;

short KyrtfoEdgeRepAttr::KyrOrxAttrIdSecureInit() {
  if (gMarker != 0) return gMarker;
  gMarker = KyrOrxAttrId::kRootMarker;
  Id().SecureInit("KyrtfoEdgeRepAttr", "Orx_DRep", KyrOrxAttrId::Root("KyrOrxAttribute"), 1,
                  &KyrtfoEdgeRepAttr::CreateAttribute, 0, gDefinition);
  return gMarker;
}

const KyrOrxAttrId& KyrtfoEdgeRepAttr::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrtfoEdgeRepAttr::GetAttributeDef() { return gDefinition; }

KyrOrxAttribute* KyrtfoEdgeRepAttr::CreateAttribute() { return new KyrtfoEdgeRepAttr; }

const KyrOrxAttrId& KyrtfoEdgeRepAttr::GetOrxAttrId() const { return Id(); }

void KyrtfoEdgeRepAttr::Dump(KyrOrxOutput& out) const {
  out << "========================" << "\n" << "|   KyrtfoEdgeRepAttr  |" << "\n"
      << "========================" << "\n" << "Thickness : " << thickness_ << "\n";
  out << "LineType  : " << lineType_ << "\n";
}

namespace {
[[maybe_unused]] const short gSecuredAtLoad = KyrtfoEdgeRepAttr::KyrOrxAttrIdSecureInit();
}  // namespace
