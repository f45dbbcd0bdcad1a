/*
 * Values go in through AddValue and AddRole and come out through the GetTechValue overloads, which
 * look roles up by name with a linear search. Reset is the single place where a role is created or
 * replaced, and it frees the old value through ReleaseValue. Writers must therefore take their
 * references before calling Reset and store the value after it.
 */
#include "KyrechAttribute.h"

#include "KyrError.h"
#include "KyrIOrxObject.h"
#include "KyrOrxIndexOutOfRangeError.h"

KyrechAttribute::KyrechAttribute(std::string name) : name_(std::move(name)) {}

KyrechAttribute::~KyrechAttribute() {
  for (Role& role : roles_) ReleaseValue(role);
}

void KyrechAttribute::ReleaseValue(Role& role) {
  // Null entries are legal in the list, so they are skipped here but still occupy a position.
  for (KyrIOrxObject* object : role.objects)
    if (object) object->Release();
  role.objects.clear();
  if (role.sub) role.sub->Release();
  role.sub = nullptr;
}

const KyrechAttribute::Role* KyrechAttribute::Find(const KyrechMeta& role) const {
  for (const Role& stored : roles_)
    if (stored.meta.IsSameRole(role)) return &stored;
  return nullptr;
}

KyrechAttribute::Role& KyrechAttribute::Reset(const KyrechMeta& role, int format, int dimension) {
  for (Role& stored : roles_) {
    if (!stored.meta.IsSameRole(role)) continue;
    ReleaseValue(stored);
    // Overwriting in place keeps the role's index, so replacing a value never reorders the roles.
    stored.meta = KyrechMeta(role.GetName(), format, dimension);
    return stored;
  }
  roles_.push_back(Role{KyrechMeta(role.GetName(), format, dimension), {}, nullptr});
  return roles_.back();
}

long KyrechAttribute::AddValue(const KyrechMeta& role, KyrIOrxObject* const* objects, int count) {
  // This must precede the copy below, since a negative count would give the vector an invalid
  // range. A null array with count 0 passes and stores an empty list.
  if (count < 0 || (count > 0 && !objects)) return KYR_E_FAIL;
  // References are taken before the old value goes, so that an object kept in both survives.
  std::vector<KyrIOrxObject*> kept(objects, objects + count);
  for (KyrIOrxObject* object : kept)
    if (object) object->AddRef();
  Role& stored = Reset(role, KyrechMeta::kFormatObject, count);
  stored.objects = std::move(kept);
  return KYR_S_OK;
}

long KyrechAttribute::AddValue(const KyrechMeta& role, KyrechAttribute* value) {
  if (!value) return KYR_E_FAIL;
  // Taken before Reset: if `value` is already this role's sub-record and the record holds its last
  // reference, Reset would otherwise destroy it.
  value->AddRef();
  Role& stored = Reset(role, KyrechMeta::kFormatAttribute, 1);
  stored.sub = value;
  return KYR_S_OK;
}

long KyrechAttribute::AddRole(const KyrechMeta& role) {
  // A role already present under this name keeps its format and value, even if it is an object
  // list.
  if (!Find(role)) Reset(role, KyrechMeta::kFormatFlag, 0);
  return KYR_S_OK;
}

const KyrechMeta& KyrechAttribute::GetRole(int index) const {
  if (index < 0 || index >= GetRoleCount())
    KYR_THROW(KyrOrxIndexOutOfRangeError(index, 0, GetRoleCount() - 1));
  return roles_[index].meta;
}

long KyrechAttribute::GetTechValue(const KyrechMeta& role) const {
  return Find(role) ? KYR_S_OK : KYR_E_FAIL;
}

long KyrechAttribute::GetTechValue(const KyrechMeta& role, KyrIOrxObject** objects, int capacity,
                                   int& count) const {
  count = 0;
  const Role* stored = Find(role);
  if (!stored || stored->meta.GetFormat() != KyrechMeta::kFormatObject) return KYR_E_FAIL;
  count = static_cast<int>(stored->objects.size());
  // `count` stays the stored number even when fewer are copied: with 5 stored and capacity 2, two
  // entries are filled and `count` is 5. A null array copies nothing and takes no reference.
  for (int i = 0; i < count && i < capacity && objects; ++i) {
    objects[i] = stored->objects[i];
    if (objects[i]) objects[i]->AddRef();
  }
  return KYR_S_OK;
}

long KyrechAttribute::GetTechValue(const KyrechMeta& role, KyrechAttribute*& value) const {
  value = nullptr;
  const Role* stored = Find(role);
  if (!stored || stored->meta.GetFormat() != KyrechMeta::kFormatAttribute) return KYR_E_FAIL;
  value = stored->sub;
  if (value) value->AddRef();
  return KYR_S_OK;
}
