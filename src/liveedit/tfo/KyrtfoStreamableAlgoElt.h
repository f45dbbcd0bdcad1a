#pragma once

#include "KyrtfoAlgoElt.h"

class KyrBody;
class KyrGeoFactory;
class KyrOrxStream;
class KyrPersistentBody;
class KyrPersistentCellInfra;
class KyrPersistentOperator;
class KyrSoftwareConfiguration;
class KyrtfoPersistentContext;

/// An algorithm element that can be written into, and read back from, the multi-run input
/// stream of the persistent context: the elements flagged as initial inputs are the inputs of
/// the first run. Each derived kind writes and reads its own data.
///
/// Errors: the persistent-context queries throw the invalid-internal-data error (source
/// "KyrtfoStreamableAlgoElt", line 89) when the element's context is missing or not persistent.
class KyrtfoStreamableAlgoElt : public KyrtfoAlgoElt {
 public:
  KYR_DECLARE_POOL();
  void DumpObj(KyrOrxOutput& out, short dumpMode, short brief) override {
    KyrtfoAlgoElt::DumpObj(out, dumpMode, brief);
  }
  KyrtfoStreamableAlgoElt* GetAstfoStreamableAlgoElt() override { return this; }
  /// Writes the kind's data on `stream`.
  virtual void WriteStreamableData(KyrOrxStream& stream) = 0;
  /// Reads the kind's data from `stream`, making objects in `factory` for `op`.
  virtual void LoadStreamableData(KyrOrxStream& stream, KyrGeoFactory& factory,
                                  KyrPersistentOperator* op) = 0;

  /// Whether the element is an input of the first run.
  unsigned char IsInitialInput() const { return initialInput_; }
  void SetInitialInput(unsigned char flag) { initialInput_ = flag; }

  /// The number of initial-input elements met walking the chain of `master` from its oldest,
  /// as long as the elements are streamable.
  static int GetCountOfInitialElement(const KyrtfoChainMaster* master);
  /// The next element after `element` (the oldest when null) as a streamable element; null at
  /// the end and at an element that is not streamable.
  static KyrtfoStreamableAlgoElt* Next(const KyrtfoChainMaster* master,
                                       const KyrtfoStreamableAlgoElt* element);
  /// The element's WriteStreamableData.
  static void WriteStreamableAlgoElt(KyrtfoStreamableAlgoElt* element, KyrOrxStream& stream);
  /// The element's LoadStreamableData.
  static void LoadStreamableAlgoElt(KyrtfoStreamableAlgoElt* element, KyrPersistentOperator* op,
                                    KyrGeoFactory& factory, KyrOrxStream& stream);

 protected:
  KyrtfoStreamableAlgoElt(KyrtfoPersistentContext* context, KyrtfoChainMaster* master,
                          unsigned char initialInput);
  /// The element's context as a persistent context.
  KyrtfoPersistentContext* GetPersistentContext() const;
  /// The persistent-cell infrastructure of the persistent context.
  KyrPersistentCellInfra* GetPersistentCellInfra() const;
  /// The software configuration of the persistent context.
  KyrSoftwareConfiguration* GetSoftwareConfiguration() const;
  /// Names `body` "<name>#<number>" for debugging (nothing when either is null).
  void PutNameOnBody(KyrBody* body, const char* name) const;
  /// The same for the body of a persistent body.
  void PutNameOnBody(KyrPersistentBody* body, const char* name) const;

 private:
  unsigned char initialInput_ = 0;
};
