#pragma once

#include "KyrOrxAttribute.h"
#include "KyrOrxPool.h"
#include "KyrRawColl.h"

class KyrOrxAttrId;
class KyrOrxOutput;
struct KyrOrxAttributeDef;

/// A run-time attribute (never streamed) that the face-editing layer's persistent trace puts on
/// traced cells: which persistent cells (by tag) of which bodies (by tag) the cell stood for.
class KyrDebugPersistentAttribute : public KyrOrxAttribute {
 public:
  KYR_DECLARE_POOL();

  static short KyrOrxAttrIdSecureInit();
  static const KyrOrxAttrId& GetId();
  static const KyrOrxAttributeDef* GetAttributeDef();

  KyrDebugPersistentAttribute();
  KyrDebugPersistentAttribute(const KyrDebugPersistentAttribute& other);
  KyrDebugPersistentAttribute& operator=(const KyrDebugPersistentAttribute& other);
  ~KyrDebugPersistentAttribute() override;

  /// Appends both tags, unless the persistent cell tag is already listed and the body tag is
  /// already listed (each looked up on its own).
  void AppendPCellTag(int persistentCellTag, int bodyTag);
  void GetPCellTagList(KyrRawCollint& tags) const { tags = pcellTags_; }
  void GetBodyTagList(KyrRawCollint& tags) const { tags = bodyTags_; }
  /// The persistent-cell trace of each distinct persistent cell tag, in order.
  void Dump(KyrOrxOutput& out) const;

 private:
  KyrRawCollint pcellTags_;
  KyrRawCollint bodyTags_;
};
