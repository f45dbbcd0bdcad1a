#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "KyrListTypes.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxStreamAttribute.h"
#include "KyrRawColl.h"

class KyrBody;
class KyrCloneManager;
class KyrDRepLabel;
class KyrDRepName;
class KyrManifold;
class KyrOrxAttrId;
class KyrOrxAttribute;
class KyrOrxContainer;
class KyrOrxObjectHashTable;
class KyrOrxOutput;
class KyrOrxStream;
struct KyrOrxAttributeDef;

/// The registry of a live body's persistent names (class "KyrDRepLabelIndexTable" of the domain
/// "Orx_DRep"): the name buffer files every name handed out for a manifold of the body, the saved
/// names those published for clients, and the published parameters the parameter identifiers
/// published with each manifold. Names are found by the text of their identifier, so two name
/// objects with equal identifiers address the same entry; the tables iterate in insertion order.
///
/// Ownership: each entry of the two name tables holds one reference on its name, each published
/// identifier one reference on itself; the lists of identifiers belong to the table.
///
/// Record (version 2): Short "LabelIndexTable" 2, Long the number of saved names, then for each
/// one the name's model-stream record, ULong the manifold's persistent tag, Long the number of
/// identifiers and each identifier's record. A version-1 record has no identifier lists.
class KyrDRepLabelIndexTable : public KyrOrxStreamAttribute {
 public:
  /// The table of a live body (the body is not kept).
  explicit KyrDRepLabelIndexTable(KyrBody* body);
  /// A copy: the same entries, each holding its own references; the identifier lists are copied.
  KyrDRepLabelIndexTable(const KyrDRepLabelIndexTable& other);
  KyrDRepLabelIndexTable& operator=(const KyrDRepLabelIndexTable& other);
  ~KyrDRepLabelIndexTable() override;

  // Identity.
  static short KyrOrxAttrIdSecureInit();
  static const KyrOrxAttrId& GetId();
  static const KyrOrxAttributeDef* GetAttributeDef();
  /// The creation function of the identifier: an empty table.
  static KyrOrxAttribute* CreateAttribute();
  const KyrOrxAttrId& GetOrxAttrId() const override { return GetId(); }

  /// The hash of a name: 0 for null, else the hash of its text.
  static unsigned long HKEY_Function(const KyrDRepName* name);
  /// 0 when the names are the same object or have equal texts, else 1.
  static int COMPARE_Function(const KyrDRepName* a, const KyrDRepName* b);

  /// Files `name` for `manifold` in the name buffer, first putting an equal name on the manifold
  /// when it carries none (KyrDRepName::PutCopyOn). Non-zero when an entry was added; 0 for a
  /// null argument or a name already filed.
  int AddToBuffer(KyrDRepName* name, KyrManifold* manifold);
  /// The same with the label's name.
  int AddToBuffer(const KyrDRepLabel* label, KyrManifold* manifold);
  /// Saves `name` for `manifold` with the identifiers of `identifiers` (an identifier of a key
  /// the manifold already has replaces it; a null parameter is not added twice), then files the
  /// name in the buffer. Non-zero when the saved entry is new.
  int AddSave(KyrDRepName* name, KyrManifold* manifold,
              const KyrListPtrKyrManifoldParamId& identifiers);
  /// Withdraws from the manifold of `name` the valued identifiers whose key is in `keys`; when
  /// none remains the name leaves the saved names. 0 while identifiers remain (or for a null
  /// name), else the removal result.
  int RemoveSave(const KyrDRepName* name, const KyrRawCollint& keys);

  /// Drops every entry of `manifold` (its names in the buffer and the saved names, its
  /// published identifiers): the live body calls it before the manifold is removed, so that no
  /// entry outlives its manifold.
  void ForgetManifold(KyrManifold* manifold);

