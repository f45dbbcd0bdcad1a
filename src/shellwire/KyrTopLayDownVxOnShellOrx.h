#pragma once

#include "KyrTopLayDownVxOnShell.h"

/// The implementation of the lay-down of vertices (see the public class).
class KyrTopLayDownVxOnShellOrx : public KyrTopLayDownVxOnShell {
 public:
  /// The lay-down of `vertexBody` on `shellBody`; the tolerance is the factory's resolution
  /// (0.0 without factory).
  KyrTopLayDownVxOnShellOrx(KyrGeoFactory* factory, KyrTopData* data, KyrBody* vertexBody,
                            KyrBody* shellBody);
  /// Removes an untaken result from the factory and empties the covered faces.
  ~KyrTopLayDownVxOnShellOrx() override;

  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  const KyrOrxVirtualMetaClass* GetMetaClass() const override;

  double GetTolerance() override { return _Tolerance; }
  KyrDomain* GetTargetShell() override { return _TargetShell; }
  /// The list must be given, not empty, and the covered faces not yet set (engine internal
  /// error otherwise); a face outside the shell body throws the covered-faces error.
  void SetCoveredFaces(KyrListPtrKyrFace* faces) override;
  void SetTolerance(double tolerance) override { _Tolerance = tolerance; }
  void Reserved1() override {}
  void SetTargetShell(KyrDomain* shell) override { _TargetShell = shell; }
  /// A domain whose low dimension is not 0 is a null report, and is stored anyway.
  void SetVertexDomain(KyrDomain* domain) override;
  void Reserved2() override {}
  /// True.
  virtual bool IsVertexLayDown() const { return true; }

  /// The result of the last run; the caller owns it from then on.
  KyrBody* GetResult() override;
  using KyrTopOperator::GetResult;

  /// The run: answers 0, or 99 without factory.
  int RunLayDown();

 private:
  double _Tolerance = 0.0;
  KyrBody* _ShellBody = nullptr;
  KyrDomain* _TargetShell = nullptr;
  KyrBody* _VertexBody = nullptr;
  KyrDomain* _VertexDomain = nullptr;
  int _CoveredFacesGiven = 0;
  int _ResultTaken = 0;
  KyrListPtrKyrFace _CoveredFaces;
  KyrBody* _Result = nullptr;
};
