#pragma once

#include "KyrDRepOperator.h"
#include "KyrGMTessformSelectFaceBasicImpl.h"
#include "KyrGMTessformSelectFacePropagateMode.h"
#include "KyrListTypes.h"

class KyrBody;
class KyrCellHashTable;
class KyrGeoFactory;
class KyrMathStream;
class KyrOrxOperator;
class KyrOrxOutput;
class KyrOrxStream;
class KyrOrxVirtualMetaClass;
class KyrSoftwareConfiguration;
class KyrTopData;

/// The public face selection operator of direct editing: it holds its work
/// (KyrGMTessformSelectFaceBasicImpl) as its extension and forwards every member to it. A
/// member that finds no extension makes a null report and goes on with none. Made by the
/// KyrCreateLiveSelectFaceBasicOpe functions; the caller sets options, runs it, reads the faces
/// (GetFaceListResult) and releases it. Errors are those of its work.
class KyrGMTessformSelectFaceBasicOpe : public KyrDRepOperator {
 public:
  /// An operator on `factory` and `data` over `impl` (owned).
  KyrGMTessformSelectFaceBasicOpe(KyrGeoFactory* factory, const KyrTopData& data,
                                  KyrGMTessformSelectFaceBasicImpl* impl);
  ~KyrGMTessformSelectFaceBasicOpe() override;

  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  const KyrOrxVirtualMetaClass* GetMetaClass() const override;
  /// "GMTessformSelectFaceBasic".
  static const char* GetDefaultOperatorId();
  const char* GetOperatorId() const override;

  /// The work, asked of the framework when not yet attached; null after a null report.
  KyrGMTessformSelectFaceBasicImpl* GetImpl() const;

  void SetStoppingCellList(const KyrCellHashTable& cells);
  void SetStoppingCellList(const KyrListPtrKyrCell& cells);
  void SetTangencyMaxRadAngle(double angle);
  void SetTestTypeMode(bool on);
  long SetCustomPropagationFunction(KyrGMTessformSelectFacePropagFunction function,
                                    const char* name, const char* library);
  void GetFaceListResult(KyrCellHashTable& faces) const;
  void GetFaceListResult(KyrListPtrKyrFace& faces) const;
  static const char* GetPropagationName(int mode);
  static bool CheckAdmissiblePropagation(int mode);

  // Record and replay (KyrGMTessformSelectFaceBasicImpl_Record.cpp).
  bool IsRecordable() const override { return true; }
  void WriteInput(KyrOrxStream& stream) override;
  void ReadInput(KyrOrxStream& stream, int reserved, short& version);
  void WriteOutput(KyrOrxStream& stream);
  bool ReadReferenceOutput(KyrOrxStream& stream);
  bool ValidateOutput(KyrOrxStream& stream, KyrOrxOutput& out, int n);
  /// Always true: the faces are compared by ValidateOutput.
  bool ValidateTopOutput(KyrTopCheckJournal* reference, KyrOrxOutput& out) override;
  /// 0.
  int CheckOutput(KyrOrxOutput& out) override;
  void DumpOutput(KyrOrxStream& stream, KyrOrxOutput& out, int n);
  void DumpOutput(KyrOrxOutput& out) override;
  void Dump(KyrOrxOutput& out) override;
  void RequireDefinitionOfInputAndOutputObjects() override;
};

/// The face selection of `body` from `faces` by `mode`, with the sub-body filter `filter`.
/// Null data or body, or a body without factory, raise the invalid-internal-data error; a mode
/// the creation does not accept (CheckAdmissiblePropagation) is a null report and null.
KyrGMTessformSelectFaceBasicOpe* KyrCreateLiveSelectFaceBasicOpe(
    KyrTopData* data, KyrBody* body, const KyrListPtrKyrFace& faces,
    KyrGMTessformSelectFacePropagateMode mode, const KyrListPtrKyrFace& filter);
/// The same with stopping faces (may be null).
KyrGMTessformSelectFaceBasicOpe* KyrCreateLiveSelectFaceBasicOpe(
    KyrTopData* data, KyrBody* body, const KyrListPtrKyrFace& faces,
    KyrGMTessformSelectFacePropagateMode mode, KyrListPtrKyrFace* stoppingFaces);
/// The same with stopping cells (may be null), appended.
KyrGMTessformSelectFaceBasicOpe* KyrCreateLiveSelectFaceBasicOpe(
    KyrTopData* data, KyrBody* body, const KyrListPtrKyrFace& faces,
    KyrGMTessformSelectFacePropagateMode mode, const KyrListPtrKyrCell* stoppingCells);

/// The whole cycle with the first creation: `selected` receives the faces. 0, or 0x80004005
/// after flushing a KyrError raised inside; a null configuration is a null report.
long KyrGMTessformSelectFacesBasic(KyrBody* body, const KyrListPtrKyrFace& faces,
                                   KyrGMTessformSelectFacePropagateMode mode,
                                   KyrListPtrKyrFace& selected, const KyrListPtrKyrFace& filter,
                                   bool liveBodyAllowed, KyrSoftwareConfiguration* configuration);
/// The same with the second creation (stopping faces, may be null) and the test-type mode.
long KyrGMTessformSelectFacesBasic(KyrBody* body, const KyrListPtrKyrFace& faces,
                                   KyrGMTessformSelectFacePropagateMode mode,
                                   KyrListPtrKyrFace& selected, KyrListPtrKyrFace* stoppingFaces,
                                   bool liveBodyAllowed, KyrSoftwareConfiguration* configuration,
                                   bool testTypeMode);
/// TANGENCY with the maximal angle `angle` (radians): the first creation when `filter` is given,
/// else the second without stopping faces.
long KyrGMTessformSelectFacesWithAnglePropagationBasic(KyrBody* body,
                                                       const KyrListPtrKyrFace& faces,
                                                       double angle, KyrListPtrKyrFace& selected,
                                                       KyrSoftwareConfiguration* configuration,
                                                       bool liveBodyAllowed,
                                                       const KyrListPtrKyrFace* filter);

/// The replay loader: the operator made from the common section and the input block of
/// `stream`, null when the record does not name one input body.
KyrOrxOperator* KyrLoadGMTessformSelectFaceBasic(KyrOrxStream* stream, int reserved,
                                                 short version);
