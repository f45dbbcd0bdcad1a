#include "KyrObjectModel.h"

#include <cstring>
#include <map>

#include "KyrMetaClass.h"

const KyrCLSID CLSID_KyrMetaClass = KyrGUID::FromName("KyrMetaClass");

namespace {
struct Dictionary {
  std::vector<KyrObjectModel::Binding> bindings;
  std::map<KyrIID, const KyrMetaClass*> interfaces;
  std::map<KyrIID, const KyrOrxItfMetaClass*> itfMetaClasses;
};

Dictionary& TheDictionary() {
  static Dictionary* dictionary = new Dictionary;  // outlives static teardown, like the bindings
  return *dictionary;
}
}  // namespace

KyrFillDictionary::KyrFillDictionary(const KyrMetaClass* implementation, const KyrMetaClass* itf,
                                     KyrTieCreationFunction creation, void*, int) {
  TheDictionary().bindings.push_back({implementation, itf, creation});
}

KyrFillDictionary::KyrFillDictionary(const KyrIID& iid, const KyrCLSID&, const KyrMetaClass* itf,
                                     void*) {
  TheDictionary().interfaces[iid] = itf;
}

namespace KyrObjectModel {
KyrTieCreationFunction FindCreation(const KyrMetaClass* implementation, const KyrMetaClass* itf) {
  for (const Binding& b : TheDictionary().bindings)
    if (b.implementation == implementation && b.itf == itf) return b.creation;
  return nullptr;
}

const Binding* FindFirstBinding(const KyrMetaClass* implementation) {
  for (const Binding& b : TheDictionary().bindings)
    if (b.implementation == implementation) return &b;
  return nullptr;
}

const KyrMetaClass* FindInterface(const KyrIID& iid) {
  auto& m = TheDictionary().interfaces;
  auto it = m.find(iid);
  return it == m.end() ? nullptr : it->second;
}

const std::vector<Binding>& Bindings() { return TheDictionary().bindings; }
}  // namespace KyrObjectModel

KyrOrxVirtualMetaClass::KyrOrxVirtualMetaClass(const char* className,
                                               const KyrOrxVirtualMetaClass* base)
    : name_(className), base_(base) {}

bool KyrOrxVirtualMetaClass::IsAKindOf(const char* className) const {
  if (!className) return false;
  for (const KyrOrxVirtualMetaClass* m = this; m; m = m->base_)
    if (m->name_ && std::strcmp(m->name_, className) == 0) return true;
  return false;
}

const KyrOrxVirtualMetaClass* KyrOrxVirtualMetaClass::OrxVirtual() {
  static const KyrOrxVirtualMetaClass* root = new KyrOrxVirtualMetaClass("KyrOrxVirtual", nullptr);
  return root;
}

KyrOrxItfMetaClass::KyrOrxItfMetaClass(const KyrIID& iid, const KyrOrxItfMetaClass* parent,
                                       const KyrOrxVirtualMetaClass* implementation,
                                       KyrOrxItfRootMaker rootMaker,
                                       KyrOrxItfLinkedMaker linkedMaker)
    : iid_(iid),
      parent_(parent),
      implementation_(implementation),
      rootMaker_(rootMaker),
      linkedMaker_(linkedMaker) {
  TheDictionary().itfMetaClasses[iid] = this;
}

KyrOrxItfMetaClass::~KyrOrxItfMetaClass() {
  auto& m = TheDictionary().itfMetaClasses;
  auto it = m.find(iid_);
  if (it != m.end() && it->second == this) m.erase(it);
}

const KyrOrxItfMetaClass* KyrOrxItfMetaClass::Find(const KyrIID& iid) {
  auto& m = TheDictionary().itfMetaClasses;
  auto it = m.find(iid);
  return it == m.end() ? nullptr : it->second;
}
