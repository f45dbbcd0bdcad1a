/*
 * Attaches debugging names to modeler objects and keeps a table of distinct ones. A nickname
 * reaches an object through a private attribute, which the object's attribute chain keeps alive
 * while the nickname itself is only pointed at. Comparison runs in two steps, the base checking
 * type and associated objects before a derived class checks its own content, and the table's
 * search relies on it.
 */
#include "KyrOrxNickName.h"

#include "KyrOrxAttribute.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrVqName.h"

namespace {
// The attribute that carries an object's nickname.
class NickNameHolder : public KyrOrxAttribute {
 public:
  NickNameHolder(KyrOrxNickName* nickName, int flag)
      : KyrOrxAttribute("KyrOrxNickNameHolder"), nickName(nickName), flag(flag) {}
  KyrOrxNickName* nickName;
  int flag;
};

// Stops at the first holder in the chain; SetNickName keeps that sufficient by reusing a holder it
// finds instead of adding a second.
NickNameHolder* HolderOf(const KyrOrxObject* object) {
  for (KyrOrxAttribute* a : KyrOrxObject::AttributesOf(object))
    if (auto* holder = dynamic_cast<NickNameHolder*>(a)) return holder;
  return nullptr;
}
}  // namespace

KyrOrxNickName::~KyrOrxNickName() = default;

int KyrOrxNickName::Compare(const KyrOrxNickName& other) const {
  return GetType() == other.GetType() && associated_ == other.associated_ ? 0 : 1;
}

void KyrOrxNickName::Dump(KyrOrxOutput& out) const {
  out << "NickName " << GetName();
  if (!associated_.empty()) {
    out << " ->";
    for (const KyrOrxObject* object : associated_) {
      out << " ";
      KyrVqName(out, object, KyrVqNameShort);
    }
  }
  out << "\n";
}

void KyrOrxNickName::AddAssociated(KyrOrxObject* object) {
  if (object) associated_.push_back(object);
}

void KyrOrxNickName::SetNickName(KyrOrxObject* object, KyrOrxNickName* nickName, int flag) {
  if (!object) return;
  if (NickNameHolder* holder = HolderOf(object)) {
    holder->nickName = nickName;
    holder->flag = flag;
    return;
  }
  auto* holder = new NickNameHolder(nickName, flag);
  object->AddAttribute(holder);
  holder->Release();  // the object holds it
}

KyrOrxNickName* KyrOrxNickName::IsNickName(const KyrOrxObject* object, int* flag) {
  const NickNameHolder* holder = HolderOf(object);
  // After a null nickname was set, the holder remains: the answer is null but the flag is still
  // the one stored.
  if (flag) *flag = holder ? holder->flag : 0;
  return holder ? holder->nickName : nullptr;
}

KyrOrxNickNameAtomic::KyrOrxNickNameAtomic(const char* name, KyrOrxObject* associated)
    : name_(name ? name : "") {
  AddAssociated(associated);
}

int KyrOrxNickNameAtomic::Compare(const KyrOrxNickName& other) const {
  if (KyrOrxNickName::Compare(other) != 0) return 1;
  return GetName() == other.GetName() ? 0 : 1;
}

KyrOrxNickNameCompound::KyrOrxNickNameCompound(std::vector<KyrOrxNickName*> parts)
    : parts_(std::move(parts)) {}

std::string KyrOrxNickNameCompound::GetName() const {
  std::string text;
  for (size_t i = 0; i < parts_.size(); ++i) {
    if (i) text += "/";
    // A null part adds no text but keeps its separator: parts "a", null, "b" give "a//b".
    text += parts_[i] ? parts_[i]->GetName() : std::string();
  }
  return text;
}

int KyrOrxNickNameCompound::Compare(const KyrOrxNickName& other) const {
  if (KyrOrxNickName::Compare(other) != 0) return 1;
  // The cast is valid because the base comparison has already required equal types. Parts are
  // compared as pointers, so compounds of equal but separate nicknames differ.
  return static_cast<const KyrOrxNickNameCompound&>(other).parts_ == parts_ ? 0 : 1;
}

KyrOrxNickNames::KyrOrxNickNames(int initialSize) {
  if (initialSize > 0) names_.reserve(static_cast<size_t>(initialSize));
}

KyrOrxNickNames::~KyrOrxNickNames() {
  for (KyrOrxNickName* name : names_) delete name;
}

KyrOrxNickName* KyrOrxNickNames::Locate(const KyrOrxNickName& nickName) const {
  for (KyrOrxNickName* name : names_)
    if (name->Compare(nickName) == 0) return name;
  return nullptr;
}

// Makes no search for an equal nickname; a caller that wants distinct entries asks Locate first.
int KyrOrxNickNames::Insert(KyrOrxNickName* nickName) {
  if (!nickName) return 0;
  names_.push_back(nickName);
  return 1;
}
