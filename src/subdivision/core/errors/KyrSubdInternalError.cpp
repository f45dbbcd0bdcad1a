#include "KyrSubdInternalError.h"

#include "KyrErrDsc.h"
#include "KyrMetaClass.h"
#include "KyrOrxPool.h"
#include "KyrSubdInternalErrorDefine.h"

const KyrErrDsc* KyrErrDscFind(const KyrErrDsc* table, unsigned int length, unsigned int code) {
  if (!table) return nullptr;
  for (unsigned int i = 0; i < length; ++i)
    if (table[i].code == code) return &table[i];
  return nullptr;
}

namespace {
// The platform error classes have no meta class of their own; the engine's chain starts from
// meta classes named after them, so that the meta-class kind test answers for the platform
// ancestors too.
const KyrMetaClass* PlatformInternalErrorMeta() {
  static const KyrMetaClass* meta = [] {
    const KyrMetaClass* error =
        fct_RetrieveMetaObject("KyrError", KyrMetaClass::kImplementation, nullptr, "KyrNull",
                               "KyrPlatform", sizeof(KyrError));
    return fct_RetrieveMetaObject("KyrInternalError", KyrMetaClass::kImplementation, error,
                                  "KyrNull", "KyrPlatform", sizeof(KyrInternalError));
  }();
  return meta;
}
}  // namespace

const KyrMetaClass* KyrSubdInternalError::meta_object = nullptr;
KyrOrxNewMetaBloc* KyrSubdInternalError::poolHandle_ = nullptr;

KyrSubdInternalError::KyrSubdInternalError(unsigned int code)
    : KyrSubdInternalError(code, KyrSubdErrorKey(errorTable, errorTableLength, code),
                           kKyrSubdErrorCatalog) {}

KyrSubdInternalError::KyrSubdInternalError(unsigned int code, const char* messageId,
                                           const char* catalog)
    : KyrInternalError(messageId ? messageId : "", catalog ? catalog : ""), id_(code) {}

KyrSubdInternalError::~KyrSubdInternalError() = default;

const KyrErrDsc* KyrSubdInternalError::GetDescriptor() const {
  unsigned int count = 0;
  const KyrErrDsc* table = nullptr;
  GetErrorTable(&count, &table);
  return KyrErrDscFind(table, count, id_);
}

KyrSubdInternalError* KyrSubdInternalError::Setup(const char* file, int line) {
  SetSource(file, line);
  return this;
}

KyrError* KyrSubdInternalError::CloneSelf() const { return new KyrSubdInternalError(*this); }

KyrError* KyrSubdInternalError::Clone() const { return CloneSelf(); }

void KyrSubdInternalError::GetErrorTable(unsigned int* count, const KyrErrDsc** table) const {
  if (count) *count = errorTableLength;
  if (table) *table = errorTable;
}

const KyrMetaClass* KyrSubdInternalError::MetaObject() {
  if (!meta_object) {
    meta_object = fct_RetrieveMetaObject("KyrSubdInternalError", KyrMetaClass::kImplementation,
                                         PlatformInternalErrorMeta(), "KyrNull",
                                         "NewTopologicalObjects", sizeof(KyrSubdInternalError));
  }
  return meta_object;
}

const KyrGUID& KyrSubdInternalError::ClassId() { return MetaObject()->ClassId(); }
const KyrMetaClass* KyrSubdInternalError::GetMetaObject() const { return MetaObject(); }
const char* KyrSubdInternalError::IsA() const { return MetaObject()->ClassName(); }
const char* KyrSubdInternalError::ClassName() const { return MetaObject()->ClassName(); }

bool KyrSubdInternalError::IsAKindOf(const char* className) const {
  return MetaObject()->IsAKindOf(className) != 0;
}

void* KyrSubdInternalError::operator new(std::size_t size) noexcept {
  return kyrorxnew(poolHandle_, size, 20, "KyrSubdInternalError", kyrorxPoolTEMP, nullptr);
}

void KyrSubdInternalError::operator delete(void* p) {
  kyrorxdel(poolHandle_, "KyrSubdInternalError", p);
}

void KyrSubdBlockThrowInternalError(unsigned int code, std::source_location where) {
  KyrThrow(KyrSubdInternalError(code), where.file_name(), static_cast<int>(where.line()));
}

void KyrSubdBlockThrowInternalError(std::source_location where) {
  KyrSubdBlockThrowInternalError(0x2000d, where);
}

const KyrErrDsc KyrSubdInternalError::errorTable[] = {
    {0x20001, "CopyOrEqualOpIllegal", "Abnormal use of copy constructor or operator =",
     "A copy constructor or operator = is unexpectedly called at runtime."},
    {0x20002, "VirtualMethodCallIllegal", "Abnormal call of virtual method",
     "A virtual method is unexpectedly called at runtime."},
    {0x20003, "InvalidPosition", "Abnormal value for a Position attribute",
     "A Position Attribute evaluates to an unexpected value."},
    {0x20004, "InvalidStatus", "Abnormal value for a Status attribute",
     "A Status Attribute evaluates to an unexpected value."},
    {0x20005, "InvalidLocationOnSupport", "Abnormal value for a LocationOnSupport attribute",
     "A LocationOnSupport attribute evaluates to an unexpected value."},
    {0x20006, "InvalidBoolean", "Abnormal value for a Boolean attribute",
     "A Boolean Attribute evaluates to an unexpected value."},
    {0x20007, "InvalidLocation", "Abnormal value for a Location attribute",
     "A Location Attribute evaluates to an unexpected value."},
    {0x20008, "InvalidSign", "Abnormal value for a Sign attribute",
     "A Sign Attribute evaluates to an unexpected value."},
    {0x20009, "OccurenceNotInClass", "Occurence is not in class",
     "Trying to remove an occurence from a class it does not belong to."},
    {0x2000a, "OccurenceWithoutClass", "Occurence has no class",
     "Occurence does not belong to any class."},
    {0x2000b, "OccurenceNotInContainer", "Occurence is not in container",
     "Occurence is not found in contents list of its container."},
    {0x2000c, "LinkBroken", "Bidirectionnal link broken",
     "Occurence points to but is not pointed by in a bidirectionnal link."},
    {0x2000d, "Abort", "Impossible situation", "Maximum Severity Error occurs : requests exit."},
    {0x2000e, "EmptyLoop", "Empty Loop", "Empty loop cannot be used by operators."},
    {0x2000f, "EmptyIS", "Empty IntersectionSkin",
     "Empty IntersectionSkin cannot be used by operators."},
    {0x20010, "UndetectedConfusion", "Undetected confusion",
     "Disconnecting edge is confused with the boundary."},
    {0x20011, "ToDo", "To Do", "Not Yet Implemented : To Do."},
};
const unsigned int KyrSubdInternalError::errorTableLength = 17;
