#pragma once

#include "KyrListTypes.h"

class KyrBody;
class KyrCellHashTable;
class KyrOrxOutput;
class KyrRawCollint;
class KyrShell;

/// The lines that the face-propagation operator adds to its dumps at replay. The operator
/// hands its settings over in a KyrPropagationFaceDump::Settings; nothing is owned.
class KyrPropagationFaceDump {
 public:
  /// What the operator dumps of itself. Null lists count as empty.
  struct Settings {
    KyrBody* inputBody = nullptr;
    const KyrListPtrKyrFace* initialFaces = nullptr;
    /// One choice per initial face (1 tangency, 0 point, -1 not propagated); null when the
    /// choices were not defined.
    const KyrRawCollint* choices = nullptr;
    bool complementaryMode = false;
    /// 0: sharp edges are not crossed; 1 convex, -1 concave ones are.
    short convexity = 0;
    const KyrListPtrKyrFace* stoppingFaces = nullptr;
    const KyrListPtrKyrEdge* stoppingEdges = nullptr;
    /// Null when every face may be entered.
    const KyrCellHashTable* allowedFaces = nullptr;
    bool stoppedByImprintEdge = false;
    bool cellManifoldCreationRule = false;
    KyrShell* predefinedShell = nullptr;
  };

  /// Writes the operator's own lines, which follow the operator dump: the heading, the input
  /// body, each initial face with its mode (a face of another mode writes no line; without
  /// choices, the default-mode line and each face alone), the complementary and sharp-edge
  /// modes, the stopping faces and edges (numbered from 1), the allowed faces (numbered from 0
  /// in table order), the two flags and the predefined shell. Null entries go to the null
  /// report and write no line.
  static void WriteSettings(KyrOrxOutput& out, const Settings& settings);
  /// Writes the diagnoses: for each position with a body, "  - Diagnosis of body ", its tag,
  /// " is: " and, for code 1, the sharp-edge text and "\n". Lists of different sizes, and null
  /// bodies, go to the null report (nothing is written for a list pair of different sizes).
  static void WriteDiagnoses(KyrOrxOutput& out, const KyrRawCollint& codes,
                             const KyrListPtrKyrBody& bodies);
  /// Writes the heading of the run's diagnoses in the output dump.
  static void WriteOutputHeading(KyrOrxOutput& out);
  /// Writes the heading of the recorded diagnoses in the reference dump.
  static void WriteReferenceHeading(KyrOrxOutput& out);
};
