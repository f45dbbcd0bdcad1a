#pragma once

#include "KyrAgentIdentity.h"
#include "KyrChamferManifoldCreatorBase.h"

class KyrSoftwareConfiguration;

/// The agent that finds chamfers on the output body without being told what they are (agent
/// 23): it takes the faces of its admissible cell manifolds, recognises chamfer ribbon pieces
/// among them and makes bone chamfers of them.
class KyrChamferRecognizer : public KyrChamferManifoldCreatorBase {
 public:
  KYR_DECLARE_POOL();
  KYR_AGENT_IDENTITY();

  KyrChamferRecognizer();
  ~KyrChamferRecognizer() override;

  /// Sorts the faces of the admissible cell manifolds into pieces and creates the bone
  /// chamfers. 0x80004005 without output body or live body; a sorting failure unchanged.
  long CreateImageManifolds() override;
  /// The priority under the manager's configuration.
  int GetPriority() override;
  bool IsAllowedToWorkOnCellManifoldWithoutAdvancedParentDeclarativeManifold() override {
    return true;
  }
  KyrDeclarativeManifoldAgent* Clone() override { return new KyrChamferRecognizer; }
  /// 10 below the level KyrOrxVersionLevel_FeatureRecog_RibbonSeedsSharedSorter, 9 from it.
  int GetPriorityWithConfig(KyrSoftwareConfiguration* configuration) override;
  KyrChamferRecognizer* GetAsChamferRecognizer() override { return this; }
  /// The frame's answer: empties `cells`; true.
  bool GetAdmissibleCells(KyrListPtrKyrCell& cells) override;
  /// The base's logical recognition.
  long RecognizeChamferPieces(KyrBody& body, KyrListPtrKyrFace& faces,
                              KyrDRepSeedsContainer& container) override;
  /// The kind and values of the first active chamfer piece of the seeds container that holds a
  /// face of `manifolds` (faces in order, pieces in order); false, outputs untouched, when none.
  bool GetChamferParams(KyrListPtrKyrCellManifold& manifolds, short& type, double& left,
                        double& right) override;

 protected:
  /// A recognizer named `name` (the name of a derived class).
  explicit KyrChamferRecognizer(const char* name);
};
