#pragma once

#include "KyrDeclarativeManifoldUpgradeAgent.h"

class KyrGMTessformButtonData;
class KyrGMTessformButtonRecognizerBridge;

/// The base of the button recognizers: it feeds the button recognition bridge (made on first use
/// through the live-operator library) one input cell manifold at a time, keeps the distinct
/// buttons found, then replaces the declarative manifolds of each button's top cell manifolds by
/// one button manifold of the output live body. Owns its button data and its bridge; a clone
/// starts without either.
class KyrButtonManifoldRecognizerBase : public KyrDeclarativeManifoldUpgradeAgent {
 public:
  KYR_DECLARE_POOL();

  ~KyrButtonManifoldRecognizerBase() override;

  /// Recognises a button from each input cell manifold, then makes the button manifolds; 0. A
  /// null input, a missing bridge, an output body that is not live or a button manifold that
  /// cannot be made raise the invalid-internal-data error.
  long CreateImageManifolds() override;
  bool IsAllowedToWorkOnCellManifoldWithoutAdvancedParentDeclarativeManifold() override {
    return true;
  }
  bool HasLicenseToKillDeclarativeManifold() override { return true; }
  /// The cell manifolds the recognition starts from (the list is filled by the class).
  virtual void GetInputCellManifoldList(KyrListPtrKyrCellManifold& manifolds) = 0;

  /// The distinct buttons found so far (owned by the agent).
  const KyrListPtrOf<KyrGMTessformButtonData>& GetButtonData() const { return buttons_; }

 protected:
  explicit KyrButtonManifoldRecognizerBase(const char* name);

 private:
  void RecognizeButton(KyrCellManifold* manifold);
  void CreateButtonRecognizer();
  /// Whether `buttons` holds `data` or a button equivalent to it under the manager's factory.
  bool Locate(const KyrListPtrOf<KyrGMTessformButtonData>& buttons, KyrGMTessformButtonData* data);
  void CreateButtonManifolds();

  KyrListPtrOf<KyrGMTessformButtonData> buttons_;
  KyrGMTessformButtonRecognizerBridge* bridge_ = nullptr;
};