  /// The manifold the name buffer files for `name`, or null.
  KyrManifold* GetManifold(const KyrDRepName* name) const;
  /// 0x80004005 for a null manifold; 0 when the manifold has published parameters (appended to
  /// `identifiers` when given), 1 when not.
  long IsPublished(KyrManifold* manifold, KyrListPtrKyrManifoldParamId* identifiers) const;
  /// The manifold saved for `name` (null when absent); its published identifiers are appended
  /// to `identifiers` when given.
  KyrManifold* IsPublished(const KyrDRepName* name,
                           KyrListPtrKyrManifoldParamId* identifiers) const;
  /// Whether names are saved.
  bool HasPersistentName() const { return !saved_.entries.empty(); }
  /// Inserts the implementation of every saved manifold into `manifolds`.
  void GetManifoldWithPersistentName(KyrOrxObjectHashTable& manifolds) const;
  /// Inserts the implementation of every manifold with published parameters; with
  /// `realParametersOnly`, only those with at least one identifier that is not a null parameter.
  void GetPublishedManifoldList(KyrOrxObjectHashTable& manifolds, bool realParametersOnly) const;
  /// Saves into `target` every saved name with the clone of its manifold that `manager` holds
  /// (the manifold itself when there is no declarative clone) and a copy of its identifiers.
  /// 0, or 0x80004005 at the first entry without name or manifold.
  long DuplicateTableInto(KyrCloneManager* manager, KyrDRepLabelIndexTable* target) const;

  /// The saved names in order (name, manifold).
  const std::vector<std::pair<KyrDRepName*, KyrManifold*>>& GetSavedNames() const {
    return saved_.entries;
  }
  /// The name buffer in order (name, manifold).
  const std::vector<std::pair<KyrDRepName*, KyrManifold*>>& GetBufferNames() const {
    return buffer_.entries;
  }
  /// The three tables under the names their callers use: every name handed out (the buffer),
  /// the names published for clients, and the parameters published with each manifold.
  const std::vector<std::pair<KyrDRepName*, KyrManifold*>>& GetBufferNameToManifold() const {
    return buffer_.entries;
  }
  const std::vector<std::pair<KyrDRepName*, KyrManifold*>>& GetPersistentNameToManifold() const {
    return saved_.entries;
  }
  const KyrOrxHashTableWithAssoc& GetManifoldToPubParamTable() const { return published_; }

  /// A title of three lines, then "+ ", the name's dump, " --> " and the manifold's tag for
  /// each entry of the name buffer.
  void Dump(KyrOrxOutput& out) const override;
  void Stream(KyrOrxStream& stream) const override;
  /// Reads the version only: the stream gives no container to find the manifolds in.
  void UnStream(KyrOrxStream& stream) override;
  /// Reads the record, finding the manifolds by tag in `container`; entries whose tag names no
  /// declarative manifold there are skipped. Without container only the version is read.
  void UnStream(KyrOrxStream& stream, KyrOrxContainer* container);

 protected:
  /// The empty table of the attribute factory.
  KyrDRepLabelIndexTable();
  /// The saved names, for the classes built on the table.
  const std::vector<std::pair<KyrDRepName*, KyrManifold*>>& GetSavedNameTable_Protected() const {
    return saved_.entries;
  }

 private:
  // A name table: entries in insertion order, found by the text of the name.
  struct NameTable {
    std::vector<std::pair<KyrDRepName*, KyrManifold*>> entries;
    int Find(const KyrDRepName* name) const;
    int Insert(KyrDRepName* name, KyrManifold* manifold);  // 1 when added
    int Remove(const KyrDRepName* name);                   // 1 when removed
  };
  KyrListPtrKyrManifoldParamId* ListOf(KyrManifold* manifold) const;
  void CopyFrom(const KyrDRepLabelIndexTable& other);
  void ReleaseAll();

  NameTable buffer_;
  NameTable saved_;
  KyrOrxHashTableWithAssoc published_;  // manifold -> owned KyrListPtrKyrManifoldParamId
};
