#pragma once

class KyrOrxOutput;

/// The settings under which the declarative representation of a live body was built: the
/// software level of the modeler that built it, the modeler it originates from, the
/// declarative application and the industry of the declarative context (-1: none). A live body
/// owns at most one. The numbers are stored and compared; their names belong to the
/// declarative behaviour.
class KyrDRepOptions {
 public:
  /// Options from the four values, stored unchanged.
  KyrDRepOptions(short level, int originModeler, int application, int industry);
  /// The options made for reading a stream: level 0, origin modeler 0, application 0,
  /// industry -1.
  KyrDRepOptions();
  KyrDRepOptions(const KyrDRepOptions& other) = default;
  KyrDRepOptions& operator=(const KyrDRepOptions& other) = default;
  virtual ~KyrDRepOptions();

  short GetOrxSoftWareLevel() const { return level_; }
  int GetDeclarativeOriginModeler() const { return originModeler_; }
  int GetDeclarativeApplication() const { return application_; }
  int GetDeclarativeContextIndustry() const { return industry_; }

  /// "--- DRepOptions ---" and the four settings by name, one per line (the names come from
  /// the declarative behaviour).
  void Dump(KyrOrxOutput& out) const;
  /// "--- DRepOptions = NULL ---" and a new line for null options, else their dump.
  static void Dump(KyrOrxOutput& out, const KyrDRepOptions* options);

 private:
  short level_ = 0;
  int originModeler_ = 0;
  int application_ = 0;
  int industry_ = -1;
};
