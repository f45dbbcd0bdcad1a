#pragma once

#include "KyrListTypes.h"
#include "KyrOrxPool.h"
#include "KyrOrxStreamAttribute.h"

class KyrBody;
class KyrCDMBaseServices;
class KyrOrxAttrId;
class KyrOrxJournalList;
class KyrPersistentCellInfra;
struct KyrOrxAttributeDef;

/// An attribute on a body that lists the input bodies (and input persistent bodies) of the
/// operation building it, with optional links to that operation's journal, to the cell-manifold
/// base services and to the persistent-cell infrastructure. Transient: no stream form. None of
/// the pointed objects is owned or referenced. A body carries at most one.
class KyrBodyInputElementAttribute : public KyrOrxStreamAttribute {
 public:
  KyrBodyInputElementAttribute();
  /// Copies every field.
  KyrBodyInputElementAttribute(const KyrBodyInputElementAttribute& other);
  KyrBodyInputElementAttribute& operator=(const KyrBodyInputElementAttribute&) = delete;
  /// Clears the fields and empties the lists, releasing nothing.
  ~KyrBodyInputElementAttribute() override;

  /// The identifier ("KyrBodyInputElementAttribute", domain "Orx_DRep", over the platform
  /// attribute's), secured once.
  static short KyrOrxAttrIdSecureInit();
  static const KyrOrxAttrId& GetId();
  static const KyrOrxAttributeDef* GetAttributeDef();
  /// A new empty attribute (one reference, held by the caller).
  static KyrOrxAttribute* CreateAttribute();
  const KyrOrxAttrId& GetOrxAttrId() const override;
  const KyrOrxAttributeDef* GetAttributeDefinition() const override;

  /// The attribute `body` carries, made, bound to the body and put on it when there is none.
  static KyrBodyInputElementAttribute* CreateBodyInputElementAttribute(KyrBody*& body);
  /// The attribute `body` carries; null for a null body or when it has none.
  static KyrBodyInputElementAttribute* GetInputElementAttribute(KyrBody* body);

  virtual void SetBody(KyrBody* body) { body_ = body; }
  KyrBody* GetBody() const { return body_; }
  /// Appends the given elements at the end of the matching list (repeats kept).
  virtual void AddInputElements(const KyrListPtrKyrPersistentBody& bodies);
  virtual void AddInputElements(const KyrListPtrKyrBody& bodies);
  /// Removes each given element from the matching list.
  virtual void RemoveInputElements(const KyrListPtrKyrPersistentBody& bodies);
  virtual void RemoveInputElements(const KyrListPtrKyrBody& bodies);
  /// Replaces the content of `out` by the matching list.
  virtual void GetInputElements(KyrListPtrKyrPersistentBody& out) const;
  virtual void GetInputElements(KyrListPtrKyrBody& out) const;
  virtual void SetJournalSinceInputs(KyrOrxJournalList* journal) { journal_ = journal; }
  virtual KyrOrxJournalList* GetJournalSinceInputs() const { return journal_; }
  virtual void SetPersistentInfra(KyrPersistentCellInfra* infra) { infra_ = infra; }
  virtual KyrPersistentCellInfra* GetPersistentInfra() const { return infra_; }
  virtual void SetCDMBaseServices(KyrCDMBaseServices* services) { services_ = services; }
  virtual KyrCDMBaseServices* GetCDMBaseServices() const { return services_; }

  KYR_DECLARE_POOL();

 private:
  KyrBody* body_ = nullptr;
  KyrListPtrKyrBody inputBodies_;
  KyrListPtrKyrPersistentBody inputPersistentBodies_;
  KyrOrxJournalList* journal_ = nullptr;
  KyrCDMBaseServices* services_ = nullptr;
  KyrPersistentCellInfra* infra_ = nullptr;
};
