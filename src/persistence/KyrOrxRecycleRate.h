#pragma once

#include "KyrListTypes.h"
#include "KyrOrxPool.h"
#include "KyrOrxStreamAttribute.h"

class KyrBody;
class KyrOrxAttrId;
class KyrOrxAttribute;
class KyrOrxOperator;
class KyrOrxOutput;
class KyrOrxStream;
struct KyrOrxAttributeDef;

/// The recycle rate: how much of the stored model an operator's result reuses. The attribute
/// itself carries nothing and writes nothing; its two services look at the reuse: one colours the
/// cells of a result that no input held, the other compares the stored objects a result keeps
/// with those a referential result keeps (the replay's check of a recorded run).
///
/// An object counts as stored when its tag is below the stored-tag limit of the computed
/// result's container (the tags of the stored model read from a stream; 0, nothing stored, in a
/// container nothing was read into); only stored objects are compared. The referential result,
/// read back from a record beside the objects of the run it is compared with, is compared by the
/// tags its objects were written with (KyrOrxObject::GetPersistentTag when the reader gave them
/// other tags).
class KyrOrxRecycleRate : public KyrOrxStreamAttribute {
 public:
  KyrOrxRecycleRate();
  ~KyrOrxRecycleRate() override;
  KYR_DECLARE_POOL();

  /// Secures the class's identifier once ("KyrOrxRecycleRate", domain
  /// "KyrOrxRecycleRateDomain", below the streamable attribute). Answers the secured marker.
  static short KyrOrxAttrIdSecureInit();
  static const KyrOrxAttrId& GetId();
  static const KyrOrxAttributeDef* GetAttributeDef();
  /// The creation function of the identifier: a new, empty attribute.
  static KyrOrxAttribute* CreateAttribute();
  const KyrOrxAttrId& GetOrxAttrId() const override;
  const KyrOrxAttributeDef* GetAttributeDefinition() const override;

  /// The record is empty: nothing is written or read.
  void Stream(KyrOrxStream& stream) const override;
  void UnStream(KyrOrxStream& stream) override;

  /// Colours red 14, green 14, blue 0 every vertex, edge, face and volume of `result` that
  /// none of `inputs` holds. A null operator or result is a null report.
  static void ComputeRecycleRate(KyrOrxOperator* op, const KyrListPtrKyrBody& inputs,
                                 KyrBody* result);
  /// Compares the stored objects of `computed` with those of `referential`: 1 when every stored
  /// object of the referential result is kept by the computed one, 0 otherwise. Writes to `out`
  /// the success line, the lost and newly kept objects (at most seventeen names each) and a
  /// summary, and "   RecycleRate : OK" or "KO" to the status output. A missing operator, body,
  /// topology or container is a null report and answers 0 with no summary.
  static unsigned char ValidateRecyclingRateIndicator(KyrOrxOperator* op, KyrBody* computed,
                                                      KyrBody* referential, KyrOrxOutput& out);
};
