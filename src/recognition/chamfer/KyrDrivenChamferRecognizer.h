#pragma once

#include "KyrChamferAdvancedRecognizer.h"

class KyrChamferTool;
class KyrIPGMChamferTool;

/// The chamfer recognizer of an operator that knows the chamfer it made (agent 25): it holds the
/// chamfer tool, the faces of the input bodies on which the chamfer leans (reference supports
/// and other supports) and the candidate cells of the input bodies; it follows them through the
/// operator's journal to the output body, so that the inherited entry runs its driven
/// recognition on the images of the candidates between the images of the supports.
class KyrDrivenChamferRecognizer : public KyrChamferAdvancedRecognizer {
 public:
  KYR_DECLARE_POOL();
  KYR_AGENT_IDENTITY();

  /// Empty lists, no tool.
  KyrDrivenChamferRecognizer();
  /// Copies the lists; the agent's tool is made from the interface's type and two values (null
  /// tool, with a null report, for a null interface).
  KyrDrivenChamferRecognizer(KyrIPGMChamferTool* tool, const KyrListPtrKyrFace& referenceSupports,
                             const KyrListPtrKyrFace& otherSupports,
                             const KyrListPtrKyrCell& candidates);
  /// The same from a tool read directly.
  KyrDrivenChamferRecognizer(const KyrChamferTool* tool, const KyrListPtrKyrFace& referenceSupports,
                             const KyrListPtrKyrFace& otherSupports,
                             const KyrListPtrKyrCell& candidates);
  /// Deletes the agent's tool.
  ~KyrDrivenChamferRecognizer() override;

  void Dump(KyrOrxOutput& out) const override;
  /// The version, the three lists as tags and the tool's values and type (no agent-base field).
  void Stream(KyrOrxStream& stream) const override;
  void UnStream(KyrOrxStream& stream, KyrGeoFactory* factory,
                KyrSoftwareConfiguration* configuration) override;
  bool IsAllowedToWorkOnCellManifoldWithoutAdvancedParentDeclarativeManifold() override {
    return false;
  }
  /// A new driven recognizer on the same tool and lists.
  KyrDeclarativeManifoldAgent* Clone() override;
  /// The faces of the output body that the candidate cells became; false without follower.
  bool GetAdmissibleCells(KyrListPtrKyrCell& cells) override;
  bool AllowSamePriorityAgent() override { return true; }
  /// The images of the supports, less the admissible cells, and the agent's tool.
  void GetChamferSpecs(KyrListPtrKyrFace& referenceSupports, KyrListPtrKyrFace& otherSupports,
                       const KyrChamferTool*& tool) override;

  const KyrChamferTool* GetTool() const { return tool_; }

 private:
  KyrListPtrKyrFace supports_[2];
  KyrListPtrKyrCell candidates_;
  KyrChamferTool* tool_ = nullptr;
};
