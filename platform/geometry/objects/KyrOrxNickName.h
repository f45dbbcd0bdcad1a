#pragma once

#include <string>
#include <vector>

class KyrOrxObject;
class KyrOrxOutput;

/// A debugging name of a modeler object: atomic (a name and associated objects) or compound (a
/// sequence of nicknames and associated objects). A nickname is set on an object's
/// implementation (SetNickName) and read back with IsNickName; the table KyrOrxNickNames keeps
/// one object per distinct nickname.
///
/// Texts: an atomic nickname is its name; a compound is the names of its parts joined by "/".
/// Two nicknames are equal when they are of one type, have equal names (atomic) or the same
/// parts (compound, by identity), and the same associated objects in the same order.
class KyrOrxNickName {
 public:
  /// Types answered by GetType.
  static constexpr int kAtomic = 1;
  static constexpr int kCompound = 2;

  virtual ~KyrOrxNickName();
  /// kAtomic or kCompound.
  virtual int GetType() const = 0;
  /// The text of the nickname.
  virtual std::string GetName() const = 0;
  /// 0 when equal to `other` (see the class comment), 1 otherwise.
  virtual int Compare(const KyrOrxNickName& other) const;
  /// Writes "NickName " and the text, then " -> " and the names of the associated objects.
  virtual void Dump(KyrOrxOutput& out) const;

  /// Appends `object` to the associated objects (null ignored; not referenced).
  void AddAssociated(KyrOrxObject* object);
  /// The associated objects, in the order added.
  const std::vector<KyrOrxObject*>& GetAssociated() const { return associated_; }

  /// Sets `nickName` (not owned) on `object` with `flag` (0 object nickname, 1 cell nickname),
  /// replacing a nickname set before. Nothing for a null object.
  static void SetNickName(KyrOrxObject* object, KyrOrxNickName* nickName, int flag);
  /// The nickname set on `object`, null when none; `flag` (may be null) receives its flag.
  static KyrOrxNickName* IsNickName(const KyrOrxObject* object, int* flag = nullptr);

 protected:
  KyrOrxNickName() = default;

 private:
  std::vector<KyrOrxObject*> associated_;
};

/// A nickname made of a name (may be empty) and associated objects.
class KyrOrxNickNameAtomic : public KyrOrxNickName {
 public:
  /// The nickname `name` (null: empty) with `associated` (may be null) as first associated
  /// object.
  KyrOrxNickNameAtomic(const char* name, KyrOrxObject* associated);
  int GetType() const override { return kAtomic; }
  std::string GetName() const override { return name_; }
  int Compare(const KyrOrxNickName& other) const override;

 private:
  std::string name_;
};

/// A nickname made of other nicknames (not owned), in order.
class KyrOrxNickNameCompound : public KyrOrxNickName {
 public:
  /// The compound of `parts`, in order.
  explicit KyrOrxNickNameCompound(std::vector<KyrOrxNickName*> parts);
  int GetType() const override { return kCompound; }
  std::string GetName() const override;
  int Compare(const KyrOrxNickName& other) const override;
  /// The parts, in order.
  const std::vector<KyrOrxNickName*>& GetParts() const { return parts_; }

 private:
  std::vector<KyrOrxNickName*> parts_;
};

/// The table of distinct nicknames; it owns them and deletes them with itself.
class KyrOrxNickNames {
 public:
  /// An empty table sized for `initialSize` nicknames (a hint).
  explicit KyrOrxNickNames(int initialSize = 0);
  /// Deletes every nickname stored.
  ~KyrOrxNickNames();
  KyrOrxNickNames(const KyrOrxNickNames&) = delete;
  KyrOrxNickNames& operator=(const KyrOrxNickNames&) = delete;

  /// The stored nickname equal to `nickName`, null when none.
  KyrOrxNickName* Locate(const KyrOrxNickName& nickName) const;
  /// Stores `nickName` (owned from then on): 1, or 0 for null.
  int Insert(KyrOrxNickName* nickName);
  /// The number of nicknames.
  int Size() const { return static_cast<int>(names_.size()); }
  /// The nickname at 0-based `index` (within 0..Size()-1).
  KyrOrxNickName* Get(int index) const { return names_[static_cast<size_t>(index)]; }

 private:
  std::vector<KyrOrxNickName*> names_;
};
