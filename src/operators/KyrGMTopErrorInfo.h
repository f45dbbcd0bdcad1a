#pragma once

#include "KyrGMErrorInfo.h"
#include "KyrListPtrOf.h"
#include "KyrListTypes.h"
#include "KyrOrxPool.h"
#include "KyrUnicodeString.h"

class KyrError;
class KyrOrxDiagnosis;
class KyrOrxOutput;
class KyrOrxStream;

/// The error information of a failed topological operator. An information made from a
/// KyrTopOpInError holds one sub-information per diagnosis of the error; one made from a
/// KyrOrxDiagnosis holds the diagnosis's location bodies, their input bodies (null entries
/// allowed) and its context bodies, one reference on each. When the ownership flag is set the
/// information owns those bodies: its destructor removes them from their factories.
///
/// Stream layout (Write): the base fields, a long count of sub-informations, then for an
/// operator error one short per sub-information (1 for a topological one, else 0) followed by
/// the sub-information's own fields, and for a diagnosis the three lists of linked objects
/// "ObjectLocationList", "ObjectInputList" and "ObjectContextList" of the stream's open factory
/// block.
class KyrGMTopErrorInfo : public KyrGMErrorInfo {
 public:
  /// The type name of a diagnosis, "KyrOrxDiagnosis".
  static const KyrUnicodeString _OrxDiagnosisName;
  /// The type name of an operator input error, "KyrTopOpInError".
  static const KyrUnicodeString _TopOpInErrorName;

  /// An empty information, filled by Read.
  KyrGMTopErrorInfo();
  /// The information of `error` with the ownership flag `owner`: a KyrTopOpInError gets one
  /// sub-information per non-null diagnosis; any other error only the base fields.
  KyrGMTopErrorInfo(const KyrError* error, unsigned char owner);
  /// The information of one diagnosis (null: an empty information of class "KyrOrxDiagnosis").
  KyrGMTopErrorInfo(const KyrOrxDiagnosis* diagnosis, unsigned char owner);
  ~KyrGMTopErrorInfo() override;

  /// True: the information is the topological kind.
  bool IsTopErrorInfo() const override { return true; }
  /// Appends to `objects` the bodies that locate the error: for an operator error those of
  /// each topological sub-information, for a diagnosis its location bodies then its context
  /// bodies (input bodies are not given). No reference is added.
  void GetErrorObjects(KyrListPtrKyrBody& objects) const;
  /// Writes the information (layout in the class comment). A null location or context body
  /// goes to the null report and is written as a null link.
  void Write(KyrOrxStream& stream) override;
  /// Reads what Write wrote; linked objects that are not bodies go to the null report and are
  /// dropped, as are nulls outside the input list.
  void Read(KyrOrxStream& stream) override;
  /// Compares this reference with `result`: the base comparison first; a result that is not
  /// topological answers 2; differing numbers of sub-informations answer 1; sub-informations
  /// are compared pairwise and their failures summed; diagnoses compare their numbers of
  /// location and context bodies (1 when they differ), then map their bodies.
  int MapErrorInfo(const KyrGMErrorInfo* result, KyrOrxOutput& out) const override;
  /// The base dump, then each sub-information's dump, or for a diagnosis one line per body
  /// list with the persistent tags of its bodies.
  void Dump(KyrOrxOutput& out) const override;

  /// The sub-informations (owned), in order.
  const KyrListPtrOf<KyrGMErrorInfo>& GetSubInfos() const { return subInfos_; }
  /// The location, input and context bodies.
  const KyrListPtrKyrBody& GetLocationBodies() const { return locations_; }
  const KyrListPtrKyrBody& GetInputBodies() const { return inputs_; }
  const KyrListPtrKyrBody& GetContextBodies() const { return contexts_; }

  KYR_DECLARE_POOL();

 private:
  void InitErrorInfo(const KyrError* error);
  bool IsOfClass(const KyrUnicodeString& name) const;

  KyrListPtrKyrBody locations_;
  KyrListPtrKyrBody inputs_;
  KyrListPtrKyrBody contexts_;
  KyrListPtrOf<KyrGMErrorInfo> subInfos_;
};
