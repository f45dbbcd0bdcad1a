#pragma once

#include "KyrOrxPool.h"

class KyrAutoBaseThreadContext;
class KyrFace;
class KyrPersistentBody;
class KyrPersistentCellInfra;
class KyrPersistentFace;

/// Tells which persistent face a face is in one persistent body. A caller that works in a
/// persistent body holds an informer bound to it (the persistent-cell infrastructure binds it
/// when an input body is appended or a body attached) and asks the infrastructure, which asks the
/// informer with its own thread context. Raises nothing.
class KyrGMLivePersistentCellInformer {
  friend class KyrPersistentCellInfra;

 public:
  /// An informer bound to no persistent body.
  KyrGMLivePersistentCellInformer() = default;
  ~KyrGMLivePersistentCellInformer() { persistentBody_ = nullptr; }
  KyrGMLivePersistentCellInformer(const KyrGMLivePersistentCellInformer&) = default;
  KyrGMLivePersistentCellInformer& operator=(const KyrGMLivePersistentCellInformer&) = default;

  /// The persistent body in which faces are looked up (not owned), or null.
  KyrPersistentBody* GetPersistentBody() const { return persistentBody_; }

  KYR_DECLARE_POOL();

 protected:
  void SetPersistentBody(KyrPersistentBody* body) { persistentBody_ = body; }
  /// The unique persistent face of `face` in the persistent body's cell factory, when `face` is
  /// among the faces that represent it in the persistent body; else null (null without body).
  KyrPersistentFace* GetPersistentFace(KyrFace* face, const KyrAutoBaseThreadContext& context) const;

 private:
  KyrPersistentBody* persistentBody_ = nullptr;
};
