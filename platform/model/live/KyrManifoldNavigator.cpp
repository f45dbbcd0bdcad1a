#include "KyrManifoldNavigator.h"

#include "KyrOrxAttrId.h"

namespace {
constexpr long kFailure = 0x80004005L;
}  // namespace

KyrManifoldNavigator::KyrManifoldNavigator(std::string name)
    : KyrOrxStreamAttribute(std::move(name)) {}

KyrManifoldNavigator::~KyrManifoldNavigator() = default;

long KyrManifoldNavigator::GetDeclarativeType(int& type) {
  type = 0;
  return kFailure;
}

long KyrManifoldNavigator::GetCells(KyrListPtrKyrCell&) { return kFailure; }

void KyrManifoldNavigator::Stream(KyrOrxStream&, KyrGeoFactory*) const {}

void KyrManifoldNavigator::UnStream(KyrOrxStream&, KyrGeoFactory*) {}

void KyrManifoldNavigator::DiGraphDump(KyrOrxOutput&) {}

const KyrOrxAttrId& KyrManifoldNavigator::GetRootId() {
  return *KyrOrxAttrId::Root("KyrManifoldNavigator");
}
